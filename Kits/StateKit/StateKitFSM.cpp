/*
 * Passes engine messages on to the one machine each component holds, and keeps the process-wide
 * registry of components that broadcasts and searches walk. Awake has to come first: it builds or
 * copies the machine through Init, and OnEnable, Start and the updates then use it without a null
 * test. Broadcasts walk a snapshot of the registry instead of the list itself, since receivers may
 * change it. The registry, the snapshot storage and the quitting flag all live in KitState().
 */
#include "Kits/StateKit/StateKitFSM.h"

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmTemplate.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "Kits/StateKit/StateKitProxies.h"

namespace StateWorks::StateKit
{
namespace
{
// Created on first use. Callers get the live list, so a loop over it sees components added or
// removed meanwhile.
KitList<StateKitFSM*>* ComponentRegistry()
{
    StateKitProcessState& state = KitState();
    if (state.fsmList == nullptr)
        state.fsmList = ScriptNew<KitList<StateKitFSM*>>();
    return state.fsmList;
}

// Gives the proxy only when it was added just now and null when the object already has one, so
// callers set up new proxies alone and several machines on one object share a single proxy of each
// type.
template <class Proxy>
Proxy* AddMissingProxy(RevazErevav::GameObject* gameObject)
{
    System::Type* proxyType = ScriptSystemTypeOf<Proxy>();
    if (gameObject->GetComponent(proxyType) != nullptr)
        return nullptr;
    return static_cast<Proxy*>(gameObject->AddComponent(proxyType));
}

template <class Proxy>
void AddHiddenProxy(RevazErevav::GameObject* gameObject)
{
    if (Proxy* added = AddMissingProxy<Proxy>(gameObject))
        added->set_hideFlags(RevazErevav::HideFlags::HideInInspector);
}
}

void StateKitFSM::Reset()
{
    if (fsm == nullptr)
        fsm = ScriptNew<Fsm>();
    fsmTemplate = nullptr;
    fsm->Reset(this);
}

void StateKitFSM::Awake()
{
    Init();
}

void StateKitFSM::Init()
{
    // A template runs as a copy of its machine, this component's variable values laid over it.
    // The kit always runs as the player, so the copy is always made.
    if (fsmTemplate && fsmTemplate->fsm != nullptr)
    {
        // Read before the machine is replaced below: the copy would otherwise carry the template
        // machine's name, and FindFsmOnGameObject searches by this name. A component without a
        // name of its own keeps the copied one.
        ScriptString* machineName = fsm != nullptr ? fsm->name : nullptr;
        fsm = ScriptNew<Fsm>(fsmTemplate->fsm, fsm != nullptr ? fsm->variables : nullptr);
        fsm->usedInTemplate = nullptr;
        if (machineName != nullptr)
            fsm->name = machineName;
    }
    if (fsm == nullptr)
    {
        // Reset also clears fsmTemplate, so a template that holds no machine is dropped here and
        // the component goes on with a fresh one.
        Reset();
        if (fsm == nullptr)
        {
            Engine::LogError("Could not initialize FSM!");
            set_enabled(false);
            return;
        }
    }
    fsm->Init(this);
    // Comes after the machine is settled, so the handler flags are read from the machine that will
    // run, a template's copy included.
    AddProxies();
}

void StateKitFSM::AddProxies()
{
    RevazErevav::GameObject* gameObject = get_gameObject();
    if (fsm->get_MouseEvents())
        AddHiddenProxy<StateKitMouseEvents>(gameObject);
    if (fsm->get_HandleCollisionEnter())
        AddHiddenProxy<StateKitCollisionEnter>(gameObject);
    if (fsm->get_HandleCollisionExit())
        AddHiddenProxy<StateKitCollisionExit>(gameObject);
    if (fsm->get_HandleCollisionStay())
        AddHiddenProxy<StateKitCollisionStay>(gameObject);
    if (fsm->get_HandleTriggerEnter())
        AddHiddenProxy<StateKitTriggerEnter>(gameObject);
    if (fsm->get_HandleTriggerExit())
        AddHiddenProxy<StateKitTriggerExit>(gameObject);
    if (fsm->get_HandleTriggerStay())
        AddHiddenProxy<StateKitTriggerStay>(gameObject);
    if (fsm->get_HandleFixedUpdate())
        AddHiddenProxy<StateKitFixedUpdate>(gameObject);
    // This proxy needs to know its component, so it gets a reference in place of the hide flag,
    // and only when it is new.
    if (fsm->get_HandleOnGUI())
        if (StateKitOnGUI* added = AddMissingProxy<StateKitOnGUI>(gameObject))
            added->stateKitFSM = this;
    if (fsm->get_HandleApplicationEvents())
        AddHiddenProxy<StateKitApplicationEvents>(gameObject);
}

void StateKitFSM::OnEnable()
{
    // Registered first, so a broadcast sent while the machine handles OnEnable already reaches
    // this component.
    ComponentRegistry()->Add(this);
    fsm->OnEnable();
}

void StateKitFSM::Start()
{
    GuiTexture = get_gameObject()->get_guiTexture();
    GuiText = get_gameObject()->get_guiText();
    // The machine may have been started before this message arrives; it must not start twice.
    if (!fsm->Started)
        fsm->Start();
}

void StateKitFSM::Update()
{
    if (!fsm->Finished)
        fsm->Update();
}

void StateKitFSM::LateUpdate()
{
    // Outside the Finished test, so the shared flag is cleared each frame even by a component
    // whose machine has ended.
    FsmVariables::set_GlobalVariablesSynced(false);
    if (!fsm->Finished)
        fsm->LateUpdate();
}

void StateKitFSM::OnDisable()
{
    // Taken out before Stop, so broadcasts sent while the machine stops no longer reach it. The
    // machine can be null here when Init failed and disabled the component.
    KitListRemove(ComponentRegistry(), this);
    if (fsm != nullptr && !fsm->Finished)
        fsm->Stop();
}

void StateKitFSM::OnDestroy()
{
    KitListRemove(ComponentRegistry(), this);
    if (fsm != nullptr)
        fsm->OnDestroy();
}

void StateKitFSM::SendSystemEvent(SystemEvent which)
{
    // The event goes to the machine's current EventTarget, which need not be the machine itself.
    // Without an event for that message nothing is sent.
    if (FsmEvent* systemEvent = FsmEvent::System(which))
        fsm->Event(fsm->EventTarget, systemEvent);
}

void StateKitFSM::OnApplicationQuit()
{
    // Sent before the flag is set, so the first component to get this message handles the event
    // while get_ApplicationIsQuitting still answers false.
    SendSystemEvent(SystemEvent::ApplicationQuit);
    KitState().applicationIsQuitting = true;
}

void StateKitFSM::OnBecameVisible() { SendSystemEvent(SystemEvent::BecameVisible); }
void StateKitFSM::OnBecameInvisible() { SendSystemEvent(SystemEvent::BecameInvisible); }
void StateKitFSM::OnLevelWasLoaded(int32_t) { SendSystemEvent(SystemEvent::LevelLoaded); }

void StateKitFSM::OnControllerColliderHit(RevazErevav::ControllerColliderHit* hit)
{
    fsm->OnControllerColliderHit(hit);
}

Fsm* StateKitFSM::get_Fsm()
{
    // Each call claims the machine for this component again, so the getters built on this one
    // write to the machine as well as read it.
    fsm->owner = this;
    return fsm;
}

void StateKitFSM::SendEvent(ScriptString* eventName)
{
    fsm->Event(eventName);
}

void StateKitFSM::ChangeState(FsmEvent* fsmEvent)
{
    if (fsmEvent != nullptr)
        fsm->Event(fsmEvent);
}

void StateKitFSM::ChangeState(ScriptString* eventName)
{
    fsm->Event(eventName);
}

void StateKitFSM::BroadcastEvent(FsmEvent* fsmEvent)
{
    StateKitRegistrySnapshot components;
    // A component disabled by an earlier receiver is still in the snapshot and gets the event; one
    // that no longer passes the reference test, such as a destroyed one, is skipped.
    for (int32_t i = 0; i < components.Count(); ++i)
        if (RevazErevav::ObjectRef<StateKitFSM>(components[i]))
            components[i]->get_Fsm()->ProcessEvent(fsmEvent, nullptr);
}

void StateKitFSM::BroadcastEvent(ScriptString* eventName)
{
    if (!KitIsNullOrEmpty(eventName))
        BroadcastEvent(FsmEvent::GetFsmEvent(eventName));
}

// Searches the registry only, so a disabled component is not found. When two machines on the
// object share the name, the one registered first is returned.
StateKitFSM* StateKitFSM::FindFsmOnGameObject(RevazErevav::GameObject* gameObject, ScriptString* fsmName)
{
    RevazErevav::ObjectRef<RevazErevav::GameObject> target(gameObject);
    KitList<StateKitFSM*>* registry = ComponentRegistry();
    for (int32_t i = 0; i < registry->Count(); ++i)
    {
        StateKitFSM* component = (*registry)[i];
        if (RevazErevav::ObjectRef<RevazErevav::GameObject>(component->get_gameObject()) == target &&
            KitStringEquals(component->get_FsmName(), fsmName))
            return component;
    }
    return nullptr;
}

void StateKitFSM::SetFsmTemplate(FsmTemplate* newTemplate)
{
    fsmTemplate = newTemplate;
    fsm->owner = this;
    if (newTemplate == nullptr)
    {
        fsm->Reset(this);
        Init();
        return;
    }
    // Init lays this component's variables over the template's copy. Replacing them with the
    // template's own first keeps the old machine's values from overriding the new template.
    if (newTemplate->fsm != nullptr)
        fsm->variables = ScriptNew<FsmVariables>(newTemplate->fsm->variables);
    Init();
}

ScriptString* StateKitFSM::get_FsmName() { return fsm->name; }
void StateKitFSM::set_FsmName(ScriptString* value) { fsm->name = value; }
ScriptString* StateKitFSM::get_FsmDescription() { return fsm->description; }
void StateKitFSM::set_FsmDescription(ScriptString* value) { fsm->description = value; }
bool StateKitFSM::get_Active() { return fsm->get_Active(); }

ScriptString* StateKitFSM::get_ActiveStateName()
{
    FsmState* active = fsm->get_ActiveState();
    return active != nullptr ? active->name : KitEmptyString();
}

KitList<StateKitFSM*>* StateKitFSM::get_FsmList() { return ComponentRegistry(); }
bool StateKitFSM::get_ApplicationIsQuitting() { return KitState().applicationIsQuitting; }
bool StateKitFSM::get_DrawGizmos() { return KitState().drawGizmos; }
void StateKitFSM::set_DrawGizmos(bool value) { KitState().drawGizmos = value; }

// The level is the number of walks already running: the outer broadcast takes level 0, and one
// sent by a receiver takes level 1 with storage of its own. Beyond the reused levels each walk
// allocates a new array.
StateKitRegistrySnapshot::StateKitRegistrySnapshot()
{
    StateKitProcessState& state = KitState();
    KitList<StateKitFSM*>* registry = ComponentRegistry();
    m_Level = state.registrySnapshotDepth++;
    m_Count = registry->Count();
    bool reused = m_Level < StateKitProcessState::kReusedSnapshotLevels;
    m_Components = reused ? state.registrySnapshots[m_Level] : nullptr;
    // Stored arrays are replaced only by longer ones: with room for 8 and 5 components, the first
    // 5 slots are used, so m_Count and not the array length bounds the walk.
    if (m_Components == nullptr || m_Components->GetLength() < m_Count)
    {
        m_Components = ScriptNewArray<StateKitFSM*>(m_Count);
        if (reused)
            state.registrySnapshots[m_Level] = m_Components;
    }
    for (int32_t i = 0; i < m_Count; ++i)
        (*m_Components)[i] = (*registry)[i];
}

StateKitRegistrySnapshot::~StateKitRegistrySnapshot()
{
    // Cleared, so the copy keeps no destroyed component reachable.
    for (int32_t i = 0; i < m_Count; ++i)
        (*m_Components)[i] = nullptr;
    // Gives the level back, so snapshots must end in the reverse order of their creation, as
    // locals in nested scopes do; otherwise two live walks could share an array.
    --KitState().registrySnapshotDepth;
}

// On a reused level the record is filled anew by the next walk there, so a receiver that needs the
// sender later must copy its fields.
FsmEventData* StateKitRegistrySnapshot::CurrentSender()
{
    StateKitProcessState& state = KitState();
    FsmEventData* sender = nullptr;
    if (m_Level < StateKitProcessState::kReusedSnapshotLevels)
    {
        if (state.snapshotSenders[m_Level] == nullptr)
            state.snapshotSenders[m_Level] = ScriptNew<FsmEventData>();
        sender = state.snapshotSenders[m_Level];
    }
    else
        sender = ScriptNew<FsmEventData>();
    sender->SentByFsm = FsmExecutionStack::ExecutingFsm();
    sender->SentByState = FsmExecutionStack::ExecutingState();
    sender->SentByAction = FsmExecutionStack::ExecutingAction();
    return sender;
}

// ChangeState and BroadcastEvent are overloaded, and the casts pick the versions that take a name.
SCRIPT_MEMBERS(StateKitFSM)
{
    SCRIPT_FIELD(fsm).Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(fsmTemplate);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnApplicationQuit);
    SCRIPT_METHOD(OnBecameVisible);
    SCRIPT_METHOD(OnBecameInvisible);
    SCRIPT_METHOD(OnLevelWasLoaded);
    SCRIPT_METHOD(OnControllerColliderHit);
    SCRIPT_METHOD(get_Fsm);
    SCRIPT_METHOD(SendEvent);
    SCRIPT_METHOD(SendRemoteFsmEvent);
    builder.Method<static_cast<void (StateKitFSM::*)(ScriptString*)>(&StateKitFSM::ChangeState)>("ChangeState");
    builder.Method<static_cast<void (*)(ScriptString*)>(&StateKitFSM::BroadcastEvent)>("BroadcastEvent");
    SCRIPT_METHOD(FindFsmOnGameObject);
    SCRIPT_METHOD(SetFsmTemplate);
    SCRIPT_METHOD(get_FsmName);
    SCRIPT_METHOD(set_FsmName);
    SCRIPT_METHOD(get_FsmDescription);
    SCRIPT_METHOD(set_FsmDescription);
    SCRIPT_METHOD(get_Active);
    SCRIPT_METHOD(get_ActiveStateName);
    SCRIPT_METHOD(get_FsmVariables);
    SCRIPT_METHOD(get_UsesTemplate);
    SCRIPT_METHOD(get_FsmList);
}
}
