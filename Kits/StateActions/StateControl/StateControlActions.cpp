/*
 * Carries out the state control actions, which do their work on entry and finish there, or stay
 * active while the state runs: the two state tests with everyFrame, the wait and the sub machine.
 * Results leave an action as events sent to its own machine or as values written to store
 * parameters. The state tests keep the other machine in a cache between updates. RunFSM shares one
 * sub machine among its methods: Awake makes it, OnEnter starts it, the update, event and physics
 * methods drive it, and OnExit stops it, so each of them also copes with none having been made.
 */
#include "Kits/StateActions/StateControl/StateControlActions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Kits/StateKit/ActionHelpers.h"
#include "Kits/StateKit/FsmTemplate.h"
#include "Kits/StateKit/FsmTime.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Time.h"

namespace StateWorks::StateKit::Actions
{
void GoToStateByName::Reset()
{
    gameObject = nullptr;
    fsmName = NoneParameter<FsmString>();
    stateName = nullptr;
    stateFoundEvent = nullptr;
    stateNotFoundEvent = nullptr;
}

void GoToStateByName::OnEnter()
{
    DoGoToStateByName();
    Finish();
}

void GoToStateByName::DoGoToStateByName()
{
    RevazErevav::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    // The object is checked before the target machine is chosen, so a missing object sends
    // stateNotFoundEvent even when fsmName is None and the own machine would be searched.
    if (!RevazErevav::Object::op_Implicit(go))
    {
        SendToOwnMachine(this, stateNotFoundEvent);
        return;
    }
    // The own machine stays the target when fsmName is null or None, and also when the look-up
    // gives no component.
    Fsm* target = get_Fsm();
    if (fsmName != nullptr && !fsmName->get_IsNone())
        if (StateKitFSM* component = ActionHelpers::GetGameObjectFsm(go, fsmName->value))
            target = component->get_Fsm();
    ScriptString* wanted = ReadValue(stateName);
    // The first state of the name wins. The return after the switch keeps stateNotFoundEvent from
    // being sent as well; empty entries in the list are skipped.
    for (FsmState* state : *target->states)
        if (state != nullptr && KitStringEquals(state->name, wanted))
        {
            // Switching the own machine leaves this state first: the event reaches the new one.
            target->SwitchState(state);
            SendToOwnMachine(this, stateFoundEvent);
            return;
        }
    SendToOwnMachine(this, stateNotFoundEvent);
}

void GotoPreviousState::OnEnter()
{
    // Without a previous state nothing is switched or logged, and the action only finishes.
    if (FsmState* previous = get_Fsm()->previousActiveState)
    {
        Log(KitString("Goto Previous State: " + KitText(previous->name)));
        get_Fsm()->GotoPreviousState();
    }
    Finish();
}

void GetPreviousStateName::OnEnter()
{
    FsmState* previous = get_Fsm()->previousActiveState;
    // With no previous state a null text is written, so the variable does not go on holding a name
    // from an earlier visit.
    WriteValue(storeName, previous != nullptr ? previous->name : nullptr);
    Finish();
}

void FsmStateSwitch::Reset()
{
    gameObject = nullptr;
    fsmName = nullptr;
    compareTo = ScriptNewArray<FsmString*>(1);
    sendEvent = ScriptNewArray<FsmEvent*>(1);
    everyFrame = false;
}

void FsmStateSwitch::OnEnter()
{
    DoFsmStateSwitch();
    if (!everyFrame)
        Finish();
}

void FsmStateSwitch::DoFsmStateSwitch()
{
    RevazErevav::GameObject* go = ReadValue(gameObject).Get();
    // A missing object is no error: no event is sent, and with everyFrame the next update tries
    // again.
    if (!RevazErevav::Object::op_Implicit(go))
        return;
    StateKitFSM* component = m_Machine.Find(go, ReadValue(fsmName));
    if (component == nullptr)
        return;
    ScriptString* activeName = component->get_ActiveStateName();
    // Only the first match counts. With compareTo "Idle", "Run", "Run" and two events, an active
    // "Run" stops at index 1 and sends the second event; with one event it still stops there and
    // sends nothing. Under everyFrame the event is sent again on each update that finds a match.
    for (int32_t i = 0; i < KitArrayLength(compareTo); ++i)
        if (KitStringEquals(activeName, ReadValue((*compareTo)[i])))
        {
            // The lists are parallel; a state name without an event sends nothing.
            if (i < KitArrayLength(sendEvent))
                SendToOwnMachine(this, (*sendEvent)[i]);
            return;
        }
}

void FsmStateTest::Reset()
{
    gameObject = nullptr;
    fsmName = nullptr;
    stateName = nullptr;
    trueEvent = nullptr;
    falseEvent = nullptr;
    storeResult = nullptr;
    everyFrame = false;
}

void FsmStateTest::OnEnter()
{
    DoFsmStateTest();
    if (!everyFrame)
        Finish();
}

void FsmStateTest::DoFsmStateTest()
{
    RevazErevav::GameObject* go = ReadValue(gameObject).Get();
    if (!RevazErevav::Object::op_Implicit(go))
        return;
    StateKitFSM* component = m_Machine.Find(go, ReadValue(fsmName));
    // Without an object or a machine neither event is sent and storeResult keeps its value, so
    // "not in the state" and "no machine" can be told apart.
    if (component == nullptr)
        return;
    const bool inState = KitStringEquals(component->get_ActiveStateName(), ReadValue(stateName));
    SendToOwnMachine(this, inState ? trueEvent : falseEvent);
    WriteValue(storeResult, inState);
}

void EnableFSM::Reset()
{
    gameObject = nullptr;
    fsmName = FsmString::op_Implicit(KitEmptyString());
    enable = FsmBool::op_Implicit(true);
    resetOnExit = FsmBool::op_Implicit(true);
}

void EnableFSM::OnEnter()
{
    DoEnableFSM();
    Finish();
}

void EnableFSM::DoEnableFSM()
{
    RevazErevav::GameObject* go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!RevazErevav::Object::op_Implicit(go))
        return;
    ScriptString* wanted = ReadValue(fsmName);
    // The name decides the way of the search: without one GetComponent picks the component, with
    // one the machines on the object are compared in order and the first match ends the loop.
    if (KitIsNullOrEmpty(wanted))
        m_FsmComponent = go->GetComponent<StateKitFSM>();
    else
        // A name no component carries keeps the component of an earlier use.
        for (StateKitFSM* component : *go->GetComponents<StateKitFSM>())
            if (KitStringEquals(component->get_FsmName(), wanted))
            {
                m_FsmComponent = component;
                break;
            }
    // Reached with an empty reference when no component was found now or on an earlier entry, or
    // when the one kept has been destroyed.
    if (!m_FsmComponent)
    {
        LogError(KitString("Missing FsmComponent!"));
        return;
    }
    m_FsmComponent->set_enabled(ReadValue(enable));
}

void EnableFSM::OnExit()
{
    // What is set is the opposite of `enable` as it reads now, not the flag the component had
    // before entry. With enable true the machine is switched off on exit even if it was already
    // running when the state began.
    if (m_FsmComponent && ReadValue(resetOnExit))
        m_FsmComponent->set_enabled(!ReadValue(enable));
}

void FinishFSM::OnEnter()
{
    get_Fsm()->Stop();
}

void RunFSM::Reset()
{
    fsmTemplateControl = ScriptNew<FsmTemplateControl>();
    storeID = nullptr;
    finishEvent = nullptr;
    m_RunFsm = nullptr;
}

void RunFSM::Awake()
{
    // The player is always playing: the sub machine is made with the state's actions.
    if (fsmTemplateControl == nullptr || !fsmTemplateControl->fsmTemplate)
        return;
    // A damaged template without its machine would raise here and stop the host's loading
    // half-way: it is reported, and the action runs as one without a template.
    if (fsmTemplateControl->fsmTemplate->fsm == nullptr)
    {
        RevazErevav::Debug::LogError(KitString("RunFSM: the template " +
                                               KitText(fsmTemplateControl->fsmTemplate->get_name()) +
                                               " holds no state machine"));
        return;
    }
    // Making the sub machine runs the Awake of its own actions: a template that runs itself,
    // directly or through others, would make sub machines until the stack ran out. The templates
    // being made now are kept by instance id (main thread only), and one of them is not made again.
    static std::vector<int32_t> s_TemplatesBeingMade;
    // The id stands for the template asset, so two actions that share one template are recognised
    // as the same. If template 7 runs 9 and 9 runs 7, the list holds 7 and 9 when 7 is met again,
    // and that inner action is left without a sub machine.
    const int32_t templateID = fsmTemplateControl->fsmTemplate->GetInstanceID();
    if (std::find(s_TemplatesBeingMade.begin(), s_TemplatesBeingMade.end(), templateID) != s_TemplatesBeingMade.end())
    {
        RevazErevav::Debug::LogError(KitString("RunFSM: the template " +
                                               KitText(fsmTemplateControl->fsmTemplate->get_name()) +
                                               " runs itself and is not run again inside itself"));
        return;
    }
    s_TemplatesBeingMade.push_back(templateID);
    // The destructor takes the id off when Awake is left, also when CreateSubFsm throws; an id
    // left behind would make later uses of the template look like a recursion. Nested calls end in
    // reverse order, so the last entry is the one this call pushed.
    struct Made
    {
        ~Made() { s_TemplatesBeingMade.pop_back(); }
    } made;
    m_RunFsm = get_Fsm()->CreateSubFsm(fsmTemplateControl);
}

void RunFSM::OnEnter()
{
    // No template, a damaged one or a refused recursion ends here: the action finishes without
    // sending finishEvent.
    if (m_RunFsm == nullptr)
    {
        Finish();
        return;
    }
    // The overrides are refreshed and applied before the sub machine is enabled and started, so
    // that its first actions already work with this entry's values.
    fsmTemplateControl->UpdateValues();
    fsmTemplateControl->ApplyOverrides(m_RunFsm);
    m_RunFsm->OnEnable();
    // Enabling may leave the machine started from an earlier visit; it is then not started a
    // second time.
    if (!m_RunFsm->Started)
        m_RunFsm->Start();
    WriteValue(storeID, fsmTemplateControl->get_ID());
    // A sub machine may run to its end within Start, so the check is made here too and does not
    // wait for the first update.
    CheckIfFinished();
}

void RunFSM::OnUpdate()
{
    if (m_RunFsm != nullptr)
        m_RunFsm->Update();
    CheckIfFinished();
}

void RunFSM::OnFixedUpdate()
{
    if (m_RunFsm != nullptr)
        m_RunFsm->FixedUpdate();
    CheckIfFinished();
}

void RunFSM::OnLateUpdate()
{
    if (m_RunFsm != nullptr)
        m_RunFsm->LateUpdate();
    CheckIfFinished();
}

void RunFSM::CheckIfFinished()
{
    // Both conditions are needed: a sub machine that is still running returns here, while a
    // missing one counts as finished.
    if (m_RunFsm != nullptr && !m_RunFsm->Finished)
        return;
    SendToOwnMachine(this, finishEvent);
    Finish();
}

bool RunFSM::Event(FsmEvent* fsmEvent)
{
    // Only global and system events reach the sub machine.
    if (m_RunFsm != nullptr && fsmEvent != nullptr && (fsmEvent->isGlobal || fsmEvent->isSystemEvent))
        m_RunFsm->Event(fsmEvent);
    // The result is false whatever the sub machine did with the event; its own answer is not
    // passed on.
    return false;
}

void RunFSM::DoCollisionEnter(RevazErevav::Collision* collision)
{
    // This and the other collision and trigger methods ask the sub machine first whether it
    // handles the message, and drop it otherwise.
    if (m_RunFsm != nullptr && m_RunFsm->get_HandleCollisionEnter())
        m_RunFsm->OnCollisionEnter(collision);
}

void RunFSM::DoCollisionStay(RevazErevav::Collision* collision)
{
    if (m_RunFsm != nullptr && m_RunFsm->get_HandleCollisionStay())
        m_RunFsm->OnCollisionStay(collision);
}

void RunFSM::DoCollisionExit(RevazErevav::Collision* collision)
{
    if (m_RunFsm != nullptr && m_RunFsm->get_HandleCollisionExit())
        m_RunFsm->OnCollisionExit(collision);
}

void RunFSM::DoTriggerEnter(RevazErevav::Collider* other)
{
    if (m_RunFsm != nullptr && m_RunFsm->get_HandleTriggerEnter())
        m_RunFsm->OnTriggerEnter(other);
}

void RunFSM::DoTriggerStay(RevazErevav::Collider* other)
{
    if (m_RunFsm != nullptr && m_RunFsm->get_HandleTriggerStay())
        m_RunFsm->OnTriggerStay(other);
}

void RunFSM::DoTriggerExit(RevazErevav::Collider* other)
{
    if (m_RunFsm != nullptr && m_RunFsm->get_HandleTriggerExit())
        m_RunFsm->OnTriggerExit(other);
}

void RunFSM::DoControllerColliderHit(RevazErevav::ControllerColliderHit* hit)
{
    // Unlike the messages above, a controller hit is passed on without asking for a handler flag.
    if (m_RunFsm != nullptr)
        m_RunFsm->OnControllerColliderHit(hit);
}

void RunFSM::OnGUI()
{
    if (m_RunFsm != nullptr && m_RunFsm->get_HandleOnGUI())
        m_RunFsm->OnGUI();
}

void RunFSM::OnExit()
{
    // The sub machine keeps its state for the next visit unless it restarts on enable.
    if (m_RunFsm != nullptr)
        m_RunFsm->Stop();
}

void Wait::Reset()
{
    time = FsmFloat::op_Implicit(1.0f);
    finishEvent = nullptr;
    realTime = false;
}

void Wait::OnEnter()
{
    // A NaN time would never be reached and hold the state for good: it ends as one of none.
    if (const float seconds = ReadValue(time); seconds <= 0.0f || std::isnan(seconds))
    {
        SendToOwnMachine(this, finishEvent);
        Finish();
        return;
    }
    // Both clocks are prepared whichever one is used: the start time serves realTime, the timer at
    // zero serves the sum of frame times.
    m_StartTime = FsmTime::RealtimeSinceStartup();
    m_Timer = 0.0f;
}

void Wait::OnUpdate()
{
    // Real time is measured afresh from the start, while game time adds up frame by frame. With a
    // time of 1 and frames of 0.4 the timer reads 0.4, 0.8 and 1.2, so the wait ends on the third
    // update, 0.2 late.
    m_Timer = realTime ? FsmTime::RealtimeSinceStartup() - m_StartTime : m_Timer + RevazErevav::Time::get_deltaTime();
    // The time is read on each update, so changing its variable during the wait moves the end.
    if (m_Timer >= ReadValue(time))
    {
        Finish();
        SendToOwnMachine(this, finishEvent);
    }
}

void GetOwner::OnEnter()
{
    WriteValue(storeGameObject, get_Owner());
    Finish();
}

void DrawStateLabel::OnEnter()
{
    // The flag belongs to the machine, not to this state: nothing here sets it back on exit.
    get_Fsm()->showStateLabel = ReadValue(showLabel);
    Finish();
}

// The member lists name the public fields of each action. Working fields such as m_Machine,
// m_FsmComponent, m_RunFsm and m_Timer are kept out of them; a new public field needs its line
// here to be listed.
SCRIPT_MEMBERS(GoToStateByName)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(stateName);
    SCRIPT_FIELD(stateFoundEvent);
    SCRIPT_FIELD(stateNotFoundEvent);
}

SCRIPT_MEMBERS(GotoPreviousState) {}

SCRIPT_MEMBERS(GetPreviousStateName)
{
    SCRIPT_FIELD(storeName);
}

SCRIPT_MEMBERS(FsmStateSwitch)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(compareTo);
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(FsmStateTest)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(stateName);
    SCRIPT_FIELD(trueEvent);
    SCRIPT_FIELD(falseEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(EnableFSM)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(enable);
    SCRIPT_FIELD(resetOnExit);
}

SCRIPT_MEMBERS(FinishFSM) {}

SCRIPT_MEMBERS(RunFSM)
{
    SCRIPT_FIELD(fsmTemplateControl);
    SCRIPT_FIELD(storeID);
    SCRIPT_FIELD(finishEvent);
}

SCRIPT_MEMBERS(Wait)
{
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(realTime);
}

SCRIPT_MEMBERS(GetOwner)
{
    SCRIPT_FIELD(storeGameObject);
}

SCRIPT_MEMBERS(Comment)
{
    SCRIPT_FIELD(comment);
}

SCRIPT_MEMBERS(DrawStateLabel)
{
    SCRIPT_FIELD(showLabel);
}
}
