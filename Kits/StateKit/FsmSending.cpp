// Sending and routing events: the machine's Event operations, broadcasts, sends to the machines
// of a game object, delayed events, the current event data and the execution stack.
#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
namespace
{
// Created on the first send without a target and then kept in the process state, so every such
// send in the process shares one record. Callers must treat it as read-only: changing its target
// would redirect all later sends that pass none.
FsmEventTarget* SharedSelfTarget()
{
    StateKitProcessState& state = KitState();
    if (state.targetSelf == nullptr)
        state.targetSelf = ScriptNew<FsmEventTarget>();
    return state.targetSelf;
}

// An unset flag counts as false, so a target whose parameters were never filled in still sends,
// with both options off.
bool VariableFlag(FsmBool* flag)
{
    return flag != nullptr && flag->value;
}
}

// The other Event overloads end here. The sender is recorded first, the event is then routed by
// the target's kind, and this machine's pending state changes are applied last.
void Fsm::Event(FsmEventTarget* eventTarget, FsmEvent* fsmEvent)
{
    // Must come before the execution scope further down: it reads the top of the execution stack,
    // which is still the caller here and would be this machine inside the scope.
    SetEventDataSentByInfo();
    if (eventTarget == nullptr)
        eventTarget = SharedSelfTarget();
    if (KitState().loggingEnabled && eventTarget->target != EventTarget::Self)
        get_MyLog()->LogSendEvent(activeState, fsmEvent, eventTarget);
    switch (eventTarget->target)
    {
    case EventTarget::Self:
        ProcessEvent(fsmEvent, nullptr);
        break;
    case EventTarget::GameObject:
        BroadcastEventToGameObject(GetOwnerDefaultTarget(eventTarget->gameObject), fsmEvent,
                                   GetEventDataSentByInfo(), VariableFlag(eventTarget->sendToChildren),
                                   VariableFlag(eventTarget->excludeSelf));
        break;
    case EventTarget::GameObjectFSM:
        SendEventToFsmOnGameObject(GetOwnerDefaultTarget(eventTarget->gameObject),
                                   eventTarget->fsmName != nullptr ? eventTarget->fsmName->value : nullptr,
                                   fsmEvent);
        break;
    case EventTarget::FSMComponent:
        if (eventTarget->fsmComponent)
            eventTarget->fsmComponent->get_Fsm()->ProcessEvent(fsmEvent, nullptr);
        break;
    case EventTarget::BroadcastAll:
        BroadcastEvent(fsmEvent, VariableFlag(eventTarget->excludeSelf));
        break;
    case EventTarget::HostFSM:
        if (host != nullptr)
            host->ProcessEvent(fsmEvent, nullptr);
        break;
    case EventTarget::SubFSMs:
    {
        // Walks an array taken from the list, since ProcessEvent can run code that adds or removes
        // sub-machines during the loop.
        ScriptArrayOf<Fsm*>* subMachines = KitListToArray(get_SubFsmList());
        for (Fsm* subMachine : *subMachines)
            subMachine->ProcessEvent(fsmEvent, nullptr);
        break;
    }
    }
    // A send from outside this machine's own passes takes effect before it returns.
    if (FsmExecutionStack::ExecutingFsm() != this)
    {
        // While the scope lasts this machine is the executing one, so an Event it sends to itself
        // during UpdateStateChanges skips this block instead of nesting another update.
        FsmExecutionScope running(this);
        UpdateStateChanges();
    }
}

void Fsm::Event(FsmEventTarget* eventTarget, ScriptString* eventName)
{
    if (!KitIsNullOrEmpty(eventName))
        Event(eventTarget, FsmEvent::GetFsmEvent(eventName));
}

// The argument is the machine's own EventTarget member, which may be null and then means self. In
// the switch above, EventTarget:: still finds the enumeration, because a name before :: ignores
// data members.
void Fsm::Event(FsmEvent* fsmEvent)
{
    if (fsmEvent != nullptr)
        Event(EventTarget, fsmEvent);
}

void Fsm::Event(ScriptString* eventName)
{
    if (!KitIsNullOrEmpty(eventName))
        Event(EventTarget, FsmEvent::GetFsmEvent(eventName));
}

// Reaches the machine of every live component in the registry snapshot, in snapshot order, and
// hands all of them the same sender record.
void Fsm::BroadcastEvent(FsmEvent* fsmEvent, bool excludeSelf)
{
    StateKitRegistrySnapshot components;
    FsmEventData* sender = components.CurrentSender();
    for (int32_t i = 0; i < components.Count(); ++i)
    {
        StateKitFSM* component = components[i];
        // Tested on each turn rather than once beforehand, because an earlier receiver's
        // ProcessEvent may have destroyed a component further along.
        if (!RevazErevav::ObjectRef<StateKitFSM>(component))
            continue;
        Fsm* receiver = component->get_Fsm();
        if (excludeSelf && receiver == this)
            continue;
        receiver->ProcessEvent(fsmEvent, sender);
    }
}

void Fsm::BroadcastEvent(ScriptString* eventName, bool excludeSelf)
{
    if (!KitIsNullOrEmpty(eventName))
        BroadcastEvent(FsmEvent::GetFsmEvent(eventName), excludeSelf);
}

// Handles the object itself first, then its children depth first when asked. With a child A that
// has a child B, the order is the object, A, B. A dead or null object ends that branch quietly.
void Fsm::BroadcastEventToGameObject(RevazErevav::GameObject* gameObject, FsmEvent* fsmEvent,
                                     FsmEventData* eventData, bool sendToChildren, bool excludeSelf)
{
    RevazErevav::ObjectRef<RevazErevav::GameObject> target(gameObject);
    if (!target)
        return;
    // Receivers are gathered before any event is sent, so what one of them does on receiving it,
    // such as enabling or moving another component, does not change who else on this object gets
    // it.
    auto* receivers = ScriptNew<KitList<Fsm*>>();
    StateKitRegistrySnapshot components;
    for (int32_t i = 0; i < components.Count(); ++i)
        if (StateKitFSM* component = components[i]; RevazErevav::ObjectRef<StateKitFSM>(component) &&
            RevazErevav::ObjectRef<RevazErevav::GameObject>(component->get_gameObject()) == target)
            receivers->Add(component->get_Fsm());
    for (int32_t i = 0; i < receivers->Count(); ++i)
        if (!(excludeSelf && (*receivers)[i] == this))
            (*receivers)[i]->ProcessEvent(fsmEvent, eventData);
    if (!sendToChildren)
        return;
    RevazErevav::Transform* transform = gameObject->get_transform();
    // Both flags and the sender record go down unchanged, so excludeSelf also holds for this
    // machine when it sits on a descendant.
    for (int32_t child = 0; child < transform->get_childCount(); ++child)
        BroadcastEventToGameObject(transform->GetChild(child)->get_gameObject(), fsmEvent, eventData,
                                   sendToChildren, excludeSelf);
}

void Fsm::BroadcastEventToGameObject(RevazErevav::GameObject* gameObject, ScriptString* eventName,
                                     bool sendToChildren, bool excludeSelf)
{
    if (!KitIsNullOrEmpty(eventName))
        BroadcastEventToGameObject(gameObject, FsmEvent::GetFsmEvent(eventName), GetEventDataSentByInfo(),
                                   sendToChildren, excludeSelf);
}

// An empty name reaches every machine on the object; a given name reaches only the first match in
// snapshot order. With machines Door, Lock and Door, the name Door stops after the first, while an
// empty name reaches all three.
void Fsm::SendEventToFsmOnGameObject(RevazErevav::GameObject* gameObject, ScriptString* fsmName, FsmEvent* fsmEvent)
{
    RevazErevav::ObjectRef<RevazErevav::GameObject> target(gameObject);
    if (!target)
        return;
    // Repeats what Event has already done, but the overload taking an event name comes here
    // without passing through Event.
    SetEventDataSentByInfo();
    StateKitRegistrySnapshot components;
    for (int32_t i = 0; i < components.Count(); ++i)
    {
        StateKitFSM* component = components[i];
        if (!RevazErevav::ObjectRef<StateKitFSM>(component) ||
            !(RevazErevav::ObjectRef<RevazErevav::GameObject>(component->get_gameObject()) == target))
            continue;
        Fsm* receiver = component->get_Fsm();
        if (KitIsNullOrEmpty(fsmName))
            receiver->ProcessEvent(fsmEvent, nullptr);
        else if (KitStringEquals(receiver->name, fsmName))
        {
            receiver->ProcessEvent(fsmEvent, nullptr);
            return;
        }
    }
}

void Fsm::SendEventToFsmOnGameObject(RevazErevav::GameObject* gameObject, ScriptString* fsmName,
                                     ScriptString* eventName)
{
    if (!KitIsNullOrEmpty(eventName))
        SendEventToFsmOnGameObject(gameObject, fsmName, FsmEvent::GetFsmEvent(eventName));
}

// Only queues the event: even a zero delay waits for a later UpdateDelayedEvents. The returned
// object can be handed to WasSent to learn whether it fired. The return type needs its namespace
// because inside Fsm the plain name DelayedEvent means this method.
StateKit::DelayedEvent* Fsm::DelayedEvent(FsmEvent* fsmEvent, float delay)
{
    auto* delayed = ScriptNew<StateKit::DelayedEvent>(this, fsmEvent, delay);
    get_DelayedEvents()->Add(delayed);
    return delayed;
}

StateKit::DelayedEvent* Fsm::DelayedEvent(FsmEventTarget* eventTarget, FsmEvent* fsmEvent, float delay)
{
    auto* delayed = ScriptNew<StateKit::DelayedEvent>(this, eventTarget, fsmEvent, delay);
    get_DelayedEvents()->Add(delayed);
    return delayed;
}

void Fsm::KillDelayedEvents()
{
    // Empties the pending list only. A pass of UpdateDelayedEvents already under way works from
    // its own copy and still updates the events in it.
    get_DelayedEvents()->Clear();
}

KitList<StateKit::DelayedEvent*>* Fsm::get_DelayedEvents()
{
    if (m_DelayedEvents == nullptr)
        m_DelayedEvents = ScriptNew<KitList<StateKit::DelayedEvent*>>();
    return m_DelayedEvents;
}

// Runs in three steps: copy the pending events, update each copy entry, then remove those that
// fired from the pending list. The list is thus never walked while event handlers may be changing
// it.
void Fsm::UpdateDelayedEvents()
{
    KitList<StateKit::DelayedEvent*>* pending = get_DelayedEvents();
    if (pending->Count() == 0)
        return;
    // The two scratch lists are created together, so testing one covers both. They are reused by
    // later passes to avoid allocating each time.
    if (m_UpdateEvents == nullptr)
    {
        m_UpdateEvents = ScriptNew<KitList<StateKit::DelayedEvent*>>();
        m_RemoveEvents = ScriptNew<KitList<StateKit::DelayedEvent*>>();
    }
    m_RemoveEvents->Clear();
    m_UpdateEvents->Clear();
    // A firing event can queue new ones through DelayedEvent. Those land in the pending list but
    // not in this copy, so their timers start running on the next pass.
    for (int32_t i = 0; i < pending->Count(); ++i)
        m_UpdateEvents->Add((*pending)[i]);
    for (int32_t i = 0; i < m_UpdateEvents->Count(); ++i)
    {
        StateKit::DelayedEvent* delayed = (*m_UpdateEvents)[i];
        delayed->Update();
        if (delayed->eventFired)
            m_RemoveEvents->Add(delayed);
    }
    for (int32_t i = 0; i < m_RemoveEvents->Count(); ++i)
        KitListRemove(pending, (*m_RemoveEvents)[i]);
}

// Overwrites the three sender fields of the current record in place and leaves its payload, such
// as IntData or StringData, as the sender set it.
void Fsm::SetEventDataSentByInfo()
{
    FsmEventData* current = get_EventData();
    current->SentByFsm = FsmExecutionStack::ExecutingFsm();
    current->SentByState = FsmExecutionStack::ExecutingState();
    current->SentByAction = FsmExecutionStack::ExecutingAction();
}

// Takes over only who sent the event; the payload in the given record is not copied. The argument
// must not be null.
void Fsm::SetEventDataSentByInfo(FsmEventData* eventData)
{
    FsmEventData* current = get_EventData();
    current->SentByFsm = eventData->SentByFsm;
    current->SentByState = eventData->SentByState;
    current->SentByAction = eventData->SentByAction;
}

// Returns a new record rather than the shared one, so later sends that rewrite the current event
// data cannot alter the sender a receiver was given. Its payload is left at the defaults.
FsmEventData* Fsm::GetEventDataSentByInfo()
{
    auto* sender = ScriptNew<FsmEventData>();
    sender->SentByFsm = FsmExecutionStack::ExecutingFsm();
    sender->SentByState = FsmExecutionStack::ExecutingState();
    sender->SentByAction = FsmExecutionStack::ExecutingAction();
    return sender;
}

// One record serves the whole process, not one per machine. It is created on demand, so callers
// need no null test, even after set_EventData was given null.
FsmEventData* Fsm::get_EventData()
{
    StateKitProcessState& state = KitState();
    if (state.eventData == nullptr)
        state.eventData = ScriptNew<FsmEventData>();
    return state.eventData;
}

void Fsm::set_EventData(FsmEventData* value)
{
    KitState().eventData = value;
}

FsmEventTarget::FsmEventTarget() : target(EventTarget::Self)
{
    ResetParameters();
}

// The parameters become new objects, so editing the copy leaves the source alone, while
// fsmComponent still refers to the same component.
FsmEventTarget::FsmEventTarget(FsmEventTarget* source) : target(source->target), fsmComponent(source->fsmComponent)
{
    excludeSelf = ScriptNew<FsmBool>(source->excludeSelf);
    sendToChildren = ScriptNew<FsmBool>(source->sendToChildren);
    fsmName = ScriptNew<FsmString>(source->fsmName);
    gameObject = ScriptNew<FsmOwnerDefault>(source->gameObject);
}

// Leaves target as it is, which is why the default constructor sets it in its initialiser.
void FsmEventTarget::ResetParameters()
{
    excludeSelf = FsmBool::op_Implicit(false);
    gameObject = nullptr;
    fsmName = FsmString::op_Implicit(KitEmptyString());
    sendToChildren = FsmBool::op_Implicit(false);
    fsmComponent = nullptr;
}

// Passes the dereferenced source to the implicit copy constructor, so every field is copied,
// including ones added later. References are copied as such, and the source must not be null.
FsmEventData::FsmEventData(FsmEventData* source) : FsmEventData(*source) {}

void FsmEventData::DebugLog()
{
    Engine::LogInfo("Sent By FSM: " + (SentByFsm != nullptr ? KitText(SentByFsm->name) : std::string("None")));
    Engine::LogInfo("Sent By State: " + (SentByState != nullptr ? KitText(SentByState->name) : std::string("None")));
    Engine::LogInfo("Sent By Action: " +
                    (SentByAction != nullptr
                         ? ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(SentByAction))
                         : std::string("None")));
}

DelayedEvent::DelayedEvent(Fsm* machine, FsmEvent* delayedEvent, float delay)
    : fsm(machine), fsmEvent(delayedEvent), eventTarget(nullptr), timer(delay), eventFired(false)
{
    // Copies the current data at queuing time, because the shared record may be rewritten many
    // times before the timer runs out. The sender fields are then set from the execution stack, as
    // the copied ones may belong to an earlier send.
    eventData = ScriptNew<FsmEventData>(Fsm::get_EventData());
    eventData->SentByFsm = FsmExecutionStack::ExecutingFsm();
    eventData->SentByState = FsmExecutionStack::ExecutingState();
    eventData->SentByAction = FsmExecutionStack::ExecutingAction();
}

DelayedEvent::DelayedEvent(Fsm* machine, FsmEventTarget* target, FsmEvent* delayedEvent, float delay)
    : DelayedEvent(machine, delayedEvent, delay)
{
    // When this stays null, Update uses the machine's EventTarget as it stands at firing time, not
    // as it was at queuing.
    eventTarget = target;
}

void DelayedEvent::Update()
{
    timer -= RevazErevav::Time::get_deltaTime();
    // Fires only below zero. A delay of 0.05 with frames of 0.02 leaves 0.03, then 0.01, then
    // -0.01, so it fires on the third update; a timer at exactly zero waits one more.
    if (timer >= 0.0f)
        return;
    FsmEventData* saved = Fsm::get_EventData();
    // Makes the payload captured at queuing the current one for the duration of the send. The
    // previous record is put back at the end, so code running after this sees its own data again.
    Fsm::set_EventData(eventData);
    if (eventTarget != nullptr)
        fsm->Event(eventTarget, fsmEvent);
    else if (fsmEvent != nullptr)
        fsm->Event(fsm->EventTarget, fsmEvent);
    // Event applies changes only when the machine is not the executing one; this call applies them
    // in either case.
    fsm->UpdateStateChanges();
    // Set after the send, so WasSent still answers false to code that runs as part of this event.
    eventFired = true;
    eventData = nullptr;
    Fsm::set_EventData(saved);
}

// Null counts as sent, so a caller that holds no delayed event need not test for it first.
bool DelayedEvent::WasSent(DelayedEvent* delayedEvent)
{
    return delayedEvent == nullptr || delayedEvent->eventFired;
}

// The first call only allocates 256 slots. Later calls double the count in use, not the array's
// length, so they belong to a full stack: 256 entries give 512 slots, but 100 entries would give
// just 200. The count itself is left to the caller.
void FsmExecutionStack::GrowStack()
{
    StateKitProcessState& state = KitState();
    if (state.executionStack == nullptr)
    {
        state.executionStack = ScriptNewArray<Fsm*>(256);
        return;
    }
    ScriptArrayOf<Fsm*>* grown = ScriptNewArray<Fsm*>(state.executionStackCount * 2);
    for (int32_t i = 0; i < state.executionStackCount; ++i)
        (*grown)[i] = (*state.executionStack)[i];
    state.executionStack = grown;
}

Fsm* FsmExecutionStack::ExecutingFsm()
{
    StateKitProcessState& state = KitState();
    // The count, not the array's length, marks the top: slots from the count upwards are spare. An
    // empty stack yields null, meaning that no machine is running.
    return state.executionStackCount > 0 ? (*state.executionStack)[state.executionStackCount - 1] : nullptr;
}

// Read from the top machine at the time of the call, not stored on the stack, so the answer
// changes as soon as that machine's active state does. ExecutingAction builds on this in the same
// way.
FsmState* FsmExecutionStack::ExecutingState()
{
    Fsm* executing = ExecutingFsm();
    return executing != nullptr ? executing->activeState : nullptr;
}

FsmStateAction* FsmExecutionStack::ExecutingAction()
{
    FsmState* executing = ExecutingState();
    return executing != nullptr ? executing->activeAction : nullptr;
}

ScriptString* FsmExecutionStack::ExecutingStateName()
{
    Fsm* executing = ExecutingFsm();
    // Uses the machine's stored state name instead of going through ExecutingState; the
    // placeholder stands only for an empty stack.
    return executing != nullptr ? executing->activeStateName : KitString("[none]");
}

SCRIPT_MEMBERS(FsmEventTarget)
{
    builder.Serializable();
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(excludeSelf);
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(sendToChildren);
    SCRIPT_FIELD(fsmComponent);
    SCRIPT_METHOD(ResetParameters);
}

SCRIPT_MEMBERS(FsmEventData)
{
    SCRIPT_FIELD(SentByFsm);
    SCRIPT_FIELD(SentByState);
    SCRIPT_FIELD(SentByAction);
    SCRIPT_FIELD(BoolData);
    SCRIPT_FIELD(IntData);
    SCRIPT_FIELD(FloatData);
    SCRIPT_FIELD(Vector2Data);
    SCRIPT_FIELD(Vector3Data);
    SCRIPT_FIELD(StringData);
    SCRIPT_FIELD(QuaternionData);
    SCRIPT_FIELD(RectData);
    SCRIPT_FIELD(ColorData);
    SCRIPT_FIELD(ObjectData);
    SCRIPT_FIELD(GameObjectData);
    SCRIPT_FIELD(MaterialData);
    SCRIPT_FIELD(TextureData);
    SCRIPT_METHOD(DebugLog);
}

// Registers methods only: the timer, the captured data and Update are not listed, so script
// members offer queries about a delayed event but no way to advance it.
SCRIPT_MEMBERS(DelayedEvent)
{
    SCRIPT_METHOD(get_FsmEvent);
    SCRIPT_METHOD(get_Timer);
    SCRIPT_METHOD(get_Finished);
    SCRIPT_METHOD(WasSent);
}
}

// Members by name, for enumeration parameters and property writes.
SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::EventTarget)
{
    SCRIPT_ENUM_MEMBER(Self);
    SCRIPT_ENUM_MEMBER(GameObject);
    SCRIPT_ENUM_MEMBER(GameObjectFSM);
    SCRIPT_ENUM_MEMBER(FSMComponent);
    SCRIPT_ENUM_MEMBER(BroadcastAll);
    SCRIPT_ENUM_MEMBER(HostFSM);
    SCRIPT_ENUM_MEMBER(SubFSMs);
}
