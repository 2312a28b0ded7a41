// The unused-asset pass over the scripting bridge's liveness walk: an engine object that script
// code still reaches (from a static field, or from a field of a script component in the scene)
// stays loaded; one that only has a script object of its own goes.
#include <gtest/gtest.h>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/unusedassets/UnusedAssetCollector.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Runtime/scripting/WrapperTestClasses.h"

namespace LivenessTests
{
class LivenessHolder : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LivenessHolder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "LivenessTests", "LivenessHolder")
public:
    RevazErevav::Object* m_Held;
    static inline RevazErevav::Object* s_Kept = nullptr;
};
}

using namespace LivenessTests;

SCRIPT_MEMBERS(LivenessHolder)
{
    SCRIPT_FIELD(m_Held);
    SCRIPT_STATIC_FIELD(s_Kept);
}

namespace
{
class UnusedAssetLiveness : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void TearDown() override
    {
        LivenessHolder::s_Kept = nullptr;
        for (InstanceID instanceID : m_Assets)
        {
            if (Object* asset = FindObjectInMap(instanceID))
                DestroySingleObject(asset);
        }
        ScriptBehaviourTest::TearDown();
    }

    // An asset made at run time, with nothing of the engine referring to it.
    InstanceID MakeAsset(RevazErevav::Object** wrapper)
    {
        auto* asset = CreateObjectOfType<WrapperTests::WrapperTestAsset>();
        m_Assets.push_back(asset->GetInstanceID());
        *wrapper = static_cast<RevazErevav::Object*>(GetScriptingWrapper(asset));
        return asset->GetInstanceID();
    }

    static bool Loaded(InstanceID instanceID) { return FindObjectInMap(instanceID) != nullptr; }

    std::vector<InstanceID> m_Assets;
};
}

TEST_F(UnusedAssetLiveness, WhatScriptsStillReachStaysLoaded)
{
    GameObject& gameObject = MakeGameObject("Holder");
    auto* holder = static_cast<LivenessHolder*>(AddScript(gameObject, ScriptClassOf<LivenessHolder>())->GetInstance());
    ASSERT_NE(holder, nullptr);

    RevazErevav::Object* unreached = nullptr;
    const InstanceID kept = MakeAsset(&LivenessHolder::s_Kept);
    const InstanceID held = MakeAsset(&holder->m_Held);
    const InstanceID dropped = MakeAsset(&unreached);
    ASSERT_NE(unreached, nullptr);

    CollectUnusedAssets();
    EXPECT_TRUE(Loaded(kept));
    EXPECT_TRUE(Loaded(held));
    EXPECT_FALSE(Loaded(dropped));

    // Once the script lets go, the next pass takes them.
    LivenessHolder::s_Kept = nullptr;
    holder->m_Held = nullptr;
    CollectUnusedAssets();
    EXPECT_FALSE(Loaded(kept));
    EXPECT_FALSE(Loaded(held));
}
