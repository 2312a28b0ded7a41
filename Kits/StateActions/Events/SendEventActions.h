// Actions that make events travel: to an explicit target or the machine's current one, at once or
// after a delay (under 0.001 s a delay counts as none), to a machine found by name, to every
// machine, at random or in turn among the state's transitions, on the next frame; forwarding what
// arrives; choosing the default target; dropping the machine's pending delayed events.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmEventing.h"

namespace StateWorks::StateKit::Actions
{
// Delays below this are sent at once.
inline constexpr float kShortestDelay = 0.001f;

class SendEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(SendEvent)
public:
    FsmEventTarget* eventTarget;
    FsmEvent* sendEvent;
    FsmFloat* delay;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    DelayedEvent* m_DelayedEvent;
};

class SendEventByName : public FsmStateAction
{
    STATE_ACTION_CLASS(SendEventByName)
public:
    FsmEventTarget* eventTarget;
    FsmString* sendEvent;
    FsmFloat* delay;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    DelayedEvent* m_DelayedEvent;
};

// To the machine of that name on the object (else its first machine), through that machine's own
// current event target.
class SendEventToFsm : public FsmStateAction
{
    STATE_ACTION_CLASS(SendEventToFsm)
public:
    FsmOwnerDefault* gameObject;
    FsmString* fsmName;
    FsmString* sendEvent;
    FsmFloat* delay;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    RevazErevav::ObjectRef<RevazErevav::GameObject> m_GameObject;
    DelayedEvent* m_DelayedEvent;
};

class BroadcastEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(BroadcastEvent)
public:
    FsmString* broadcastEvent;
    FsmGameObject* gameObject;
    FsmBool* sendToChildren;
    FsmBool* excludeSelf;

    void Reset() override;
    void OnEnter() override;
};

// One of the events, chosen with the weights of the same index.
class SendRandomEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(SendRandomEvent)
public:
    ScriptArrayOf<FsmEvent*>* events;
    ScriptArrayOf<FsmFloat*>* weights;
    FsmFloat* delay;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    DelayedEvent* m_DelayedEvent;
};

// The event of one of the state's own transitions, chosen at random.
class RandomEvent : public FsmStateAction
{
    STATE_ACTION_CLASS_WITH_CONSTRUCTORS(RandomEvent)
public:
    RandomEvent();

    FsmFloat* delay;
    FsmBool* noRepeat;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    DelayedEvent* m_DelayedEvent;
    int32_t m_RandomEventIndex;
    // Kept from one visit of the state to the next.
    int32_t m_LastEventIndex;
};

// The events of the state's own transitions in turn, one per visit.
class SequenceEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(SequenceEvent)
public:
    FsmFloat* delay;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    DelayedEvent* m_DelayedEvent;
    // Kept from one visit of the state to the next.
    int32_t m_EventIndex;
};

// Passes the listed events on to another target while the state is active; the own transitions
// still see them.
// An event being forwarded by an action, and the one it was forwarded inside of.
struct ForwardingRecord
{
    FsmEvent* fsmEvent;
    const ForwardingRecord* outer;
};

class ForwardEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(ForwardEvent)
public:
    FsmEventTarget* forwardTo;
    ScriptArrayOf<FsmEvent*>* eventsToForward;
    bool eatEvents;

    void Reset() override;
    bool Event(FsmEvent* fsmEvent) override;

private:
    // The events being forwarded now, innermost first, so one that comes back is not forwarded
    // again (the records live on the stack of the forwarding calls).
    const ForwardingRecord* m_Forwarding = nullptr;
};

class ForwardAllEvents : public FsmStateAction
{
    STATE_ACTION_CLASS(ForwardAllEvents)
public:
    FsmEventTarget* forwardTo;
    ScriptArrayOf<FsmEvent*>* exceptThese;
    bool eatEvents;

    void Reset() override;
    bool Event(FsmEvent* fsmEvent) override;

private:
    // The events being forwarded now, innermost first, so one that comes back is not forwarded
    // again (the records live on the stack of the forwarding calls).
    const ForwardingRecord* m_Forwarding = nullptr;
};

// Finishes at its first update and then sends.
class NextFrameEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(NextFrameEvent)
public:
    FsmEvent* sendEvent;

    void Reset() override { sendEvent = nullptr; }
    void OnUpdate() override;
};

class KillDelayedEvents : public FsmStateAction
{
    STATE_ACTION_CLASS(KillDelayedEvents)
public:
    void OnEnter() override;
};

// The machine's default target until it next enters a state.
class SetEventTarget : public FsmStateAction
{
    STATE_ACTION_CLASS(SetEventTarget)
public:
    FsmEventTarget* eventTarget;

    void Reset() override { eventTarget = nullptr; }
    void OnEnter() override;
};
}
