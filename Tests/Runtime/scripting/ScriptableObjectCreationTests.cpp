// Script-defined assets made from a class, from a script name and around a script object
// built with its constructor: bound, reset and awoken; refusals logged with their texts.
#include <gtest/gtest.h>

#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptableObjectCreation.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

using namespace BehaviourTests;
using Calls = std::vector<std::string>;

namespace
{
// Each test makes a settings object by another route (from a class, by script name, around an
// existing script object), then fetches its engine side through EngineSideOf and compares the two
// halves. The checks share the state of ScriptBehaviourTest: Log() holds the script calls in
// order, CountInConsole counts logged texts, and m_Made holds the ids of engine objects the
// fixture keeps track of. EngineSideOf therefore has to be called once an object is made, before
// the checks that use its behaviour.
class ScriptableObjectCreationTest : public ScriptBehaviourTest
{
protected:
    // The engine side of a made script object, owned by the fixture from now on.
    ::ScriptBehaviour* EngineSideOf(ScriptingObjectPtr instance)
    {
        // A script object without an engine side gives null here. It is passed on unrecorded, so
        // that the caller's ASSERT_NE reports it.
        auto* behaviour = static_cast<::ScriptBehaviour*>(GetScriptingObjectCachedPtr(instance));
        if (behaviour != nullptr)
            m_Made.push_back(behaviour->GetInstanceID());
        return behaviour;
    }
};
}

TEST_F(ScriptableObjectCreationTest, FromTypeMakesAnAwokenBehaviourWithoutGameObject)
{
    ScriptingObjectPtr made = CreateScriptableObjectFromType(ScriptClassOf<BehaviourSettingsProbe>());
    ASSERT_NE(made, nullptr);
    ::ScriptBehaviour* behaviour = EngineSideOf(made);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(made), ScriptClassOf<BehaviourSettingsProbe>());
    // Zero is what a null script object reports as its id, so a strictly negative id also rules
    // that case out.
    EXPECT_LT(behaviour->GetInstanceID(), 0);
    EXPECT_EQ(behaviour->GetGameObject(), nullptr);
    EXPECT_EQ(behaviour->GetInstance(), made);
    // The whole list is compared, so a missing, repeated or swapped call fails: Awake has to come
    // once, then OnEnable once.
    EXPECT_EQ(Log(), (Calls{"Settings Awake", "Settings OnEnable"}));
    EXPECT_EQ(CreateScriptableObjectFromType(nullptr), nullptr);
}

TEST_F(ScriptableObjectCreationTest, FromNameTakesTheScriptOfThatName)
{
    // Two scripts exist, so the name has to choose between them. The second also makes the later
    // refusal of BehaviourLifecycleProbe one about its base class and not about an unknown name.
    MakeScript(ScriptClassOf<BehaviourSettingsProbe>());
    MakeScript(ScriptClassOf<BehaviourLifecycleProbe>());
    ScriptingObjectPtr made = CreateScriptableObjectFromName("BehaviourSettingsProbe");
    ASSERT_NE(made, nullptr);
    ::ScriptBehaviour* behaviour = EngineSideOf(made);
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(behaviour->GetScriptAsset(), nullptr);
    EXPECT_EQ(behaviour->GetScriptAsset()->GetScriptClassName(), "BehaviourSettingsProbe");
    EXPECT_EQ(Log(), (Calls{"Settings Awake", "Settings OnEnable"}));

    // Both refusals return null, and only the logged text tells an unknown name from a class with
    // the wrong base.
    EXPECT_EQ(CreateScriptableObjectFromName("NoSuchScriptable"), nullptr);
    EXPECT_EQ(CreateScriptableObjectFromName("BehaviourLifecycleProbe"), nullptr);
    EXPECT_EQ(CountInConsole("Instance of NoSuchScriptable couldn't be created because there is no script with that "
                             "name."),
              1);
    EXPECT_EQ(CountInConsole("Instance of BehaviourLifecycleProbe couldn't be created. The the script class needs to "
                             "derive from ScriptableObject."),
              1);
}

TEST_F(ScriptableObjectCreationTest, ConstructedScriptObjectGetsItsBehaviourOnce)
{
    // Here the script object exists before its behaviour. The next call must build the behaviour
    // around this very object, which is why GetInstance is compared with the same pointer.
    ScriptingObjectPtr constructed = ScriptRuntime::ObjectNew(ScriptClassOf<BehaviourSettingsProbe>());
    CreateScriptableObjectForInstance(constructed);
    ::ScriptBehaviour* behaviour = EngineSideOf(constructed);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetInstance(), constructed);
    EXPECT_EQ(GetScriptingObjectInstanceID(constructed), behaviour->GetInstanceID());
    const char* warning = "BehaviourTests.BehaviourSettingsProbe must be instantiated using the "
                          "ScriptableObject.CreateInstance method instead of new BehaviourSettingsProbe.";
    EXPECT_EQ(CountInConsole(warning), 1);

    // A second call on an object that already has its behaviour must change nothing: the warning
    // count stays at 1, and the log below, read after both calls, still shows a single Awake and
    // OnEnable.
    CreateScriptableObjectForInstance(constructed);
    EXPECT_EQ(CountInConsole(warning), 1);
    EXPECT_EQ(behaviour->GetInstance(), constructed);
    EXPECT_EQ(Log(), (Calls{"Settings Awake", "Settings OnEnable"}));
}
