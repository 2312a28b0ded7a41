/*
 * Checks that a script component keeps its script and its field values when its state is copied,
 * once through a memory buffer and once by cloning a game object. In both cases the copy must get
 * a script instance of its own, and the shared log shows which messages were sent and when.
 */
#include <gtest/gtest.h>

#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

using namespace BehaviourTests;
using Calls = std::vector<std::string>;

namespace
{
::ScriptBehaviour* NewDetachedBehaviour(std::vector<InstanceID>& made)
{
    // Made directly by class id, without a game object, which is how a scriptable object lives.
    // The id goes into the fixture's list so that TearDown destroys it.
    auto* behaviour = static_cast<::ScriptBehaviour*>(
        CreateObjectOfClass(::ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    made.push_back(behaviour->GetInstanceID());
    return behaviour;
}
}

TEST_F(ScriptBehaviourTest, ReadingBindsTheReadScriptBeforeAnythingElse)
{
    ScriptAsset& script = MakeScript(ScriptClassOf<BehaviourSettingsProbe>());
    ::ScriptBehaviour* source = NewDetachedBehaviour(m_Made);
    source->SetScript(script.GetInstanceID());
    source->SetName("Settings");
    // Works only after SetScript, which is what gives the component an instance of the probe
    // class.
    static_cast<BehaviourSettingsProbe*>(source->GetInstance())->level = 7;
    ::ScriptBehaviour* copy = NewDetachedBehaviour(m_Made);

    DynamicArray<uint8_t> data;
    WriteObjectToMemory(*source, data, 0);
    ReadObjectFromMemory(*copy, data, 0);
    EXPECT_EQ(copy->GetScriptInstanceID(), script.GetInstanceID());
    EXPECT_STREQ(copy->GetName(), "Settings");
    ASSERT_NE(copy->GetInstance(), nullptr);
    EXPECT_NE(copy->GetInstance(), source->GetInstance());
    EXPECT_TRUE(copy->IsInstanceBound());
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(copy->GetInstance()), ScriptClassOf<BehaviourSettingsProbe>());
    EXPECT_EQ(static_cast<BehaviourSettingsProbe*>(copy->GetInstance())->level, 7);
    // Reading creates and fills the instance but sends no message; those wait for AwakeFromLoad.
    EXPECT_TRUE(Log().empty());

    // A scriptable object wakes and enables itself at load; it leaves through the unload notice.
    copy->AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_EQ(Log(), (Calls{"Settings Awake", "Settings OnEnable"}));
    EXPECT_TRUE(copy->WillUnloadScriptInstance());
    EXPECT_EQ(Log(), (Calls{"Settings Awake", "Settings OnEnable", "Settings OnDisable"}));
}

TEST_F(ScriptBehaviourTest, CloneCarriesTheScriptAndWakesOnItsOwn)
{
    GameObject& original = MakeGameObject("Original");
    ::ScriptBehaviour* behaviour = AddScript(original, ScriptClassOf<BehaviourLifecycleProbe>());
    ASSERT_NE(behaviour, nullptr);
    // Drops the original's own Awake and OnEnable, so the entries checked at the end come from the
    // clone alone.
    Log().clear();

    auto* clone = DynamicCastGameObject(CloneObject(original));
    ASSERT_NE(clone, nullptr);
    m_Made.push_back(clone->GetInstanceID());
    auto* cloned = static_cast<::ScriptBehaviour*>(clone->QueryComponentExactClassID(::ScriptBehaviour::kClassID));
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetScriptClass(), ScriptClassOf<BehaviourLifecycleProbe>());
    EXPECT_NE(cloned->GetInstance(), behaviour->GetInstance());
    EXPECT_EQ(Log(), (Calls{"Awake", "OnEnable"}));
}
