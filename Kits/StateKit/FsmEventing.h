// What travels with events and decides when they act: the event target (where a send goes),
// the event data (who sent, and values), delayed events, and the execution stack whose top is
// the machine running now. The stack decides the sender rule: a machine's own send from inside
// its passes waits for the pass to end; anyone else's takes effect before the send returns.
#pragma once

#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
enum class EventTarget : int32_t
{
    Self = 0,
    GameObject = 1,
    GameObjectFSM = 2,
    FSMComponent = 3,
    BroadcastAll = 4,
    HostFSM = 5,
    SubFSMs = 6
};
}
SCRIPT_ENUM(StateWorks::StateKit::EventTarget, kStateKitAssemblyName, "StateWorks.StateKit", "EventTarget");

namespace StateWorks::StateKit
{
class Fsm;
class FsmEvent;
class FsmState;
class FsmStateAction;
class StateKitFSM;

class FsmEventTarget : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmEventTarget, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FsmEventTarget")
public:
    FsmEventTarget();
    // Same kind and component; copies of the variables and the owner-default record.
    explicit FsmEventTarget(FsmEventTarget* source);

    EventTarget target;
    FsmBool* excludeSelf;
    FsmOwnerDefault* gameObject;
    FsmString* fsmName;
    FsmBool* sendToChildren;
    RevazErevav::ObjectRef<StateKitFSM> fsmComponent;

    // Fresh parameters; the kind stays.
    void ResetParameters();
};

class FsmEventData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmEventData, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FsmEventData")
public:
    FsmEventData() = default;
    // Every field; objects shared.
    explicit FsmEventData(FsmEventData* source);

    Fsm* SentByFsm;
    FsmState* SentByState;
    FsmStateAction* SentByAction;
    bool BoolData;
    int32_t IntData;
    float FloatData;
    RevazErevav::Vector2 Vector2Data;
    RevazErevav::Vector3 Vector3Data;
    ScriptString* StringData;
    RevazErevav::Quaternion QuaternionData;
    RevazErevav::Rect RectData;
    RevazErevav::Color ColorData;
    RevazErevav::ObjectRef<RevazErevav::Object> ObjectData;
    RevazErevav::ObjectRef<RevazErevav::GameObject> GameObjectData;
    RevazErevav::ObjectRef<RevazErevav::Object> MaterialData;
    RevazErevav::ObjectRef<RevazErevav::Object> TextureData;

    // Three log lines naming the sender.
    void DebugLog();
};

class DelayedEvent : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DelayedEvent, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "DelayedEvent")
public:
    DelayedEvent() = default;
    // Captures a copy of the current event data with the executing sender in it.
    DelayedEvent(Fsm* machine, FsmEvent* fsmEvent, float delay);
    DelayedEvent(Fsm* machine, FsmEventTarget* eventTarget, FsmEvent* fsmEvent, float delay);

    Fsm* fsm;
    FsmEvent* fsmEvent;
    FsmEventTarget* eventTarget;
    FsmEventData* eventData;
    float timer;
    bool eventFired;

    FsmEvent* get_FsmEvent() const { return fsmEvent; }
    float get_Timer() const { return timer; }
    bool get_Finished() const { return eventFired; }
    // Counts down by the frame's game time and sends once due, with the captured data current.
    void Update();
    // True for none or a fired event.
    static bool WasSent(DelayedEvent* delayedEvent);
};

// The machines running now, innermost on top.
class FsmExecutionStack
{
public:
    // Inline even in a long pass: every machine's frame pushes once.
    [[gnu::always_inline]] static void PushFsm(Fsm* machine)
    {
        StateKitProcessState& state = KitState();
        int32_t count = state.executionStackCount;
        if (state.executionStack == nullptr || count == state.executionStack->GetLength())
            GrowStack();
        (*state.executionStack)[count] = machine;
        state.executionStackCount = ++count;
        if (count > state.maxStackCount)
            state.maxStackCount = count;
    }
    [[gnu::always_inline]] static void PopFsm()
    {
        StateKitProcessState& state = KitState();
        (*state.executionStack)[--state.executionStackCount] = nullptr;
    }
    static int32_t StackCount() { return KitState().executionStackCount; }
    static int32_t MaxStackCount() { return KitState().maxStackCount; }
    static Fsm* ExecutingFsm();
    static FsmState* ExecutingState();
    static FsmStateAction* ExecutingAction();
    static ScriptString* ExecutingStateName();

private:
    // Room for 256 machines first, doubled when full.
    static void GrowStack();
};

// Pushes a machine for its lifetime: a script exception thrown by an action unwinds through it
// and pops the machine, so no stale machine stays on top to decide the sender rule.
class FsmExecutionScope
{
public:
    [[gnu::always_inline]] explicit FsmExecutionScope(Fsm* machine) { FsmExecutionStack::PushFsm(machine); }
    [[gnu::always_inline]] ~FsmExecutionScope() { FsmExecutionStack::PopFsm(); }
    FsmExecutionScope(const FsmExecutionScope&) = delete;
    FsmExecutionScope& operator=(const FsmExecutionScope&) = delete;
};
}
