// Actions the kit's tests put in states: one that counts its calls and finishes after a set
// number of updates, one that sends an event (on entry, on update, or delayed), one that switches
// its machine's state in the middle of a walk, one that raises a script exception, one that
// destroys its machine's game object, and one that asks for the collision-enter proxy when it
// wakes; and recorders of entries and of the GUI matrix.
#pragma once

#include <string>
#include <vector>

#include "Kits/StateKit/FsmStateAction.h"
#include "ScriptEngine/Values/Matrix4x4.h"

namespace StateKitTests
{
class CountingAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(CountingAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "CountingAction")
public:
    // Finish after this many updates; 0 never, -1 inside OnEnter.
    int32_t finishAfter;
    int32_t enters;
    int32_t updates;
    int32_t lateUpdates;
    int32_t exits;
    int32_t collisions;
    int32_t awakes;

    void Awake() override { ++awakes; }
    void OnEnter() override;
    void OnUpdate() override;
    void OnLateUpdate() override { ++lateUpdates; }
    void OnExit() override { ++exits; }
    void DoCollisionEnter(RevazErevav::Collision*) override { ++collisions; }
};

class SendEventAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(SendEventAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "SendEventAction")
public:
    ScriptString* eventName;
    bool sendOnEnter;
    bool sendOnUpdate;
    // Above 0: sent as a delayed event on entry, with IntData 7 in the event data.
    float delay;
    // What the machine's event data carried when this action's state was entered.
    int32_t intDataOnEnter;

    void OnEnter() override;
    void OnUpdate() override;
};

// On its first update, has its own machine process the event at once (a switch happens inside the
// walk), then, when asked, runs the machine's update pass from inside the walk.
class SwitchNowAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(SwitchNowAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "SwitchNowAction")
public:
    ScriptString* eventName;
    bool updateAfter;
    bool switched;

    void OnUpdate() override;
};

class ThrowingAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(ThrowingAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "ThrowingAction")
public:
    void OnUpdate() override;
};

class CollisionEnterAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(CollisionEnterAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "CollisionEnterAction")
public:
    void Awake() override;
};

// Destroys its machine's game object at once, on entry or on its first update.
class DestroyOwnerAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(DestroyOwnerAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "DestroyOwnerAction")
public:
    bool onEnter;

    void OnEnter() override;
    void OnUpdate() override;
};

// Not an action: stored data naming it must not get it created.
class NotAnAction : public ScriptObject
{
    SCRIPT_CLASS(NotAnAction, ScriptObject, kGameAssemblyName, "StateKitTests", "NotAnAction")
};
}

namespace StateKitTests
{
// Notes the name of its machine's game object when entered, in entry order across machines.
class RecordEntryAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(RecordEntryAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "RecordEntryAction")
public:
    void OnEnter() override;
};

std::vector<std::string>& RecordedEntries();

// Notes the GUI matrix it draws under, in every GUI pass of its state.
class GUIMatrixAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(GUIMatrixAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "StateKitTests",
                 "GUIMatrixAction")
public:
    void OnGUI() override;
};

std::vector<RevazErevav::Matrix4x4>& RecordedGUIMatrices();
}

namespace StateKitTests
{
// Stand for action-library classes whose stored names changed, so old data finds them.
class LibraryIntClamp : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(LibraryIntClamp, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                 "StateWorks.StateKit.Actions", "IntClamp")
};

class LibraryFloatClamp : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(LibraryFloatClamp, StateWorks::StateKit::FsmStateAction, kGameAssemblyName,
                 "StateWorks.StateKit.Actions", "FloatClamp")
};
}
