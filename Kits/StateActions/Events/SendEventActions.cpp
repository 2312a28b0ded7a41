#include "Kits/StateActions/Events/SendEventActions.h"

#include "Kits/StateKit/ActionHelpers.h"
#include "Kits/StateKit/FsmTransition.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Random.h"

namespace StateWorks::StateKit::Actions
{
namespace
{
// The registered event of a name; none for an empty name, so nothing is sent when it fires.
FsmEvent* EventOfName(ScriptString* eventName)
{
    return KitIsNullOrEmpty(eventName) ? nullptr : FsmEvent::GetFsmEvent(eventName);
}

int32_t TransitionCount(FsmState* state)
{
    return state != nullptr ? KitArrayLength(state->transitions) : 0;
}

// The event of the state's transition at that index. A damaged file can leave an empty entry in
// the list, which the machine itself skips: it has no event, so nothing is sent for it.
FsmEvent* TransitionEvent(FsmState* state, int32_t index)
{
    FsmTransition* transition = (*state->transitions)[index];
    return transition != nullptr ? transition->fsmEvent : nullptr;
}

// Forwards the event unless it came back while this action was forwarding it (a target that leads
// back to this machine, or a machine that forwards it back): forwarding it again would recurse
// until the stack ran out. Other events that arrive meanwhile are forwarded as usual.
bool ForwardOnce(FsmStateAction* action, const char* actionName, const ForwardingRecord*& forwarding,
                 FsmEventTarget* target, FsmEvent* fsmEvent)
{
    for (const ForwardingRecord* record = forwarding; record != nullptr; record = record->outer)
        if (record->fsmEvent == fsmEvent)
        {
            RevazErevav::Debug::LogError(KitString(std::string(actionName) + ": \"" + KitText(fsmEvent->name) +
                                                   "\" came back to its own forwarding and is not forwarded again"));
            return false;
        }
    const ForwardingRecord record{fsmEvent, forwarding};
    struct Restore
    {
        const ForwardingRecord*& top;
        const ForwardingRecord* outer;
        ~Restore() { top = outer; }
    } restore{forwarding, forwarding};
    forwarding = &record;
    action->get_Fsm()->Event(target, fsmEvent);
    return true;
}

FsmEventTarget* TargetOfKind(EventTarget kind)
{
    auto* target = ScriptNew<FsmEventTarget>();
    target->target = kind;
    return target;
}
}

void SendEvent::Reset()
{
    eventTarget = nullptr;
    sendEvent = nullptr;
    delay = nullptr;
    everyFrame = false;
}

void SendEvent::OnEnter()
{
    if (ReadValue(delay) < kShortestDelay)
    {
        if (!FsmEvent::IsNullOrEmpty(sendEvent))
            get_Fsm()->Event(eventTarget, sendEvent);
        Finish();
        return;
    }
    m_DelayedEvent = get_Fsm()->DelayedEvent(eventTarget, sendEvent, ReadValue(delay));
}

void SendEvent::OnUpdate()
{
    if (!everyFrame && DelayedEvent::WasSent(m_DelayedEvent))
        Finish();
}

void SendEventByName::Reset()
{
    eventTarget = nullptr;
    sendEvent = nullptr;
    delay = nullptr;
    everyFrame = false;
}

void SendEventByName::OnEnter()
{
    FsmEvent* named = EventOfName(ReadValue(sendEvent));
    if (ReadValue(delay) < kShortestDelay)
    {
        if (named != nullptr)
            get_Fsm()->Event(eventTarget, named);
        Finish();
        return;
    }
    m_DelayedEvent = get_Fsm()->DelayedEvent(eventTarget, named, ReadValue(delay));
}

void SendEventByName::OnUpdate()
{
    if (!everyFrame && DelayedEvent::WasSent(m_DelayedEvent))
        Finish();
}

void SendEventToFsm::Reset()
{
    gameObject = nullptr;
    fsmName = nullptr;
    sendEvent = nullptr;
    delay = nullptr;
    m_DelayedEvent = nullptr;
}

// The handle of the last visit's delayed event is kept: a visit that sends nothing finishes once
// that event has gone.
void SendEventToFsm::OnEnter()
{
    m_GameObject = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!m_GameObject)
    {
        Finish();
        return;
    }
    // Without a machine there nothing is sent; the action finishes at its first update.
    StateKitFSM* component = ActionHelpers::GetGameObjectFsm(m_GameObject.Get(), ReadValue(fsmName));
    if (component == nullptr)
        return;
    Fsm* receiver = component->get_Fsm();
    if (ReadValue(delay) < kShortestDelay)
    {
        receiver->Event(ReadValue(sendEvent));
        Finish();
        return;
    }
    m_DelayedEvent = receiver->DelayedEvent(EventOfName(ReadValue(sendEvent)), ReadValue(delay));
}

void SendEventToFsm::OnUpdate()
{
    if (DelayedEvent::WasSent(m_DelayedEvent))
        Finish();
}

void BroadcastEvent::Reset()
{
    broadcastEvent = nullptr;
    gameObject = nullptr;
    sendToChildren = FsmBool::op_Implicit(false);
    excludeSelf = FsmBool::op_Implicit(false);
}

void BroadcastEvent::OnEnter()
{
    ScriptString* eventName = ReadValue(broadcastEvent);
    if (!KitIsNullOrEmpty(eventName))
    {
        if (RevazErevav::ObjectRef<RevazErevav::GameObject> target = ReadValue(gameObject))
            get_Fsm()->BroadcastEventToGameObject(target.Get(), eventName, ReadValue(sendToChildren),
                                                  ReadValue(excludeSelf));
        else
            get_Fsm()->BroadcastEvent(eventName, ReadValue(excludeSelf));
    }
    Finish();
}

void SendRandomEvent::Reset()
{
    events = ScriptNewArray<FsmEvent*>(3);
    weights = ScriptNewArray<FsmFloat*>(3);
    for (FsmFloat*& weight : *weights)
        weight = FsmFloat::op_Implicit(1.0f);
    delay = nullptr;
}

void SendRandomEvent::OnEnter()
{
    const int32_t index = KitArrayLength(events) == 0 ? -1 : ActionHelpers::GetRandomWeightedIndex(Required(weights));
    // The lists are parallel: a weight without an event sends nothing.
    if (index < 0 || index >= KitArrayLength(events))
    {
        Finish();
        return;
    }
    FsmEvent* chosen = (*events)[index];
    if (ReadValue(delay) < kShortestDelay)
    {
        SendToOwnMachine(this, chosen);
        Finish();
        return;
    }
    m_DelayedEvent = get_Fsm()->DelayedEvent(chosen, ReadValue(delay));
}

void SendRandomEvent::OnUpdate()
{
    if (DelayedEvent::WasSent(m_DelayedEvent))
        Finish();
}

RandomEvent::RandomEvent() : m_LastEventIndex(-1) {}

void RandomEvent::Reset()
{
    delay = nullptr;
    noRepeat = nullptr;
}

void RandomEvent::OnEnter()
{
    const int32_t count = TransitionCount(get_State());
    if (count == 0)
        return;
    if (m_LastEventIndex == -1)
        m_LastEventIndex = RevazErevav::Random::Range(0, count);
    do
        m_RandomEventIndex = RevazErevav::Random::Range(0, count);
    while (ReadValue(noRepeat) && count > 1 && m_RandomEventIndex == m_LastEventIndex);
    m_LastEventIndex = m_RandomEventIndex;
    FsmEvent* chosen = TransitionEvent(get_State(), m_RandomEventIndex);
    if (ReadValue(delay) < kShortestDelay)
    {
        SendToOwnMachine(this, chosen);
        Finish();
        return;
    }
    m_DelayedEvent = get_Fsm()->DelayedEvent(chosen, ReadValue(delay));
}

void RandomEvent::OnUpdate()
{
    if (DelayedEvent::WasSent(m_DelayedEvent))
        Finish();
}

void SequenceEvent::Reset()
{
    delay = nullptr;
}

void SequenceEvent::OnEnter()
{
    const int32_t count = TransitionCount(get_State());
    if (count == 0)
        return;
    if (m_EventIndex >= count)
        m_EventIndex = 0;
    FsmEvent* next = TransitionEvent(get_State(), m_EventIndex);
    m_EventIndex = m_EventIndex + 1 < count ? m_EventIndex + 1 : 0;
    if (ReadValue(delay) < kShortestDelay)
    {
        SendToOwnMachine(this, next);
        Finish();
        return;
    }
    m_DelayedEvent = get_Fsm()->DelayedEvent(next, ReadValue(delay));
}

void SequenceEvent::OnUpdate()
{
    if (DelayedEvent::WasSent(m_DelayedEvent))
        Finish();
}

void ForwardEvent::Reset()
{
    forwardTo = TargetOfKind(EventTarget::FSMComponent);
    eventsToForward = nullptr;
    eatEvents = true;
}

bool ForwardEvent::Event(FsmEvent* fsmEvent)
{
    for (int32_t i = 0; i < KitArrayLength(eventsToForward); ++i)
        if ((*eventsToForward)[i] == fsmEvent)
            return ForwardOnce(this, "ForwardEvent", m_Forwarding, forwardTo, fsmEvent) && eatEvents;
    return false;
}

void ForwardAllEvents::Reset()
{
    forwardTo = TargetOfKind(EventTarget::FSMComponent);
    exceptThese = ScriptNewArray<FsmEvent*>(1);
    (*exceptThese)[0] = FsmEvent::get_Finished();
    eatEvents = true;
}

bool ForwardAllEvents::Event(FsmEvent* fsmEvent)
{
    for (int32_t i = 0; i < KitArrayLength(exceptThese); ++i)
        if ((*exceptThese)[i] == fsmEvent)
            return false;
    return ForwardOnce(this, "ForwardAllEvents", m_Forwarding, forwardTo, fsmEvent) && eatEvents;
}

void NextFrameEvent::OnUpdate()
{
    Finish();
    SendToOwnMachine(this, sendEvent);
}

void KillDelayedEvents::OnEnter()
{
    get_Fsm()->KillDelayedEvents();
    Finish();
}

void SetEventTarget::OnEnter()
{
    get_Fsm()->EventTarget = eventTarget;
    Finish();
}

SCRIPT_MEMBERS(SendEvent)
{
    SCRIPT_FIELD(eventTarget);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SendEventByName)
{
    SCRIPT_FIELD(eventTarget);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SendEventToFsm)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(delay);
}

SCRIPT_MEMBERS(BroadcastEvent)
{
    SCRIPT_FIELD(broadcastEvent);
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(sendToChildren);
    SCRIPT_FIELD(excludeSelf);
}

SCRIPT_MEMBERS(SendRandomEvent)
{
    SCRIPT_FIELD(events);
    SCRIPT_FIELD(weights);
    SCRIPT_FIELD(delay);
}

SCRIPT_MEMBERS(RandomEvent)
{
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(noRepeat);
}

SCRIPT_MEMBERS(SequenceEvent)
{
    SCRIPT_FIELD(delay);
}

SCRIPT_MEMBERS(ForwardEvent)
{
    SCRIPT_FIELD(forwardTo);
    SCRIPT_FIELD(eventsToForward);
    SCRIPT_FIELD(eatEvents);
}

SCRIPT_MEMBERS(ForwardAllEvents)
{
    SCRIPT_FIELD(forwardTo);
    SCRIPT_FIELD(exceptThese);
    SCRIPT_FIELD(eatEvents);
}

SCRIPT_MEMBERS(NextFrameEvent)
{
    SCRIPT_FIELD(sendEvent);
}

SCRIPT_MEMBERS(KillDelayedEvents) {}

SCRIPT_MEMBERS(SetEventTarget)
{
    SCRIPT_FIELD(eventTarget);
}
}
