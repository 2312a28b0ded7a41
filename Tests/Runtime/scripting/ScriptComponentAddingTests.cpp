// Adding components by script type, as GameObject.AddComponent(Type) does: script components
// through their script asset, engine components by their class name, and the types that are
// neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptComponentAdding.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

namespace AddingTests
{
// Used by no other test, so that no script asset exists for it when a test starts.
class AddingBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AddingBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AddingTests", "AddingBehaviour")
};

class AddingSettings : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(AddingSettings, RevazErevav::ScriptableObject, kGameAssemblyName, "AddingTests", "AddingSettings")
};

class AddingPlain : public ScriptObject
{
    SCRIPT_CLASS(AddingPlain, ScriptObject, kGameAssemblyName, "AddingTests", "AddingPlain")
};
}

using namespace AddingTests;

SCRIPT_MEMBERS(AddingBehaviour) {}
SCRIPT_MEMBERS(AddingSettings) {}
SCRIPT_MEMBERS(AddingPlain) {}

namespace
{
// The script assets whose class is the given one.
std::vector<Object*> ScriptAssetsOf(ScriptClass* klass)
{
    std::vector<Object*> assets;
    std::vector<Object*> all;
    FindObjectPointersOfClassID(ScriptAsset::kClassID, &all, false);
    for (Object* object : all)
    {
        if (static_cast<ScriptAsset*>(object)->GetScriptClass() == klass)
            assets.push_back(object);
    }
    return assets;
}

class ScriptComponentAddingTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        FindObjectsOfClassID(ScriptAsset::kClassID, &m_AssetsBefore, true);
    }

    // The script assets the test's additions made go with the game objects.
    void TearDown() override
    {
        ScriptBehaviourTest::TearDown();
        std::vector<InstanceID> assets;
        FindObjectsOfClassID(ScriptAsset::kClassID, &assets, true);
        for (InstanceID instanceID : assets)
        {
            if (!std::binary_search(m_AssetsBefore.begin(), m_AssetsBefore.end(), instanceID))
                DestroySingleObject(FindObjectInMap(instanceID));
        }
    }

    Component* AddOfType(GameObject& gameObject, ScriptClass* klass)
    {
        return AddComponentOfScriptType(gameObject, ScriptingClassGetSystemType(klass));
    }

    std::vector<InstanceID> m_AssetsBefore;
};
}

TEST_F(ScriptComponentAddingTest, AScriptComponentsClassGetsItsScriptAssetOnce)
{
    ScriptClass* klass = ScriptClassOf<AddingBehaviour>();
    ASSERT_TRUE(ScriptAssetsOf(klass).empty());

    GameObject& first = MakeGameObject("first");
    Component* added = AddOfType(first, klass);
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->IsDerivedFromClass(::ScriptBehaviour::kClassID));
    auto* behaviour = static_cast<::ScriptBehaviour*>(added);
    EXPECT_EQ(behaviour->GetScriptClass(), klass);
    const std::vector<Object*> assets = ScriptAssetsOf(klass);
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(behaviour->GetScriptAsset(), assets[0]);

    GameObject& second = MakeGameObject("second");
    Component* again = AddOfType(second, klass);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ScriptAssetsOf(klass), assets);
    EXPECT_EQ(static_cast<::ScriptBehaviour*>(again)->GetScriptAsset(), assets[0]);
}

TEST_F(ScriptComponentAddingTest, OtherTypesAreTheEngineComponentOfTheirName)
{
    GameObject& gameObject = MakeGameObject("target");
    Component* filter = AddOfType(gameObject, ScriptClassOf<RevazErevav::MeshFilter>());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetClassID(), MeshFilter::kClassID);

    // The engine's script component base itself stays addable: code uses it as a host of
    // coroutines.
    Component* host = AddOfType(gameObject, ScriptClassOf<RevazErevav::ScriptBehaviour>());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->IsDerivedFromClass(::ScriptBehaviour::kClassID));

    // Neither a scriptable object nor a plain script class is a component: each refusal is
    // logged and adds nothing.
    const int count = gameObject.GetComponentCount();
    for (ScriptClass* klass : {ScriptClassOf<AddingSettings>(), ScriptClassOf<AddingPlain>()})
        EXPECT_EQ(AddOfType(gameObject, klass), nullptr) << ScriptRuntime::ClassGetName(klass);
    EXPECT_EQ(gameObject.GetComponentCount(), count);
    EXPECT_EQ(CountInConsole("Can't add component because '' is not derived from Component."), 2)
        << m_Console.Text();
}
