/*
 * Drives script behaviours through adding, enabling, frames, disabling and destruction, and checks
 * the order in which their script methods run. Probe classes push a line into one shared log; a
 * test clears it, runs frames or changes state, and compares it with the calls expected. Static
 * switches on the probes make them throw, disable or destroy something from inside a callback.
 * Errors are checked by counting lines in the console.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"

using namespace BehaviourTests;
using Calls = std::vector<std::string>;

namespace ScriptBehaviourLifecycleTests
{
// Runs the update walk from its OnDisable, while its game object is still telling the rest of
// its components that it went inactive.
class UpdateWalkInOnDisable : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UpdateWalkInOnDisable, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourTests",
                 "UpdateWalkInOnDisable")
public:
    void OnDisable()
    {
        Log().push_back("Walk");
        GetBehaviourManager().Update();
    }
};

// From the second frame on, throws from Update or switches off the behaviour it is given.
class SettledUpdateProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SettledUpdateProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "BehaviourTests",
                 "SettledUpdateProbe")
public:
    // The switches are static and so shared by the probe instances. s_Throw stays on until the
    // test turns it off, while the two pointers serve one update and are then null again.
    static inline bool s_Throw = false;
    static inline ::ScriptBehaviour* s_DisableInUpdate = nullptr;
    static inline GameObject* s_DestroyInUpdate = nullptr;

    void Update()
    {
        Log().push_back("Update");
        // The pointer is cleared before the call, so only the first probe to update in a walk acts
        // on it and the later ones find null.
        if (s_DisableInUpdate != nullptr)
            std::exchange(s_DisableInUpdate, nullptr)->SetEnabled(false);
        // The object destroyed may be the one this probe sits on, so what follows must read no
        // instance members; s_Throw is static.
        if (s_DestroyInUpdate != nullptr)
            DestroyObjectImmediate(std::exchange(s_DestroyInUpdate, nullptr), false);
        if (s_Throw)
            ScriptRuntime::RaiseNew("System", "InvalidOperationException", "settled update failed");
    }
};
}

using ScriptBehaviourLifecycleTests::SettledUpdateProbe;
using ScriptBehaviourLifecycleTests::UpdateWalkInOnDisable;

SCRIPT_MEMBERS(UpdateWalkInOnDisable)
{
    SCRIPT_METHOD(OnDisable);
}

SCRIPT_MEMBERS(SettledUpdateProbe)
{
    SCRIPT_METHOD(Update);
}

// After their first frame the updates are made straight from the walk's slots: they must go on
// logging exceptions per behaviour, skip a behaviour switched off earlier in the same walk and
// follow a script object rebound to another class.
TEST_F(ScriptBehaviourTest, SettledUpdatesKeepExceptionsDisablingAndRebinding)
{
    GameObject& gameObject = MakeGameObject();
    ::ScriptBehaviour* first = AddScript(gameObject, ScriptClassOf<SettledUpdateProbe>());
    ::ScriptBehaviour* second = AddScript(gameObject, ScriptClassOf<SettledUpdateProbe>());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Frame();
    Frame();
    Log().clear();

    // Two behaviours over two frames give four entries and four console lines: a throw stops
    // neither the other behaviour nor the next frame's update, so it does not disable the thrower
    // as a throw in Awake does.
    SettledUpdateProbe::s_Throw = true;
    Frame();
    Frame();
    SettledUpdateProbe::s_Throw = false;
    EXPECT_EQ(Log(), (Calls{"Update", "Update", "Update", "Update"}));
    EXPECT_EQ(CountInConsole("settled update failed"), 4);

    Log().clear();
    // The first behaviour updates before the second and switches it off, so this walk logs one
    // update. Enabled again, both update in the next frame, which brings the log to three.
    SettledUpdateProbe::s_DisableInUpdate = second;
    Frame();
    EXPECT_EQ(Log(), (Calls{"Update"}));
    second->SetEnabled(true);
    Frame();
    EXPECT_EQ(Log(), (Calls{"Update", "Update", "Update"}));

    // The frame right after the rebinding is left out of the count. In the one that is checked,
    // each behaviour logs one Update, while LateUpdate comes from the first alone, because
    // SettledUpdateProbe has no such method.
    first->SetScriptClass(ScriptClassOf<BehaviourLifecycleProbe>());
    Frame();
    Log().clear();
    Frame();
    // The first now runs the new class's updates; each behaviour updates once.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "Update"), 2);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "LateUpdate"), 1);
}

// A settled update may destroy a game object later in the walk (its update is skipped) or its
// own (the walk goes on without reading it again).
TEST_F(ScriptBehaviourTest, SettledUpdatesDestroyingGameObjects)
{
    // The updates run in the order the objects are made, so as long as First lives it is the one
    // that acts, with the others still ahead in the walk.
    GameObject& first = MakeGameObject("First");
    GameObject& second = MakeGameObject("Second");
    GameObject& third = MakeGameObject("Third");
    for (GameObject* gameObject : {&first, &second, &third})
        ASSERT_NE(AddScript(*gameObject, ScriptClassOf<SettledUpdateProbe>()), nullptr);
    Frame();
    Frame();
    Log().clear();

    SettledUpdateProbe::s_DestroyInUpdate = &second;
    Frame();
    EXPECT_EQ(Log(), (Calls{"Update", "Update"}));

    Log().clear();
    // First logs and then destroys itself; Third must still get its update, which again makes two
    // entries. After this frame the reference dangles, and only Third is left to log in the last
    // one.
    SettledUpdateProbe::s_DestroyInUpdate = &first;
    Frame();
    EXPECT_EQ(Log(), (Calls{"Update", "Update"}));
    Log().clear();
    Frame();
    EXPECT_EQ(Log(), (Calls{"Update"}));
}

TEST_F(ScriptBehaviourTest, AWalkDuringDeactivationSkipsTheComponentsNotYetTold)
{
    GameObject& gameObject = MakeGameObject();
    // Added before the probe so that it is told first, at a time when the probe has not had its
    // OnDisable.
    ASSERT_NE(AddScript(gameObject, ScriptClassOf<UpdateWalkInOnDisable>()), nullptr);
    ::ScriptBehaviour* probe = AddScript(gameObject, ScriptClassOf<BehaviourLifecycleProbe>());
    ASSERT_NE(probe, nullptr);
    Frame();
    Log().clear();

    // The probe is still registered when the walk runs, but its game object is inactive.
    gameObject.SetActive(false);
    // An "Update" between the two entries would mean the walk had reached a component of an
    // inactive game object.
    EXPECT_EQ(Log(), (Calls{"Walk", "OnDisable"}));
    EXPECT_FALSE(probe->IsAddedToManager());
}

TEST_F(ScriptBehaviourTest, LifeCycleOverTwoFramesThenDestruction)
{
    GameObject& gameObject = MakeGameObject();
    ::ScriptBehaviour* behaviour = AddScript(gameObject, ScriptClassOf<BehaviourLifecycleProbe>());
    ASSERT_NE(behaviour, nullptr);
    // Awake and OnEnable run inside the add, before AddScript returns; Start waits for a frame.
    EXPECT_EQ(Log(), (Calls{"Awake", "OnEnable"}));

    Frame();
    Frame();
    EXPECT_EQ(Log(), (Calls{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "FixedUpdate",
                            "Update", "LateUpdate"}));

    Log().clear();
    DestroyObjectImmediate(&gameObject, false);
    EXPECT_EQ(Log(), (Calls{"OnDisable", "OnDestroy"}));
    // A frame after the destruction shows that no further call reaches the behaviour.
    Frame();
    EXPECT_EQ(Log(), (Calls{"OnDisable", "OnDestroy"}));
}

TEST_F(ScriptBehaviourTest, StartRunsAtTheNextDelayedPassOrBeforeTheFirstUpdate)
{
    // No Update: the delayed start still comes at the frame's first pass.
    GameObject& startOnly = MakeGameObject();
    AddScript(startOnly, ScriptClassOf<BehaviourStartOnly>());
    EXPECT_TRUE(Log().empty());
    m_Calls->Update(kRunStartupFrame);
    EXPECT_EQ(Log(), (Calls{"Start"}));

    // Enabled during the update walk of a frame: Start comes before its first Update.
    Log().clear();
    GameObject& lateComer = MakeGameObject();
    ::ScriptBehaviour* behaviour = AddScript(lateComer, ScriptClassOf<BehaviourLifecycleProbe>());
    Log().clear();
    // Calling Update directly stands for the walk reaching a behaviour whose delayed start is
    // still pending. The pass after it must not run that start a second time.
    behaviour->Update();
    EXPECT_EQ(Log(), (Calls{"Start", "Update"}));
    m_Calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Log(), (Calls{"Start", "Update"}));
}

TEST_F(ScriptBehaviourTest, WhatAwakeDoesDecidesTheRestOfTheStart)
{
    // atAdd is the log of AddScript itself, afterFrame that of the frame after it. enabled is read
    // only where the game object outlives its Awake, so it has no effect in the first row.
    const struct
    {
        AwakeAction action;
        Calls atAdd;
        Calls afterFrame;
        bool enabled;
    } cases[] = {
        // Destroying the own game object in Awake: no OnEnable, nothing afterwards.
        {AwakeAction::DestroyGameObject, {"Awake", "OnDisable", "OnDestroy"}, {}, false},
        // Disabled in Awake: leaves the managers again, no OnEnable and no Start.
        {AwakeAction::Disable, {"Awake", "OnDisable"}, {}, false},
        // An Awake that throws disables the behaviour.
        {AwakeAction::Throw, {"Awake", "OnDisable"}, {}, false},
        {AwakeAction::None, {"Awake", "OnEnable"}, {"Start", "FixedUpdate", "Update", "LateUpdate"}, true},
    };
    for (const auto& c : cases)
    {
        Log().clear();
        // Set before the add because Awake runs inside it, and reset straight after so that the
        // frame runs with the switch off.
        BehaviourLifecycleProbe::s_AwakeAction = c.action;
        GameObject& gameObject = MakeGameObject();
        // Taken while the object is certain to exist: in the DestroyGameObject case the add leaves
        // both gameObject and its behaviour gone, and just the ID may be used.
        const InstanceID gameObjectID = gameObject.GetInstanceID();
        ::ScriptBehaviour* behaviour = AddScript(gameObject, ScriptClassOf<BehaviourLifecycleProbe>());
        EXPECT_EQ(Log(), c.atAdd) << static_cast<int>(c.action);
        BehaviourLifecycleProbe::s_AwakeAction = AwakeAction::None;
        Log().clear();
        Frame();
        EXPECT_EQ(Log(), c.afterFrame) << static_cast<int>(c.action);
        if (FindObjectInMap(gameObjectID) == nullptr)
            continue;
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->GetEnabled(), c.enabled);
        // Holds in the Disable and Throw cases too: an Awake that was cut short still counts as
        // done.
        EXPECT_TRUE(behaviour->DidAwake());
    }
    EXPECT_EQ(CountInConsole("no awakening"), 1);
}

TEST_F(ScriptBehaviourTest, DisabledInAwakeStartsOnceEnabledAgain)
{
    BehaviourLifecycleProbe::s_AwakeAction = AwakeAction::Disable;
    GameObject& gameObject = MakeGameObject();
    ::ScriptBehaviour* behaviour = AddScript(gameObject, ScriptClassOf<BehaviourLifecycleProbe>());
    Frame();
    Log().clear();
    // s_AwakeAction is still Disable here, but Awake has already run and is not repeated, so
    // nothing disables the behaviour again.
    behaviour->SetEnabled(true);
    Frame();
    EXPECT_EQ(Log(), (Calls{"OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(ScriptBehaviourTest, InactiveGameObjectWakesItsScriptsOnActivation)
{
    GameObject& gameObject = MakeGameObject("Sleeper", false);
    ::ScriptBehaviour* behaviour = AddScript(gameObject, ScriptClassOf<BehaviourLifecycleProbe>());
    ASSERT_NE(behaviour, nullptr);
    Frame();
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(behaviour->DidAwake());

    gameObject.Activate();
    Frame();
    EXPECT_EQ(Log(), (Calls{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));

    Log().clear();
    // Awake is not repeated on a second activation. No frame is run here, so no updates mix with
    // the enable pair.
    gameObject.SetActive(false);
    gameObject.SetActive(true);
    EXPECT_EQ(Log(), (Calls{"OnDisable", "OnEnable"}));
}

TEST_F(ScriptBehaviourTest, ScriptAssetBindsTheClassAndOrdersTheUpdates)
{
    // Made before the component, so that the add finds this asset for the class and the component
    // reports its order, 10.
    ScriptAsset& late = MakeScript(ScriptClassOf<BehaviourLifecycleProbe>());
    late.SetExecutionOrder(10);
    GameObject& first = MakeGameObject("First");
    GameObject& second = MakeGameObject("Second");
    ::ScriptBehaviour* ordered = AddScript(first, ScriptClassOf<BehaviourLifecycleProbe>());
    ASSERT_NE(ordered, nullptr);
    EXPECT_EQ(ordered->GetScriptInstanceID(), late.GetInstanceID());
    EXPECT_EQ(ordered->GetScriptClassName(), "BehaviourLifecycleProbe");
    EXPECT_EQ(ordered->GetScriptFullClassName(), "BehaviourTests.BehaviourLifecycleProbe");
    EXPECT_EQ(ordered->GetExecutionOrder(), 10);
    EXPECT_NE(GetComponentDisplayName(*ordered).find("BehaviourLifecycleProbe"), std::string::npos);
    AddScript(second, ScriptClassOf<BehaviourStartOnly>());
    // Index 0 is the component a game object is made with, so the added script is at 1. Its class
    // was given no order here and gets 0.
    EXPECT_EQ(static_cast<::ScriptBehaviour*>(second.GetComponentAtIndex(1))->GetExecutionOrder(), 0);
}

TEST_F(ScriptBehaviourTest, MissingScriptWarnsOnceAndCallsNothing)
{
    // A script asset naming a class that no assembly has.
    auto* script = static_cast<ScriptAsset*>(CreateObjectOfClass(ScriptAsset::kClassID, 0, kMemBaseObject,
                                                                 kCreateObjectDefault));
    m_Made.push_back(script->GetInstanceID());
    script->Init("", "BehaviourGone", "BehaviourTests", kGameAssemblyName, false);
    script->AwakeFromLoad(kAwakeInstantiated);
    GameObject& gameObject = MakeGameObject();
    // No class exists that could be passed to AddScript, so the component is built by hand:
    // attached first, then given its script, and only then awoken, so that the awake meets a
    // script that is set but has no class.
    auto* behaviour = static_cast<::ScriptBehaviour*>(CreateObjectOfClass(::ScriptBehaviour::kClassID, 0,
                                                                           kMemBaseObject, kCreateObjectDefault));
    gameObject.AddComponentInternal(behaviour);
    behaviour->SetScript(script->GetInstanceID());
    behaviour->AwakeFromLoad(kAwakeLoadedFromDisk);
    Frame();
    EXPECT_EQ(CountInConsole("The referenced script on this Behaviour is missing!"), 1);
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    // Either flag may be true by itself; what must not happen is both at once.
    EXPECT_FALSE(behaviour->IsAddedToManager() && behaviour->DidAwake());
}

TEST_F(ScriptBehaviourTest, ScriptOfAScriptableObjectIsRefusedAsAComponent)
{
    MakeScript(ScriptClassOf<BehaviourSettingsProbe>());
    GameObject& gameObject = MakeGameObject();
    std::string error;
    EXPECT_EQ(AddComponent(gameObject, ::ScriptBehaviour::kClassID, ScriptClassOf<BehaviourSettingsProbe>(), &error),
              nullptr);
    EXPECT_NE(error.find("The script needs to derive from ScriptBehaviour!"), std::string::npos) << error;
    // The one component is that which the game object began with: the refusal leaves nothing half
    // added.
    EXPECT_EQ(gameObject.GetComponentCount(), 1);
    EXPECT_TRUE(Log().empty());
}
