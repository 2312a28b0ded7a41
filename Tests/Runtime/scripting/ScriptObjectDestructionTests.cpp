// Destroying and unloading objects for scripts: what is switched off at once, what waits for
// the delayed-call pass, and which objects unloading refuses.
#include <gtest/gtest.h>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptObjectDestruction.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

using namespace BehaviourTests;

namespace
{
// Adds a component of BehaviourMessageProbe to a game object, so that tests can watch its enabled
// state and its lifetime.
class ScriptObjectDestructionTest : public ScriptBehaviourTest
{
protected:
    ::ScriptBehaviour& ProbeOn(GameObject& gameObject)
    {
        ::ScriptBehaviour* probe = AddScript(gameObject, ScriptClassOf<BehaviourMessageProbe>());
        // An EXPECT, because the fatal ASSERT macros return without a value and cannot be used in
        // a function that returns a reference.
        EXPECT_NE(probe, nullptr);
        return *probe;
    }
};
}

TEST_F(ScriptObjectDestructionTest, DestroyNowSwitchesOffTheObjectAndItsChildrenButWaitsToDestroy)
{
    GameObject& root = MakeGameObject("Root");
    GameObject& child = MakeGameObject("Child");
    GameObject& grandchild = MakeGameObject("Grandchild");
    GameObjectTestClasses::SetParent(child, &root);
    GameObjectTestClasses::SetParent(grandchild, &child);
    ::ScriptBehaviour& onRoot = ProbeOn(root);
    ::ScriptBehaviour& onChild = ProbeOn(child);
    ::ScriptBehaviour& onGrandchild = ProbeOn(grandchild);
    // Ids are taken while the objects live. After the destruction the references dangle, and only
    // a lookup by id can tell that an object is gone.
    const InstanceID rootID = root.GetInstanceID();
    const InstanceID grandchildID = grandchild.GetInstanceID();

    DestroyFromScript(rootID, 0.0f);
    EXPECT_FALSE(onRoot.GetEnabled());
    EXPECT_FALSE(onChild.GetEnabled());
    EXPECT_TRUE(onGrandchild.GetEnabled()); // deeper descendants are not switched off here
    // The root is switched off but still registered: its destruction is a single delayed call,
    // which the next frame runs.
    EXPECT_EQ(FindObjectInMap(rootID), &root);
    ASSERT_EQ(m_Calls->GetCalls().size(), 1u);
    EXPECT_EQ(m_Calls->GetCalls().begin()->second.mode, 3);

    Frame();
    EXPECT_EQ(FindObjectInMap(rootID), nullptr);
    // Destroying the root takes the whole hierarchy along, including the grandchild that was left
    // switched on.
    EXPECT_EQ(FindObjectInMap(grandchildID), nullptr);
}

TEST_F(ScriptObjectDestructionTest, DestroyLaterLeavesTheObjectOnUntilItIsDue)
{
    GameObject& gameObject = MakeGameObject();
    ::ScriptBehaviour& probe = ProbeOn(gameObject);
    const InstanceID probeID = probe.GetInstanceID();
    DestroyFromScript(probeID, 0.5f);
    // With a delay nothing is switched off in advance, unlike with a delay of 0.
    EXPECT_TRUE(probe.GetEnabled());
    Frame();
    EXPECT_EQ(FindObjectInMap(probeID), &probe);
    // With the frame above this makes 31 frames, which together have to cover the half second.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_EQ(FindObjectInMap(probeID), nullptr);
    // Only the component was destroyed. The game object remains with its Transform as the one
    // component left.
    EXPECT_EQ(gameObject.GetComponentCount(), 1);

    DestroyFromScript(probeID, 0.0f); // gone already: nothing is scheduled
    DestroyFromScript(0, 0.0f);
    EXPECT_TRUE(m_Calls->GetCalls().empty());
}

TEST_F(ScriptObjectDestructionTest, DestroyImmediatelyIsTheCheckedDestruction)
{
    GameObject& gameObject = MakeGameObject();
    // The Transform is the component at index 0 of a new game object.
    const InstanceID transformID = gameObject.GetComponentAtIndex(0)->GetInstanceID();
    DestroyImmediateFromScript(gameObject.GetComponentAtIndex(0)); // a game object keeps its Transform
    EXPECT_NE(FindObjectInMap(transformID), nullptr);
    const InstanceID gameObjectID = gameObject.GetInstanceID();
    DestroyImmediateFromScript(&gameObject);
    EXPECT_EQ(FindObjectInMap(gameObjectID), nullptr);
    // The Transform that could not be destroyed by itself goes together with its game object.
    EXPECT_EQ(FindObjectInMap(transformID), nullptr);
    // Null must be accepted. There is nothing to compare, so only a crash would show a failure.
    DestroyImmediateFromScript(nullptr);
}

TEST_F(ScriptObjectDestructionTest, UnloadDeletesAssetsAndRefusesGameObjectsAndComponents)
{
    auto* asset = CreateObjectOfType<ObjectTestClasses::TestObject>();
    const InstanceID assetID = asset->GetInstanceID();
    UnloadObjectImmediately(asset);
    EXPECT_EQ(FindObjectInMap(assetID), nullptr);

    GameObject& gameObject = MakeGameObject("Keeper");
    ::ScriptBehaviour& probe = ProbeOn(gameObject);
    // Cleared so that the counts below cover only messages from the unload calls.
    m_Console.Clear();
    UnloadObjectImmediately(&gameObject);
    UnloadObjectImmediately(&probe);
    UnloadObjectImmediately(nullptr);
    EXPECT_EQ(FindObjectInMap(gameObject.GetInstanceID()), &gameObject);
    EXPECT_EQ(FindObjectInMap(probe.GetInstanceID()), &probe);
    EXPECT_EQ(CountInConsole("Cannot unload 'Keeper' (GameObject): game objects, components and asset bundles "
                             "are destroyed, not unloaded."),
              1);
    // A component is reported under the name of its game object but with its own type.
    EXPECT_EQ(CountInConsole("Cannot unload 'Keeper' (ScriptBehaviour)"), 1);
    // A refused object is left as it was, not switched off as it would be by a destruction.
    EXPECT_TRUE(probe.GetEnabled());
}
