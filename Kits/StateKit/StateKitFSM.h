// StateKitFSM: the component that puts a state machine on a game object. It initialises the
// machine when it wakes, adds the hidden proxies the machine asked for, keeps the registry of
// enabled components that broadcasts walk, forwards the frame and life-cycle messages, and
// offers scripts a small interface (send an event, read name, state and variables).
#pragma once

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmTemplate.h"

namespace StateWorks::StateKit
{

class StateKitFSM : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(StateKitFSM, RevazErevav::ScriptBehaviour, kStateKitAssemblyName, "StateWorks.StateKit",
                 "StateKitFSM")
public:
    Fsm* fsm;
    RevazErevav::ObjectRef<FsmTemplate> fsmTemplate;

    // Run time: taken in Start for the state labels.
    RevazErevav::Component* GuiTexture;
    RevazErevav::Component* GuiText;

    // Engine messages.
    void Reset();
    void Awake();
    void OnEnable();
    void Start();
    void Update();
    void LateUpdate();
    void OnDisable();
    void OnDestroy();
    void OnApplicationQuit();
    void OnBecameVisible();
    void OnBecameInvisible();
    void OnLevelWasLoaded(int32_t level);
    void OnControllerColliderHit(RevazErevav::ControllerColliderHit* hit);

    // The machine, owned by this component from now on.
    Fsm* get_Fsm();
    void SendEvent(ScriptString* eventName);
    void SendRemoteFsmEvent(ScriptString* eventName) { SendEvent(eventName); }
    void ChangeState(FsmEvent* fsmEvent);
    void ChangeState(ScriptString* eventName);
    // Every registered machine processes the event; the sender fields stay as they were.
    static void BroadcastEvent(FsmEvent* fsmEvent);
    static void BroadcastEvent(ScriptString* eventName);
    static StateKitFSM* FindFsmOnGameObject(RevazErevav::GameObject* gameObject, ScriptString* fsmName);
    // Runs a copy of the template's machine with the template's variable values; none resets to a
    // fresh machine.
    void SetFsmTemplate(FsmTemplate* newTemplate);
    ScriptString* get_FsmName();
    void set_FsmName(ScriptString* value);
    ScriptString* get_FsmDescription();
    void set_FsmDescription(ScriptString* value);
    bool get_Active();
    ScriptString* get_ActiveStateName();
    ScriptArrayOf<FsmState*>* get_FsmStates() { return get_Fsm()->states; }
    ScriptArrayOf<FsmEvent*>* get_FsmEvents() { return get_Fsm()->events; }
    ScriptArrayOf<FsmTransition*>* get_FsmGlobalTransitions() { return get_Fsm()->globalTransitions; }
    FsmVariables* get_FsmVariables() { return get_Fsm()->variables; }
    bool get_UsesTemplate() { return static_cast<bool>(fsmTemplate); }
    FsmTemplate* get_FsmTemplate() { return fsmTemplate.Get(); }
    // The registry itself.
    static KitList<StateKitFSM*>* get_FsmList();
    static bool get_ApplicationIsQuitting();
    static bool get_DrawGizmos();
    static void set_DrawGizmos(bool value);

private:
    void Init();
    void AddProxies();
    void SendSystemEvent(SystemEvent which);
};

// A copy of the component registry for one walk, so components enabled or disabled by the
// receivers do not disturb it. Walks reuse their level's storage: a broadcast allocates nothing.
class StateKitRegistrySnapshot
{
public:
    StateKitRegistrySnapshot();
    ~StateKitRegistrySnapshot();
    StateKitRegistrySnapshot(const StateKitRegistrySnapshot&) = delete;
    StateKitRegistrySnapshot& operator=(const StateKitRegistrySnapshot&) = delete;

    int32_t Count() const { return m_Count; }
    StateKitFSM* operator[](int32_t index) const { return (*m_Components)[index]; }
    // A sender record for this walk holding the executing machine, state and action.
    FsmEventData* CurrentSender();

private:
    ScriptArrayOf<StateKitFSM*>* m_Components;
    int32_t m_Count;
    int32_t m_Level;
};
}
