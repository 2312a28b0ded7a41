/*
 * Runs one state's actions from entry to exit and tells the machine when none is left running.
 * Entry fills the active list from the loaded actions; later passes walk that list, binding each
 * action to this state before calling it, while an action's Finish takes it out. The three update
 * passes end by checking the list: once it is empty, a sequence state starts its next action, and
 * a state with nothing left to start raises the finished event. A pending state switch stops
 * activation and holds that event back.
 */
#include "Kits/StateKit/FsmState.h"

#include <cmath>

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmTime.h"

namespace StateWorks::StateKit
{
FsmState::FsmState(Fsm* machine)
{
    transitions = ScriptNewArray<FsmTransition*>(0);
    actionData = ScriptNew<ActionData>();
    m_Fsm = machine;
}

// With a null source only the empty transitions and action data are set. Otherwise each transition
// becomes a new object, and the copy loads its own actions from the copied data on first request.
FsmState::FsmState(FsmState* source)
{
    transitions = ScriptNewArray<FsmTransition*>(0);
    actionData = ScriptNew<ActionData>();
    if (source == nullptr)
        return;
    m_Fsm = source->get_Fsm();
    name = source->name;
    description = source->description;
    colorIndex = source->colorIndex;
    position = source->position;
    hideUnused = source->hideUnused;
    isBreakpoint = source->isBreakpoint;
    isSequence = source->isSequence;
    int32_t count = KitArrayLength(source->transitions);
    transitions = ScriptNewArray<FsmTransition*>(count);
    for (int32_t i = 0; i < count; ++i)
        (*transitions)[i] = ScriptNew<FsmTransition>((*source->transitions)[i]);
    if (source->actionData != nullptr)
        actionData = source->actionData->Copy();
}

void FsmState::ReportUnlinked()
{
    Engine::LogError("get_fsm: Fsm not initialized: " + KitText(name));
}

void FsmState::set_Fsm(Fsm* value)
{
    if (value == nullptr)
        Engine::LogWarning("set_fsm: value == null: " + KitText(name));
    m_Fsm = value;
}

// A missing machine is logged but does not stop the load. The array is kept, so later calls return
// the same action objects.
ScriptArrayOf<FsmStateAction*>* FsmState::get_Actions()
{
    if (m_Fsm == nullptr)
        Engine::LogError("get_actions: Fsm not initialized: " + KitText(name));
    if (actions == nullptr)
        LoadActions();
    return actions;
}

void FsmState::LoadActions()
{
    if (actionData == nullptr)
        actionData = ScriptNew<ActionData>();
    actions = actionData->LoadActions(this);
}

// Replaces only the stored data: actions already loaded stay in use until LoadActions runs again.
// The source and its action data must not be null.
void FsmState::CopyActionData(FsmState* source)
{
    actionData = source->actionData->Copy();
}

KitList<FsmStateAction*>* FsmState::CreateActiveActions()
{
    activeActions = ScriptNew<KitList<FsmStateAction*>>();
    return activeActions;
}

ScriptString* FsmState::get_Description()
{
    if (description == nullptr)
        description = KitEmptyString();
    return description;
}

void FsmState::set_Position(RevazErevav::Rect value)
{
    if (!std::isnan(value.m_XMin) && !std::isnan(value.m_YMin))
        position = value;
}

bool FsmState::MachineIsSwitching()
{
    return m_Fsm != nullptr && m_Fsm->get_IsSwitchingState();
}

void FsmState::OnEnter()
{
    // Counts entries since ResetLoopCount, while the maximum outlives a reset: from zero, three
    // entries, a reset and one more entry leave loopCount at 1 and maxLoopCount at 3.
    if (++loopCount > maxLoopCount)
        maxLoopCount = loopCount;
    active = true;
    finished = false;
    RealStartTime = FsmTime::RealtimeSinceStartup();
    StateTime = 0.0f;
    // Drops whatever was still running at the last exit, since OnExit does not empty the list.
    get_ActiveActions()->Clear();
    if (ActivateActions(0))
        CheckAllActionsFinished();
}

bool FsmState::ActivateActions(int32_t startIndex)
{
    ScriptArrayOf<FsmStateAction*>* all = get_Actions();
    for (int32_t index = startIndex; index < KitArrayLength(all); ++index)
    {
        activeActionIndex = index;
        FsmStateAction* action = (*all)[index];
        if (action->enabled)
        {
            // Listed before OnEnter, because an action may call Finish inside it and Finish
            // removes it from the list; added afterwards, an ended action would keep the state
            // from finishing.
            get_ActiveActions()->Add(action);
            activeAction = action;
            action->active = true;
            action->finished = false;
            action->Init(this);
            // Set ahead of the call so that OnExit also reaches an action whose OnEnter asks for a
            // state switch.
            action->Entered = true;
            action->OnEnter();
            if (MachineIsSwitching())
                return false;
            if (!action->finished && isSequence)
                return false;
        }
        else
        {
            action->active = false;
            action->finished = true;
        }
    }
    return true;
}

// In a sequence of three, when action 0 ends the index goes to 1; if action 1 ends within its
// OnEnter, action 2 is entered at once, and while it runs no event goes out. When it ends, the
// index reaches 3, past the last action, and the state finishes.
void FsmState::FinishIfNoActionRuns()
{
    if (finished || !active || MachineIsSwitching() || get_ActiveActions()->Count() != 0)
        return;
    if (isSequence)
    {
        ++activeActionIndex;
        if (activeActionIndex < KitArrayLength(actions) && !ActivateActions(activeActionIndex))
            return;
    }
    // Set before the event is sent, so a check reached while the event is handled returns at once.
    finished = true;
    if (FsmEvent* finishedEvent = FsmEvent::get_Finished())
        m_Fsm->Event(m_Fsm->EventTarget, finishedEvent);
}

// A switch requested by one action does not end the walk; the actions after it are still called.
template <class Call>
void FsmState::WalkActiveActions(Call&& call)
{
    KitList<FsmStateAction*>* running = get_ActiveActions();
    for (int32_t i = 0; i < running->Count(); ++i)
    {
        FsmStateAction* action = (*running)[i];
        action->Init(this);
        call(action);
    }
}

template <class Call>
void FsmState::WalkActiveActions(FsmRunningActions& copy, Call&& call)
{
    KitList<FsmStateAction*>* running = get_ActiveActions();
    if (!copy.Mirrors(running))
        copy.CopyFrom(running);
    int32_t copied = copy.list == running ? copy.count : 0;
    // A change to the list ends the use of the copy for the rest of this pass; step i then reads
    // the live list at the same index, as the plain walk would.
    int32_t version = running->_version;
    for (int32_t i = 0;; ++i)
    {
        // While the list keeps its version the copy holds what the list holds, unless a pass run
        // from inside an action copied another list.
        FsmStateAction* action = nullptr;
        if (i < copied && running->_version == version && copy.list == running)
            action = copy.actions[i];
        else if (i < running->Count())
            action = (*running)[i];
        else
            break;
        action->Init(this);
        call(action);
    }
}

void FsmState::OnUpdate(FsmRunningActions& running)
{
    if (finished)
        return;
    // Advanced ahead of the actions, so in the first update after entry they see that frame's
    // delta time rather than 0.
    StateTime += RevazErevav::Time::get_deltaTime();
    WalkActiveActions(running, [](FsmStateAction* action) { action->OnUpdate(); });
    CheckAllActionsFinished();
}

void FsmState::OnFixedUpdate(FsmRunningActions& running)
{
    WalkActiveActions(running, [](FsmStateAction* action) { action->OnFixedUpdate(); });
    CheckAllActionsFinished();
}

void FsmState::OnLateUpdate(FsmRunningActions& running)
{
    WalkActiveActions(running, [](FsmStateAction* action) { action->OnLateUpdate(); });
    CheckAllActionsFinished();
}

void FsmState::OnGUI()
{
    WalkActiveActions([](FsmStateAction* action) { action->OnGUI(); });
}

// The actions' own return values are ignored. No finished check runs here, so an action that ends
// during an event is noticed by the next update pass.
bool FsmState::OnEvent(FsmEvent* fsmEvent)
{
    WalkActiveActions([fsmEvent](FsmStateAction* action) { action->Event(fsmEvent); });
    return MachineIsSwitching();
}

bool FsmState::OnCollisionEnter(RevazErevav::Collision* collision)
{
    WalkActiveActions([collision](FsmStateAction* action) { action->DoCollisionEnter(collision); });
    return MachineIsSwitching();
}

bool FsmState::OnCollisionStay(RevazErevav::Collision* collision)
{
    WalkActiveActions([collision](FsmStateAction* action) { action->DoCollisionStay(collision); });
    return MachineIsSwitching();
}

bool FsmState::OnCollisionExit(RevazErevav::Collision* collision)
{
    WalkActiveActions([collision](FsmStateAction* action) { action->DoCollisionExit(collision); });
    return MachineIsSwitching();
}

bool FsmState::OnTriggerEnter(RevazErevav::Collider* other)
{
    WalkActiveActions([other](FsmStateAction* action) { action->DoTriggerEnter(other); });
    return MachineIsSwitching();
}

bool FsmState::OnTriggerStay(RevazErevav::Collider* other)
{
    WalkActiveActions([other](FsmStateAction* action) { action->DoTriggerStay(other); });
    return MachineIsSwitching();
}

bool FsmState::OnTriggerExit(RevazErevav::Collider* other)
{
    WalkActiveActions([other](FsmStateAction* action) { action->DoTriggerExit(other); });
    return MachineIsSwitching();
}

// Walks the whole loaded array, not the active list, so actions that already finished get OnExit
// too. It reads the field directly, so a state whose actions were never loaded does not load them
// just to leave.
void FsmState::OnExit()
{
    active = false;
    finished = false;
    ScriptArrayOf<FsmStateAction*>* all = actions;
    for (int32_t i = 0; i < KitArrayLength(all); ++i)
    {
        FsmStateAction* action = (*all)[i];
        if (!action->Entered)
            continue;
        activeAction = action;
        action->Init(this);
        action->OnExit();
    }
}

void FsmState::FinishAction(FsmStateAction* action)
{
    KitListRemove(get_ActiveActions(), action);
}

FsmTransition* FsmState::GetTransition(int32_t index)
{
    return index >= 0 && index < KitArrayLength(transitions) ? (*transitions)[index] : nullptr;
}

int32_t FsmState::GetTransitionIndex(FsmTransition* transition)
{
    for (int32_t i = 0; transition != nullptr && i < KitArrayLength(transitions); ++i)
        if ((*transitions)[i] == transition)
            return i;
    return -1;
}

ScriptString* FsmState::GetFullStateLabel(FsmState* state)
{
    if (state == nullptr)
        return KitString("None (State)");
    return KitString(KitText(Fsm::GetFullFsmLabel(state->m_Fsm)) + " : " + KitText(state->name));
}

// Run-time fields such as activeActions are left out; only the stored data is registered as
// fields.
SCRIPT_MEMBERS(FsmState)
{
    builder.Serializable().Interface<INameable>();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(description);
    SCRIPT_FIELD(colorIndex);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(isBreakpoint);
    SCRIPT_FIELD(isSequence);
    SCRIPT_FIELD(hideUnused);
    SCRIPT_FIELD(transitions);
    SCRIPT_FIELD(actionData);
    SCRIPT_METHOD(get_Name);
    SCRIPT_METHOD(set_Name);
    SCRIPT_METHOD(get_Fsm);
    SCRIPT_METHOD(set_Fsm);
    SCRIPT_METHOD(get_Actions);
    SCRIPT_METHOD(get_ActiveActions);
    SCRIPT_METHOD(get_Description);
    SCRIPT_METHOD(set_Position);
    SCRIPT_METHOD(get_ColorIndex);
    SCRIPT_METHOD(set_ColorIndex);
    SCRIPT_METHOD(GetTransition);
    SCRIPT_METHOD(GetTransitionIndex);
    SCRIPT_METHOD(GetFullStateLabel);
}
}
