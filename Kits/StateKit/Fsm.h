// Fsm: one finite state machine: its stored data (states, events, global transitions,
// variables, options) and the bookkeeping that runs it: initialisation against the event
// registry, start, the per-frame passes, event processing with global transitions first, state
// changes within the loop limit, stop and reset, the physics handlers, breakpoints, and the
// sending operations of FsmSending.cpp.
#pragma once

#include "Kits/StateKit/FsmEventing.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmVariables.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace StateWorks::StateKit
{
class FsmEvent;
class FsmLog;
class FsmTemplate;
class FsmTemplateControl;

class Fsm : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Fsm, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "Fsm")
public:
    static constexpr int32_t kDefaultMaxLoops = 1000;

    // Named "FSM", one empty state slot, a new empty variable set.
    Fsm();
    // A deep copy of the source's stored data; the given variable values laid over the copy's.
    Fsm(Fsm* source, FsmVariables* overrideVariables);

    // Run time: what every frame reads comes first, so a frame touches few cache lines of the
    // machine (the stored fields' order is the members block's, not this one).
    RevazErevav::ObjectRef<RevazErevav::ScriptBehaviour> owner;
    FsmState* activeState;
    FsmState* switchToState;
    bool activeStateEntered;
    bool initialized;
    bool Started;
    bool Finished;
    bool SwitchedState;
    bool IsModifiedPrefabInstance;

private:
    // A state was entered since the loop counts were last reset.
    bool m_LoopCountsRaised;
    KitList<StateKit::DelayedEvent*>* m_DelayedEvents;
    // The owner's game object, asked of the engine once per owner: a component never moves.
    RevazErevav::ScriptBehaviour* m_GameObjectOwner;
    RevazErevav::GameObject* m_OwnerGameObject;
    // The active state's running actions, read by the frame passes.
    FsmRunningActions m_RunningActions;

public:
    Fsm* host;
    FsmState* previousActiveState;
    FsmState* editState;
    FsmEventTarget* EventTarget;
    FsmTransition* LastTransition;
    RevazErevav::Collision* CollisionInfo;
    RevazErevav::ObjectRef<RevazErevav::Collider> TriggerCollider;
    RevazErevav::ControllerColliderHit* ControllerCollider;
    // The latest ray cast of the machine's raycast actions, hit or miss.
    RevazErevav::RaycastHit RaycastHitInfo;

    // Stored, in this order.
    RevazErevav::ObjectRef<FsmTemplate> usedInTemplate;
    ScriptString* name;
    ScriptString* startState;
    ScriptArrayOf<FsmState*>* states;
    ScriptArrayOf<FsmEvent*>* events;
    ScriptArrayOf<FsmTransition*>* globalTransitions;
    FsmVariables* variables;
    ScriptString* description;
    ScriptString* docUrl;
    bool showStateLabel;
    int32_t maxLoopCount;
    ScriptString* watermark;
    int32_t version;
    KitList<FsmEvent*>* ExposedEvents;
    bool RestartOnEnable;
    bool EnableDebugFlow;
    bool StepFrame;
    ScriptString* activeStateName;

    // Life cycle.
    void Reset(RevazErevav::ScriptBehaviour* component);
    void Init(RevazErevav::ScriptBehaviour* component);
    void InitData();
    void Reinitialize();
    void OnEnable();
    void Start();
    void Update();
    void FixedUpdate();
    void LateUpdate();
    void OnGUI();
    void OnDisable() { Stop(); }
    void Stop();
    void OnDestroy();

    // Events and state changes.
    void ProcessEvent(FsmEvent* fsmEvent, FsmEventData* eventData);
    // Inline: most frames have no change pending and no loop counts to reset.
    void UpdateStateChanges()
    {
        if (switchToState != nullptr || m_LoopCountsRaised)
            ApplyStateChanges();
    }
    void GotoPreviousState();
    // Leaves the active state and enters the given one now, without an event or transition.
    void SwitchState(FsmState* toState);

    // Physics messages, from the proxies and the component.
    void OnCollisionEnter(RevazErevav::Collision* collision);
    void OnCollisionStay(RevazErevav::Collision* collision);
    void OnCollisionExit(RevazErevav::Collision* collision);
    void OnTriggerEnter(RevazErevav::Collider* other);
    void OnTriggerStay(RevazErevav::Collider* other);
    void OnTriggerExit(RevazErevav::Collider* other);
    void OnControllerColliderHit(RevazErevav::ControllerColliderHit* hit);

    // Sending (FsmSending.cpp).
    void Event(FsmEventTarget* eventTarget, FsmEvent* fsmEvent);
    void Event(FsmEventTarget* eventTarget, ScriptString* eventName);
    void Event(FsmEvent* fsmEvent);
    void Event(ScriptString* eventName);
    void BroadcastEvent(FsmEvent* fsmEvent, bool excludeSelf);
    void BroadcastEvent(ScriptString* eventName, bool excludeSelf);
    void BroadcastEventToGameObject(RevazErevav::GameObject* gameObject, FsmEvent* fsmEvent, FsmEventData* eventData,
                                    bool sendToChildren, bool excludeSelf);
    void BroadcastEventToGameObject(RevazErevav::GameObject* gameObject, ScriptString* eventName, bool sendToChildren,
                                    bool excludeSelf);
    void SendEventToFsmOnGameObject(RevazErevav::GameObject* gameObject, ScriptString* fsmName, FsmEvent* fsmEvent);
    void SendEventToFsmOnGameObject(RevazErevav::GameObject* gameObject, ScriptString* fsmName,
                                    ScriptString* eventName);
    StateKit::DelayedEvent* DelayedEvent(FsmEvent* fsmEvent, float delay);
    StateKit::DelayedEvent* DelayedEvent(FsmEventTarget* eventTarget, FsmEvent* fsmEvent, float delay);
    void KillDelayedEvents();
    void ClearDelayedEvents() { KillDelayedEvents(); }
    KitList<StateKit::DelayedEvent*>* get_DelayedEvents();
    void UpdateDelayedEvents();
    static void SetEventDataSentByInfo();
    static void SetEventDataSentByInfo(FsmEventData* eventData);
    static FsmEventData* GetEventDataSentByInfo();
    // The data of the event being processed (process-wide).
    static FsmEventData* get_EventData();
    static void set_EventData(FsmEventData* value);

    // Lookups.
    FsmState* GetState(ScriptString* stateName);
    FsmEvent* GetEvent(ScriptString* eventName);
    bool HasEvent(ScriptString* eventName);
    FsmFloat* GetFsmFloat(ScriptString* variableName) { return variables->GetFsmFloat(variableName); }
    FsmInt* GetFsmInt(ScriptString* variableName) { return variables->GetFsmInt(variableName); }
    FsmBool* GetFsmBool(ScriptString* variableName) { return variables->GetFsmBool(variableName); }
    FsmString* GetFsmString(ScriptString* variableName) { return variables->GetFsmString(variableName); }
    FsmVector2* GetFsmVector2(ScriptString* variableName) { return variables->GetFsmVector2(variableName); }
    FsmVector3* GetFsmVector3(ScriptString* variableName) { return variables->GetFsmVector3(variableName); }
    FsmRect* GetFsmRect(ScriptString* variableName) { return variables->GetFsmRect(variableName); }
    FsmQuaternion* GetFsmQuaternion(ScriptString* variableName) { return variables->GetFsmQuaternion(variableName); }
    FsmColor* GetFsmColor(ScriptString* variableName) { return variables->GetFsmColor(variableName); }
    FsmGameObject* GetFsmGameObject(ScriptString* variableName) { return variables->GetFsmGameObject(variableName); }
    FsmMaterial* GetFsmMaterial(ScriptString* variableName) { return variables->GetFsmMaterial(variableName); }
    FsmTexture* GetFsmTexture(ScriptString* variableName) { return variables->GetFsmTexture(variableName); }
    FsmObject* GetFsmObject(ScriptString* variableName) { return variables->GetFsmObject(variableName); }
    RevazErevav::GameObject* GetOwnerDefaultTarget(FsmOwnerDefault* ownerDefault);
    Fsm* GetSubFsm(ScriptString* subFsmName);
    // A copy of the control's template with its overrides, hosted by this machine and started
    // with its owner; the control's ID is its place among the sub machines.
    Fsm* CreateSubFsm(FsmTemplateControl* control);
    KitList<Fsm*>* get_SubFsmList();

    // Properties.
    RevazErevav::GameObject* get_GameObject()
    {
        if (m_GameObjectOwner != nullptr && m_GameObjectOwner == owner.Get() && m_GameObjectOwner->IsBound())
            return m_OwnerGameObject;
        return LookUpOwnerGameObject();
    }
    bool get_Active();
    // Looked up by name and cached when only the name is known.
    FsmState* get_ActiveState() { return activeState != nullptr ? activeState : LookUpActiveState(); }
    void set_ActiveState(FsmState* state);
    ScriptString* get_ActiveStateName() const { return activeStateName; }
    int32_t get_MaxLoopCount() const { return maxLoopCount > 0 ? maxLoopCount : kDefaultMaxLoops; }
    int32_t get_MaxLoopCountOverride() const { return maxLoopCount; }
    void set_MaxLoopCountOverride(int32_t value) { maxLoopCount = value > 0 ? value : 0; }
    bool get_IsSwitchingState() const { return switchToState != nullptr; }
    RevazErevav::RaycastHit get_RaycastHitInfo() const { return RaycastHitInfo; }
    void set_RaycastHitInfo(RevazErevav::RaycastHit value) { RaycastHitInfo = value; }
    bool get_IsSubFsm() const { return host != nullptr; }
    Fsm* get_RootFsm();
    Fsm* GetRootFsm();
    FsmLog* get_MyLog();
    ScriptString* get_Name() const { return name; }
    void set_Name(ScriptString* value) { name = value; }
    ScriptString* get_OwnerName();
    ScriptString* get_OwnerDebugName();
    ScriptString* get_GameObjectName();
    ScriptString* get_GuiLabel();
    static ScriptString* GetFullFsmLabel(Fsm* machine);
    int32_t CompareTo(ScriptObject* other);
    // The machines of every registered component; sorted by their labels.
    static KitList<Fsm*>* get_FsmList();
    static KitList<Fsm*>* get_SortedFsmList();
    // Colours of states and transitions by colour index.
    static ScriptArrayOf<RevazErevav::Color>* get_StateColors();
    static RevazErevav::Color get_DebugLookAtColor() { return {1.0f, 235 / 255.0f, 4 / 255.0f, 1.0f}; }
    static RevazErevav::Color get_DebugRaycastColor() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    void DoBreakError(ScriptString* error);
    // Breaks here, leaving the active state unentered until the break is cleared.
    void DoBreakpoint();

    // The process-wide break and step members (debugging aids), kept in the kit's process state.
    static bool get_BreakpointsEnabled() { return KitState().breakpointsEnabled; }
    static void set_BreakpointsEnabled(bool value) { KitState().breakpointsEnabled = value; }
    // Clearing it lets every machine's Update run again.
    static bool get_HitBreakpoint() { return KitState().hitBreakpoint; }
    static void set_HitBreakpoint(bool value) { KitState().hitBreakpoint = value; }
    static Fsm* get_BreakAtFsm() { return KitState().breakAtFsm; }
    static void set_BreakAtFsm(Fsm* value) { KitState().breakAtFsm = value; }
    static FsmState* get_BreakAtState() { return KitState().breakAtState; }
    static void set_BreakAtState(FsmState* value) { KitState().breakAtState = value; }
    static bool get_IsBreak() { return KitState().isBreak; }
    static void set_IsBreak(bool value) { KitState().isBreak = value; }
    static bool get_IsErrorBreak() { return KitState().isErrorBreak; }
    static void set_IsErrorBreak(bool value) { KitState().isErrorBreak = value; }
    static ScriptString* get_LastError() { return KitState().lastError; }
    static void set_LastError(ScriptString* value) { KitState().lastError = value; }
    static bool get_StepToStateChange() { return KitState().stepToStateChange; }
    static void set_StepToStateChange(bool value) { KitState().stepToStateChange = value; }
    // None: any machine's next state change breaks.
    static Fsm* get_StepFsm() { return KitState().stepFsm; }
    static void set_StepFsm(Fsm* value) { KitState().stepFsm = value; }
    static RevazErevav::GameObject* get_LastClickedObject() { return KitState().lastClickedObject; }
    static void set_LastClickedObject(RevazErevav::GameObject* value) { KitState().lastClickedObject = value; }

    // Handle flags: set on this machine and raised on every host above it.
    bool get_MouseEvents() const { return m_MouseEvents; }
    void set_MouseEvents(bool value);
    bool get_HandleTriggerEnter() const { return m_HandleTriggerEnter; }
    void set_HandleTriggerEnter(bool value);
    bool get_HandleTriggerExit() const { return m_HandleTriggerExit; }
    void set_HandleTriggerExit(bool value);
    bool get_HandleTriggerStay() const { return m_HandleTriggerStay; }
    void set_HandleTriggerStay(bool value);
    bool get_HandleCollisionEnter() const { return m_HandleCollisionEnter; }
    void set_HandleCollisionEnter(bool value);
    bool get_HandleCollisionExit() const { return m_HandleCollisionExit; }
    void set_HandleCollisionExit(bool value);
    bool get_HandleCollisionStay() const { return m_HandleCollisionStay; }
    void set_HandleCollisionStay(bool value);
    bool get_HandleOnGUI() const { return m_HandleOnGUI; }
    void set_HandleOnGUI(bool value);
    bool get_HandleFixedUpdate() const { return m_HandleFixedUpdate; }
    void set_HandleFixedUpdate(bool value);
    bool get_HandleApplicationEvents() const { return m_HandleApplicationEvents; }
    void set_HandleApplicationEvents(bool value);

private:
    bool DoTransition(FsmTransition* transition, bool isGlobal);
    void EnterState(FsmState* state);
    void ExitState(FsmState* state);
    void StopAndReset();
    void DoBreak();
    void ApplyStateChanges();
    // Out of line: the update pass meets them once per entry, or never.
    void EnterUnenteredState();
    void ReportStackError(int32_t depth);
    bool OwnerIsMissing() { return !owner; }
    FsmState* LookUpActiveState();
    // Never inline: it would crowd the per-action walk that reaches the cached object.
    [[gnu::noinline]] RevazErevav::GameObject* LookUpOwnerGameObject();
    void SetHandleFlag(bool Fsm::*flag, bool value);
    template <class Record, class StateHandler>
    void HandlePhysicsMessage(Record* record, StateHandler handler, FsmEvent* systemEvent);

    Fsm* m_RootFsm;
    KitList<Fsm*>* m_SubFsmList;
    FsmLog* m_MyLog;
    KitList<StateKit::DelayedEvent*>* m_UpdateEvents;
    KitList<StateKit::DelayedEvent*>* m_RemoveEvents;
    bool m_MouseEvents;
    bool m_HandleTriggerEnter;
    bool m_HandleTriggerExit;
    bool m_HandleTriggerStay;
    bool m_HandleCollisionEnter;
    bool m_HandleCollisionExit;
    bool m_HandleCollisionStay;
    bool m_HandleOnGUI;
    bool m_HandleFixedUpdate;
    bool m_HandleApplicationEvents;
};
}
