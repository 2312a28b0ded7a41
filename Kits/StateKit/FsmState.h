// FsmState: one state of a machine: its stored data (name, flags, transitions, action data),
// its loaded actions, and the entry, per-frame, event and exit passes over them, with the
// finished detection that raises "FINISHED" and the one-at-a-time order of sequence states.
#pragma once

#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/FsmRunningActions.h"
#include "Kits/StateKit/FsmTransition.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace StateWorks::StateKit
{
class Fsm;
class FsmEvent;
class FsmStateAction;

class FsmState : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmState, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "FsmState")
public:
    FsmState() = default;
    // No transitions, empty action data, linked to the machine.
    explicit FsmState(Fsm* machine);
    // The stored data of the source (a copy of its action data); not its actions.
    explicit FsmState(FsmState* source);

    // Run time first: a frame reads these (the stored fields' order is the members block's).
    bool active;
    bool finished;
    KitList<FsmStateAction*>* activeActions;
    float StateTime;
    int32_t activeActionIndex;
    FsmStateAction* activeAction;
    ScriptArrayOf<FsmStateAction*>* actions;
    float RealStartTime;
    int32_t loopCount;
    int32_t maxLoopCount;

private:
    Fsm* m_Fsm;

public:
    // Stored, in this order.
    ScriptString* name;
    ScriptString* description;
    uint8_t colorIndex;
    RevazErevav::Rect position;
    bool isBreakpoint;
    bool isSequence;
    bool hideUnused;
    ScriptArrayOf<FsmTransition*>* transitions;
    ActionData* actionData;

    // Reports an unlinked state.
    Fsm* get_Fsm()
    {
        if (m_Fsm == nullptr)
            ReportUnlinked();
        return m_Fsm;
    }
    void set_Fsm(Fsm* value);
    // Loaded on first request.
    ScriptArrayOf<FsmStateAction*>* get_Actions();
    void set_Actions(ScriptArrayOf<FsmStateAction*>* value) { actions = value; }
    bool get_ActionsLoaded() const { return actions != nullptr; }
    bool get_IsInitialized() const { return m_Fsm != nullptr; }
    void LoadActions();
    void CopyActionData(FsmState* source);
    KitList<FsmStateAction*>* get_ActiveActions()
    {
        return activeActions != nullptr ? activeActions : CreateActiveActions();
    }
    ScriptString* get_Name() const { return name; }
    void set_Name(ScriptString* value) { name = value; }
    ScriptString* get_Description();
    void set_Position(RevazErevav::Rect value);
    int32_t get_ColorIndex() const { return colorIndex; }
    void set_ColorIndex(int32_t value) { colorIndex = static_cast<uint8_t>(value); }

    void OnEnter();
    // The frame passes walk the running machine's copy of the running actions.
    void OnUpdate(FsmRunningActions& running);
    void OnFixedUpdate(FsmRunningActions& running);
    void OnLateUpdate(FsmRunningActions& running);
    void OnGUI();
    void OnExit();
    // The active actions see the event or message; true when a state change is pending after.
    bool OnEvent(FsmEvent* fsmEvent);
    bool OnCollisionEnter(RevazErevav::Collision* collision);
    bool OnCollisionStay(RevazErevav::Collision* collision);
    bool OnCollisionExit(RevazErevav::Collision* collision);
    bool OnTriggerEnter(RevazErevav::Collider* other);
    bool OnTriggerStay(RevazErevav::Collider* other);
    bool OnTriggerExit(RevazErevav::Collider* other);
    void FinishAction(FsmStateAction* action);
    void ResetLoopCount() { loopCount = 0; }
    FsmTransition* GetTransition(int32_t index);
    int32_t GetTransitionIndex(FsmTransition* transition);
    static ScriptString* GetFullStateLabel(FsmState* state);

private:
    // Activates actions from the index; false when a change is pending or a sequence step runs.
    bool ActivateActions(int32_t startIndex);
    // Inline: while any action runs the state cannot have finished.
    void CheckAllActionsFinished()
    {
        if (activeActions == nullptr || activeActions->Count() == 0)
            FinishIfNoActionRuns();
    }
    void FinishIfNoActionRuns();
    // Walks the active actions, re-reading the count so finishing actions shrink the walk.
    template <class Call>
    void WalkActiveActions(Call&& call);
    // The same walk, reading the actions from the copy while it stands for the list (checked at
    // each step: an action may finish, or a nested pass may copy another list).
    template <class Call>
    void WalkActiveActions(FsmRunningActions& copy, Call&& call);
    bool MachineIsSwitching();
    void ReportUnlinked();
    KitList<FsmStateAction*>* CreateActiveActions();
};
}
