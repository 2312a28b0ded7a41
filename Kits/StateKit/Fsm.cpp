/*
 * Runs a state machine that belongs to a component: sets up its events and transitions, moves
 * between states and hands frame and physics messages to the active state. Init comes before the
 * rest, since it sets the owner and ties the transitions to the registered events that
 * ProcessEvent matches by pointer. From there DoTransition notes the target in switchToState, and
 * ApplyStateChanges, SwitchState, ExitState and EnterState carry the change out. Breakpoints,
 * logging and the current event data sit in one state shared by the machines. A machine can host
 * sub-machines, whose message flags also reach their hosts.
 */
#include "Kits/StateKit/Fsm.h"

#include <algorithm>

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmTemplate.h"
#include "Kits/StateKit/FsmTemplateControl.h"
#include "Kits/StateKit/FsmTime.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Kits/StateKit/StateKitGUI.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
namespace
{
bool LoggingOn()
{
    return KitState().loggingEnabled;
}

// Events the machine knows: the stored array grown by one.
ScriptArrayOf<FsmEvent*>* AppendMachineEvent(ScriptArrayOf<FsmEvent*>* known, FsmEvent* added)
{
    int32_t count = KitArrayLength(known);
    ScriptArrayOf<FsmEvent*>* grown = ScriptNewArray<FsmEvent*>(count + 1);
    for (int32_t i = 0; i < count; ++i)
        (*grown)[i] = (*known)[i];
    (*grown)[count] = added;
    return grown;
}

bool MachineEventsContain(ScriptArrayOf<FsmEvent*>* known, ScriptString* eventName)
{
    if (known == nullptr || KitIsNullOrEmpty(eventName))
        return false;
    for (FsmEvent* listed : *known)
        if (listed != nullptr && KitStringEquals(listed->name, eventName))
            return true;
    return false;
}
}

Fsm::Fsm()
{
    name = KitString("FSM");
    // One empty slot rather than a state: the loops skip null slots, but Init and
    // ApplyStateChanges walk the array itself, so it has to exist.
    states = ScriptNewArray<FsmState*>(1);
    events = ScriptNewArray<FsmEvent*>(0);
    globalTransitions = ScriptNewArray<FsmTransition*>(0);
    variables = ScriptNew<FsmVariables>();
    description = KitEmptyString();
    showStateLabel = true;
    watermark = KitEmptyString();
    ExposedEvents = ScriptNew<KitList<FsmEvent*>>();
    RestartOnEnable = true;
    activeStateName = KitEmptyString();
}

// A null source leaves a machine with the defaults and ignores the overrides. The copy takes the
// stored set-up, not the run: active state, pending switch and started flag are not carried over.
Fsm::Fsm(Fsm* source, FsmVariables* overrideVariables) : Fsm()
{
    if (source == nullptr)
        return;
    owner = source->owner;
    name = source->name;
    startState = source->startState;
    description = source->description;
    docUrl = source->docUrl;
    showStateLabel = source->showStateLabel;
    maxLoopCount = source->maxLoopCount;
    watermark = source->watermark;
    RestartOnEnable = source->RestartOnEnable;
    EnableDebugFlow = source->EnableDebugFlow;
    int32_t stateCount = KitArrayLength(source->states);
    states = ScriptNewArray<FsmState*>(stateCount);
    for (int32_t i = 0; i < stateCount; ++i)
    {
        // An empty slot stays empty.
        if (FsmState* sourceState = (*source->states)[i])
        {
            sourceState->set_Fsm(source);
            (*states)[i] = ScriptNew<FsmState>(sourceState);
        }
    }
    // Empty event slots stay empty too: initialisation skips them in the copy as in the source.
    int32_t eventCount = KitArrayLength(source->events);
    events = ScriptNewArray<FsmEvent*>(eventCount);
    for (int32_t i = 0; i < eventCount; ++i)
        if (FsmEvent* sourceEvent = (*source->events)[i])
            (*events)[i] = ScriptNew<FsmEvent>(sourceEvent);
    for (int32_t i = 0; source->ExposedEvents != nullptr && i < source->ExposedEvents->Count(); ++i)
    {
        FsmEvent* exposed = (*source->ExposedEvents)[i];
        ExposedEvents->Add(exposed != nullptr ? ScriptNew<FsmEvent>(exposed) : nullptr);
    }
    int32_t globalCount = KitArrayLength(source->globalTransitions);
    globalTransitions = ScriptNewArray<FsmTransition*>(globalCount);
    for (int32_t i = 0; i < globalCount; ++i)
        (*globalTransitions)[i] = ScriptNew<FsmTransition>((*source->globalTransitions)[i]);
    variables = ScriptNew<FsmVariables>(source->variables);
    if (overrideVariables != nullptr)
        variables->OverrideVariableValues(overrideVariables);
}

void Fsm::Reset(RevazErevav::ScriptBehaviour* component)
{
    owner = component;
    name = KitString("FSM");
    description = KitEmptyString();
    docUrl = KitEmptyString();
    globalTransitions = ScriptNewArray<FsmTransition*>(0);
    events = ScriptNewArray<FsmEvent*>(0);
    variables = ScriptNew<FsmVariables>();
    FsmState* first = ScriptNew<FsmState>(this);
    first->name = KitString("State 1");
    first->position = RevazErevav::Rect{50.0f, 100.0f, 100.0f, 16.0f};
    states = ScriptNewArray<FsmState*>(1);
    (*states)[0] = first;
    // States are found by name, so startState has to match the name of a state in the array;
    // otherwise GetState returns null and the machine starts without an active state.
    startState = first->name;
}

void Fsm::Init(RevazErevav::ScriptBehaviour* component)
{
    owner = component;
    // The flag is in the state that KitState shares, so outside the editor a single Init turns
    // logging off for the other machines too.
    if (!kStateKitRunsInEditor)
        KitState().loggingEnabled = false;
    for (FsmState* state : *states)
        if (state != nullptr)
            state->set_Fsm(this);
    InitData();
}

void Fsm::InitData()
{
    if (initialized)
        return;
    initialized = true;
    Fsm* root = get_RootFsm();
    for (int32_t i = 0; i < KitArrayLength(events); ++i)
    {
        FsmEvent* stored = (*events)[i];
        if (stored == nullptr)
            continue;
        // ProcessEvent matches events by pointer, so the stored event gives way to the registered
        // one, and the transitions below get theirs from the same registry.
        FsmEvent* registered = FsmEvent::GetFsmEvent(stored);
        (*events)[i] = registered;
        if (!registered->isSystemEvent)
            continue;
        // These flags are raised on the root machine, however deep this one is: if a sub-machine
        // two levels down lists TriggerEnter, its outermost host gets the flag.
        if (registered == FsmEvent::System(SystemEvent::TriggerEnter))
            root->set_HandleTriggerEnter(true);
        else if (registered == FsmEvent::System(SystemEvent::TriggerExit))
            root->set_HandleTriggerExit(true);
        else if (registered == FsmEvent::System(SystemEvent::TriggerStay))
            root->set_HandleTriggerStay(true);
        else if (registered == FsmEvent::System(SystemEvent::CollisionEnter))
            root->set_HandleCollisionEnter(true);
        else if (registered == FsmEvent::System(SystemEvent::CollisionExit))
            root->set_HandleCollisionExit(true);
        else if (registered == FsmEvent::System(SystemEvent::CollisionStay))
            root->set_HandleCollisionStay(true);
        if (registered->get_IsMouseEvent())
            root->set_MouseEvents(true);
        if (registered->get_IsApplicationEvent())
            root->set_HandleApplicationEvents(true);
    }
    for (int32_t i = 0; ExposedEvents != nullptr && i < ExposedEvents->Count(); ++i)
        if ((*ExposedEvents)[i] != nullptr)
            (*ExposedEvents)[i] = FsmEvent::GetFsmEvent((*ExposedEvents)[i]);
    for (FsmState* state : *states)
    {
        if (state == nullptr)
            continue;
        state->set_Fsm(this);
        state->LoadActions();
        for (int32_t i = 0; i < KitArrayLength(state->transitions); ++i)
            if (FsmTransition* transition = (*state->transitions)[i];
                transition != nullptr && !KitIsNullOrEmpty(transition->get_EventName()))
                transition->fsmEvent = GetEvent(transition->get_EventName());
    }
    for (int32_t i = 0; i < KitArrayLength(globalTransitions); ++i)
        if (FsmTransition* transition = (*globalTransitions)[i]; transition != nullptr)
            transition->fsmEvent = GetEvent(transition->get_EventName());
}

void Fsm::Reinitialize()
{
    initialized = false;
    InitData();
}

// With RestartOnEnable set, or without an active state, the machine goes to its start state, and
// Start is called here only if it has run before. With RestartOnEnable off and an active state,
// the machine carries on from that state.
void Fsm::OnEnable()
{
    Finished = false;
    if (get_ActiveState() == nullptr || RestartOnEnable)
    {
        set_ActiveState(GetState(startState));
        if (Started)
            Start();
    }
}

void Fsm::Start()
{
    if (LoggingOn())
        get_MyLog()->LogStart(get_ActiveState());
    Started = true;
    Finished = false;
    // The inner block ends the execution scope before the depth is compared. With 2 entries before
    // and 3 after, ReportStackError logs a difference of 1.
    int32_t depth = FsmExecutionStack::StackCount();
    {
        FsmExecutionScope running(this);
        if (get_ActiveState() == nullptr)
            set_ActiveState(GetState(startState));
        // A stored start state marked as a breakpoint breaks whether or not breakpoints are on.
        if (activeState != nullptr && activeState->isBreakpoint)
        {
            activeStateEntered = false;
            DoBreak();
        }
        else
        {
            switchToState = activeState;
            UpdateStateChanges();
        }
    }
    if (FsmExecutionStack::StackCount() != depth)
        ReportStackError(depth);
}

void Fsm::Update()
{
    FsmTime::RealtimeBugFix();
    if (OwnerIsMissing())
        return;
    StateKitProcessState& kit = KitState();
    int32_t depth = kit.executionStackCount;
    // The flag is shared, so a break in one machine holds up the Update of the others as well.
    if (kit.hitBreakpoint)
        return;
    {
        FsmExecutionScope running(this);
        if (!activeStateEntered)
            EnterUnenteredState();
        // Delayed events come before the actions, and the active state is fetched after them,
        // because an event may have changed it.
        if (m_DelayedEvents != nullptr && m_DelayedEvents->Count() != 0)
            UpdateDelayedEvents();
        if (FsmState* current = get_ActiveState())
        {
            current->set_Fsm(this);
            current->OnUpdate(m_RunningActions);
            UpdateStateChanges();
        }
    }
    if (kit.executionStackCount != depth)
        ReportStackError(depth);
}

void Fsm::EnterUnenteredState()
{
    StateKitProcessState& state = KitState();
    state.hitBreakpoint = false;
    state.isErrorBreak = false;
    state.isBreak = false;
    // EnterState sets this too, but a machine without an active state doesn't get there; setting
    // it here keeps Update from coming back each frame.
    activeStateEntered = true;
    if (FsmState* unentered = get_ActiveState())
        EnterState(unentered);
}

void Fsm::ReportStackError(int32_t depth)
{
    Engine::LogError("Stack error: " + std::to_string(FsmExecutionStack::StackCount() - depth));
}

void Fsm::FixedUpdate()
{
    FsmExecutionScope running(this);
    // A state held at a breakpoint is active but not entered, so its actions get no fixed step,
    // and no late update below, until it has been entered.
    if (FsmState* current = get_ActiveState(); current != nullptr && activeStateEntered)
    {
        current->set_Fsm(this);
        current->OnFixedUpdate(m_RunningActions);
        UpdateStateChanges();
    }
}

void Fsm::LateUpdate()
{
    FsmExecutionScope running(this);
    if (FsmState* current = get_ActiveState(); current != nullptr && activeStateEntered)
    {
        current->set_Fsm(this);
        current->OnLateUpdate(m_RunningActions);
        UpdateStateChanges();
    }
}

void Fsm::OnGUI()
{
    if (FsmState* current = get_ActiveState())
        current->OnGUI();
}

// With RestartOnEnable off, the active state is neither left nor cleared, so OnEnable can resume
// it. Finished makes get_Active false, and ProcessEvent then drops events until the flag is
// cleared.
void Fsm::Stop()
{
    if (RestartOnEnable)
        StopAndReset();
    Finished = true;
    if (LoggingOn())
        get_MyLog()->LogStop();
}

void Fsm::StopAndReset()
{
    FsmExecutionScope running(this);
    if (activeState != nullptr && activeStateEntered)
        ExitState(activeState);
    set_ActiveState(nullptr);
    LastTransition = nullptr;
    SwitchedState = false;
    KitState().hitBreakpoint = false;
}

void Fsm::OnDestroy()
{
    if (m_SubFsmList != nullptr)
    {
        for (int32_t i = 0; i < m_SubFsmList->Count(); ++i)
            (*m_SubFsmList)[i]->OnDestroy();
        m_SubFsmList->Clear();
    }
    StateKitProcessState& state = KitState();
    // The shared event data must not keep pointing at a destroyed machine. It gets a fresh record,
    // not null, because DoTransition reads SentByFsm from the event data directly.
    if (state.eventData != nullptr && state.eventData->SentByFsm == this)
        state.eventData = ScriptNew<FsmEventData>();
    if (StateKitGUI::get_SelectedFSM() == this)
        StateKitGUI::set_SelectedFSM(nullptr);
    if (m_MyLog != nullptr)
    {
        m_MyLog->OnDestroy();
        m_MyLog = nullptr;
    }
    owner = nullptr;
}

// Offers the event to the active state first, then tries the global transitions and last the
// state's own. A transition whose target isn't found doesn't end the search: if a global one leads
// to a missing state and the state's own leads to B, the machine goes to B.
void Fsm::ProcessEvent(FsmEvent* fsmEvent, FsmEventData* eventData)
{
    if (!get_Active() || FsmEvent::IsNullOrEmpty(fsmEvent))
        return;
    if (!Started)
    {
        Start();
        // Entering the start state may finish the machine, disable its component or leave it
        // without an active state, so the test is made again before activeState is used.
        if (!get_Active())
            return;
    }
    if (eventData != nullptr)
        SetEventDataSentByInfo(eventData);
    FsmExecutionScope running(this);
    if (activeState->OnEvent(fsmEvent))
        return;
    for (int32_t i = 0; i < KitArrayLength(globalTransitions); ++i)
        if (FsmTransition* transition = (*globalTransitions)[i];
            transition != nullptr && transition->fsmEvent == fsmEvent)
        {
            if (LoggingOn())
                get_MyLog()->LogEvent(fsmEvent, activeState);
            if (DoTransition(transition, true))
                return;
        }
    for (int32_t i = 0; i < KitArrayLength(activeState->transitions); ++i)
        if (FsmTransition* transition = (*activeState->transitions)[i];
            transition != nullptr && transition->fsmEvent == fsmEvent)
        {
            if (LoggingOn())
                get_MyLog()->LogEvent(fsmEvent, activeState);
            if (DoTransition(transition, false))
                return;
        }
}

bool Fsm::DoTransition(FsmTransition* transition, bool isGlobal)
{
    FsmState* target = GetState(transition->toState);
    if (target == nullptr)
        return false;
    LastTransition = transition;
    if (kStateKitRunsInEditor)
        get_MyLog()->LogTransition(isGlobal ? nullptr : activeState, transition);
    switchToState = target;
    // When the machine sent the event itself, one of its actions may still be running, so the
    // change stays pending in switchToState until the current step, such as Update after OnUpdate,
    // carries it out. An event from elsewhere switches at once.
    if (get_EventData()->SentByFsm != this)
        UpdateStateChanges();
    return true;
}

// Carries out pending changes until none is left. If A gives way to B and B's OnEnter asks for C,
// the loop runs twice and ends in C. A break leaves switchToState set, so the hitBreakpoint test
// is what ends the loop then.
void Fsm::ApplyStateChanges()
{
    while (switchToState != nullptr && !KitState().hitBreakpoint)
        SwitchState(switchToState);
    // Loop counts gather over one chain of changes and are reset when it ends, so they measure
    // re-entry within the chain, not over the machine's life. The flag spares the walk over the
    // states when none was entered.
    if (!m_LoopCountsRaised)
        return;
    m_LoopCountsRaised = false;
    for (FsmState* state : *states)
        if (state != nullptr)
            state->ResetLoopCount();
}

void Fsm::SwitchState(FsmState* toState)
{
    if (toState == nullptr)
        return;
    if (activeState != nullptr && activeStateEntered)
        ExitState(activeState);
    set_ActiveState(toState);
    StateKitProcessState& state = KitState();
    // A null stepFsm means that a step stops at the next change in whichever machine makes it. The
    // new state is then active but not entered, and Update enters it once hitBreakpoint is
    // cleared.
    if ((state.breakpointsEnabled && toState->isBreakpoint) ||
        (state.stepToStateChange && (state.stepFsm == nullptr || state.stepFsm == this)))
    {
        activeStateEntered = false;
        DoBreak();
        return;
    }
    EnterState(toState);
}

void Fsm::EnterState(FsmState* state)
{
    EventTarget = nullptr;
    SwitchedState = true;
    activeStateEntered = true;
    // Cleared before OnEnter, so that a change requested while the state is being entered is kept;
    // clearing it afterwards would lose it.
    switchToState = nullptr;
    if (LoggingOn())
        get_MyLog()->LogEnterState(state);
    // With a limit of 1000, a state whose count has reached 1000 is refused: its OnEnter doesn't
    // run and the component is disabled. switchToState is already null, so the refused state isn't
    // tried again.
    if (state->loopCount >= get_MaxLoopCount())
    {
        // Logged while the refused state is still the active one: disabling stops the machine.
        get_MyLog()->Log(FsmLogType::Error, KitString("Loop count exceeded maximum: " +
                                                      std::to_string(get_MaxLoopCount()) +
                                                      " Default is 1000. Override in Fsm Inspector."));
        if (RevazErevav::Behaviour* component = owner.Get())
            component->set_enabled(false);
        return;
    }
    state->set_Fsm(this);
    m_LoopCountsRaised = true;
    state->OnEnter();
}

void Fsm::ExitState(FsmState* state)
{
    previousActiveState = state;
    if (LoggingOn())
        get_MyLog()->LogExitState(state);
    // Both are cleared before OnExit, so the machine has no active state while the old one is
    // being left. The name has to go too, or LookUpActiveState would find the state again by it.
    activeState = nullptr;
    activeStateName = KitEmptyString();
    state->set_Fsm(this);
    state->OnExit();
}

// ExitState overwrites previousActiveState with the state being left, so repeated calls go back
// and forth: from B with A before it, the first call goes to A and the second to B again.
void Fsm::GotoPreviousState()
{
    if (previousActiveState != nullptr)
        SwitchState(previousActiveState);
}

// The state sees the message first. The system event goes out only if the handler returned false
// and no switch is under way, so the event can't replace a change the actions have asked for.
// Changes still pending are carried out at the end.
template <class Record, class StateHandler>
void Fsm::HandlePhysicsMessage(Record* record, StateHandler handler, FsmEvent* systemEvent)
{
    FsmExecutionScope running(this);
    if (activeState != nullptr && !(activeState->*handler)(record) && !get_IsSwitchingState() &&
        systemEvent != nullptr)
        Event(EventTarget, systemEvent);
    UpdateStateChanges();
}

void Fsm::OnCollisionEnter(RevazErevav::Collision* collision)
{
    CollisionInfo = collision;
    HandlePhysicsMessage(collision, &FsmState::OnCollisionEnter, FsmEvent::System(SystemEvent::CollisionEnter));
}

void Fsm::OnCollisionStay(RevazErevav::Collision* collision)
{
    CollisionInfo = collision;
    HandlePhysicsMessage(collision, &FsmState::OnCollisionStay, FsmEvent::System(SystemEvent::CollisionStay));
}

void Fsm::OnCollisionExit(RevazErevav::Collision* collision)
{
    CollisionInfo = collision;
    HandlePhysicsMessage(collision, &FsmState::OnCollisionExit, FsmEvent::System(SystemEvent::CollisionExit));
}

void Fsm::OnTriggerEnter(RevazErevav::Collider* other)
{
    TriggerCollider = other;
    HandlePhysicsMessage(other, &FsmState::OnTriggerEnter, FsmEvent::System(SystemEvent::TriggerEnter));
}

void Fsm::OnTriggerStay(RevazErevav::Collider* other)
{
    TriggerCollider = other;
    HandlePhysicsMessage(other, &FsmState::OnTriggerStay, FsmEvent::System(SystemEvent::TriggerStay));
}

void Fsm::OnTriggerExit(RevazErevav::Collider* other)
{
    TriggerCollider = other;
    HandlePhysicsMessage(other, &FsmState::OnTriggerExit, FsmEvent::System(SystemEvent::TriggerExit));
}

void Fsm::OnControllerColliderHit(RevazErevav::ControllerColliderHit* hit)
{
    ControllerCollider = hit;
    if (FsmState* current = get_ActiveState())
        for (int32_t i = 0; i < KitArrayLength(current->actions); ++i)
            if ((*current->actions)[i]->active)
                (*current->actions)[i]->DoControllerColliderHit(hit);
    if (FsmEvent* hitEvent = FsmEvent::System(SystemEvent::ControllerColliderHit))
        Event(EventTarget, hitEvent);
}

// Gives the first match, so of two states with the same name the later one can't be reached by
// name.
FsmState* Fsm::GetState(ScriptString* stateName)
{
    for (int32_t i = 0; i < KitArrayLength(states); ++i)
        if ((*states)[i] != nullptr && KitStringEquals((*states)[i]->name, stateName))
            return (*states)[i];
    return nullptr;
}

// Has a side effect: a name the machine doesn't list yet is added, which replaces the events
// array, so an array pointer taken before the call may be out of date.
FsmEvent* Fsm::GetEvent(ScriptString* eventName)
{
    if (KitIsNullOrEmpty(eventName))
        return nullptr;
    FsmEvent* registered = FsmEvent::GetFsmEvent(eventName);
    if (!MachineEventsContain(events, eventName))
        events = AppendMachineEvent(events, registered);
    return registered;
}

bool Fsm::HasEvent(ScriptString* eventName)
{
    return MachineEventsContain(events, eventName);
}

RevazErevav::GameObject* Fsm::GetOwnerDefaultTarget(FsmOwnerDefault* ownerDefault)
{
    if (ownerDefault == nullptr)
        return nullptr;
    if (ownerDefault->ownerOption == OwnerDefaultOption::UseOwner)
        return get_GameObject();
    return ownerDefault->gameObject != nullptr ? ownerDefault->gameObject->value.Get() : nullptr;
}

Fsm* Fsm::CreateSubFsm(FsmTemplateControl* control)
{
    Fsm* subFsm = control->InstantiateFsm();
    // The host has to be set before Init, because InitData asks for the root machine and
    // get_RootFsm keeps its first answer; set later, the sub-machine would count itself as the
    // root and raise its flags there.
    subFsm->host = this;
    subFsm->Init(owner.Get());
    // The count before Add is the index the sub-machine is about to get: 0 for the first, 1 for
    // the second.
    control->set_ID(get_SubFsmList()->Count());
    get_SubFsmList()->Add(subFsm);
    return subFsm;
}

Fsm* Fsm::GetSubFsm(ScriptString* subFsmName)
{
    for (int32_t i = 0; m_SubFsmList != nullptr && i < m_SubFsmList->Count(); ++i)
        if (KitStringEquals((*m_SubFsmList)[i]->name, subFsmName))
            return (*m_SubFsmList)[i];
    return nullptr;
}

KitList<Fsm*>* Fsm::get_SubFsmList()
{
    if (m_SubFsmList == nullptr)
        m_SubFsmList = ScriptNew<KitList<Fsm*>>();
    return m_SubFsmList;
}

RevazErevav::GameObject* Fsm::LookUpOwnerGameObject()
{
    if (OwnerIsMissing())
        return nullptr;
    m_GameObjectOwner = owner.Get();
    m_OwnerGameObject = owner->get_gameObject();
    return m_OwnerGameObject;
}

// The missing-owner test has to come first, since the owner is used further on. A disabled
// component or an inactive game object is enough to make the machine inactive.
bool Fsm::get_Active()
{
    if (OwnerIsMissing() || Finished || get_ActiveState() == nullptr || !owner->get_enabled())
        return false;
    RevazErevav::GameObject* gameObject = get_GameObject();
    return gameObject != nullptr && gameObject->get_active();
}

// Brings the state back from its name: activeStateName is among the registered fields below and
// activeState isn't. If no state has that name, the result is null and the next call searches
// again.
FsmState* Fsm::LookUpActiveState()
{
    if (activeState == nullptr && !KitIsNullOrEmpty(activeStateName))
        activeState = GetState(activeStateName);
    return activeState;
}

void Fsm::set_ActiveState(FsmState* state)
{
    activeState = state;
    activeStateName = state != nullptr ? state->name : KitEmptyString();
}

Fsm* Fsm::get_RootFsm()
{
    if (m_RootFsm == nullptr)
        m_RootFsm = GetRootFsm();
    return m_RootFsm;
}

Fsm* Fsm::GetRootFsm()
{
    Fsm* root = this;
    while (root->host != nullptr)
        root = root->host;
    return root;
}

FsmLog* Fsm::get_MyLog()
{
    if (m_MyLog == nullptr)
        m_MyLog = FsmLog::GetLog(this);
    return m_MyLog;
}

ScriptString* Fsm::get_OwnerName()
{
    return OwnerIsMissing() ? KitEmptyString() : owner->get_name();
}

ScriptString* Fsm::get_OwnerDebugName()
{
    return OwnerIsMissing() ? KitString("[missing Owner]") : owner->get_name();
}

ScriptString* Fsm::get_GameObjectName()
{
    return OwnerIsMissing() ? KitString("[missing GameObject]") : owner->get_gameObject()->get_name();
}

ScriptString* Fsm::get_GuiLabel()
{
    return KitString(KitText(get_OwnerName()) + " : " + KitText(name));
}

ScriptString* Fsm::GetFullFsmLabel(Fsm* machine)
{
    if (machine == nullptr)
        return KitString("None (FSM)");
    return KitString(KitText(machine->get_OwnerName()) + " : " + KitText(machine->name));
}

int32_t Fsm::CompareTo(ScriptObject* other)
{
    if (other == nullptr ||
        !ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(other), ScriptClassOf<Fsm>(), false))
        return 0;
    return KitStringCompare(get_GuiLabel(), static_cast<Fsm*>(other)->get_GuiLabel());
}

ScriptArrayOf<RevazErevav::Color>* Fsm::get_StateColors()
{
    // Built on the first call and then shared: callers get the same array, so a change made by one
    // is seen by the others.
    static ScriptArrayOf<RevazErevav::Color>* colors = nullptr;
    if (colors == nullptr)
    {
        const RevazErevav::Color table[] = {
            {0.5f, 0.5f, 0.5f, 1.0f},
            {139 / 255.0f, 171 / 255.0f, 240 / 255.0f, 1.0f},
            {62 / 255.0f, 194 / 255.0f, 176 / 255.0f, 1.0f},
            {110 / 255.0f, 194 / 255.0f, 62 / 255.0f, 1.0f},
            {1.0f, 223 / 255.0f, 48 / 255.0f, 1.0f},
            {1.0f, 141 / 255.0f, 48 / 255.0f, 1.0f},
            {194 / 255.0f, 62 / 255.0f, 64 / 255.0f, 1.0f},
            {139 / 255.0f, 62 / 255.0f, 194 / 255.0f, 1.0f},
        };
        colors = ScriptNewArray<RevazErevav::Color>(static_cast<int32_t>(std::size(table)));
        for (int32_t i = 0; i < colors->GetLength(); ++i)
            (*colors)[i] = table[i];
    }
    return colors;
}

KitList<Fsm*>* Fsm::get_SortedFsmList()
{
    // get_FsmList builds a new list each time, so sorting in place leaves the registry's order
    // alone. Only the first Count entries of the backing array are sorted, as it may be longer;
    // machines with equal labels keep their registry order.
    KitList<Fsm*>* machines = get_FsmList();
    std::stable_sort(machines->_items->begin(), machines->_items->begin() + machines->Count(),
                     [](Fsm* a, Fsm* b) { return a->CompareTo(b) < 0; });
    return machines;
}

KitList<Fsm*>* Fsm::get_FsmList()
{
    auto* machines = ScriptNew<KitList<Fsm*>>();
    KitList<StateKitFSM*>* registry = StateKitFSM::get_FsmList();
    for (int32_t i = 0; i < registry->Count(); ++i)
        if (RevazErevav::ObjectRef<StateKitFSM>((*registry)[i]))
            machines->Add((*registry)[i]->get_Fsm());
    return machines;
}

void Fsm::DoBreak()
{
    StateKitProcessState& state = KitState();
    state.breakAtFsm = FsmExecutionStack::ExecutingFsm();
    state.breakAtState = FsmExecutionStack::ExecutingState();
    state.hitBreakpoint = true;
    state.isBreak = true;
    if (LoggingOn())
        get_MyLog()->LogBreak();
    state.stepToStateChange = false;
}

void Fsm::DoBreakError(ScriptString* error)
{
    KitState().isErrorBreak = true;
    KitState().lastError = error;
    DoBreak();
}

void Fsm::DoBreakpoint()
{
    // Marks the active state as not entered, so Update puts it through EnterState once the break
    // is over.
    activeStateEntered = false;
    DoBreak();
}

// Sets the machine's own flag outright, but the hosts above can only gain it. With a sub-machine
// under a host with false and a root with true, setting false leaves both as they are, so messages
// wanted elsewhere in the tree keep coming; setting true makes all three true.
void Fsm::SetHandleFlag(bool Fsm::*flag, bool value)
{
    this->*flag = value;
    bool handedUp = value;
    for (Fsm* above = host; above != nullptr; above = above->host)
    {
        above->*flag = above->*flag || handedUp;
        handedUp = above->*flag;
    }
}

void Fsm::set_MouseEvents(bool value) { SetHandleFlag(&Fsm::m_MouseEvents, value); }
void Fsm::set_HandleTriggerEnter(bool value) { SetHandleFlag(&Fsm::m_HandleTriggerEnter, value); }
void Fsm::set_HandleTriggerExit(bool value) { SetHandleFlag(&Fsm::m_HandleTriggerExit, value); }
void Fsm::set_HandleTriggerStay(bool value) { SetHandleFlag(&Fsm::m_HandleTriggerStay, value); }
void Fsm::set_HandleCollisionEnter(bool value) { SetHandleFlag(&Fsm::m_HandleCollisionEnter, value); }
void Fsm::set_HandleCollisionExit(bool value) { SetHandleFlag(&Fsm::m_HandleCollisionExit, value); }
void Fsm::set_HandleCollisionStay(bool value) { SetHandleFlag(&Fsm::m_HandleCollisionStay, value); }
void Fsm::set_HandleOnGUI(bool value) { SetHandleFlag(&Fsm::m_HandleOnGUI, value); }
void Fsm::set_HandleFixedUpdate(bool value) { SetHandleFlag(&Fsm::m_HandleFixedUpdate, value); }
void Fsm::set_HandleApplicationEvents(bool value) { SetHandleFlag(&Fsm::m_HandleApplicationEvents, value); }

SCRIPT_MEMBERS(Fsm)
{
    builder.Serializable().Interface<INameable>();
    SCRIPT_FIELD(usedInTemplate);
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(startState);
    SCRIPT_FIELD(states);
    SCRIPT_FIELD(events);
    SCRIPT_FIELD(globalTransitions);
    SCRIPT_FIELD(variables);
    SCRIPT_FIELD(description);
    SCRIPT_FIELD(docUrl);
    SCRIPT_FIELD(showStateLabel);
    SCRIPT_FIELD(maxLoopCount);
    SCRIPT_FIELD(watermark);
    SCRIPT_FIELD(version);
    SCRIPT_FIELD(ExposedEvents);
    SCRIPT_FIELD(RestartOnEnable);
    SCRIPT_FIELD(EnableDebugFlow);
    SCRIPT_FIELD(StepFrame);
    SCRIPT_FIELD(activeStateName);
    SCRIPT_METHOD(get_Name);
    SCRIPT_METHOD(set_Name);
    SCRIPT_METHOD(get_Active);
    SCRIPT_METHOD(get_ActiveState);
    SCRIPT_METHOD(get_ActiveStateName);
    SCRIPT_METHOD(get_GameObject);
    SCRIPT_METHOD(GetState);
    SCRIPT_METHOD(GetEvent);
    SCRIPT_METHOD(HasEvent);
    SCRIPT_METHOD(GetFsmFloat);
    SCRIPT_METHOD(GetFsmInt);
    SCRIPT_METHOD(GetFsmBool);
    SCRIPT_METHOD(GetFsmString);
    SCRIPT_METHOD(GetFsmGameObject);
    SCRIPT_METHOD(GetOwnerDefaultTarget);
    SCRIPT_METHOD(GotoPreviousState);
    SCRIPT_METHOD(Stop);
    // Event is overloaded, so the casts pick the version whose address each registration takes.
    builder.Method<static_cast<void (Fsm::*)(ScriptString*)>(&Fsm::Event)>("Event");
    builder.Method<static_cast<void (Fsm::*)(FsmEventTarget*, ScriptString*)>(&Fsm::Event)>("Event");
    SCRIPT_METHOD(KillDelayedEvents);
    SCRIPT_METHOD(get_EventData);
    SCRIPT_METHOD(get_MaxLoopCount);
    SCRIPT_METHOD(get_MaxLoopCountOverride);
    SCRIPT_METHOD(get_StateColors);
    SCRIPT_METHOD(get_DebugLookAtColor);
    SCRIPT_METHOD(get_DebugRaycastColor);
    SCRIPT_METHOD(get_FsmList);
    SCRIPT_METHOD(get_SortedFsmList);
    SCRIPT_METHOD(set_MaxLoopCountOverride);
    SCRIPT_METHOD(get_RaycastHitInfo);
    SCRIPT_METHOD(set_RaycastHitInfo);
}
}
