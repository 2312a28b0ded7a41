// Actions that steer machines without transitions: switch a machine to a state named at run time,
// go back to the previous state, test or switch on another machine's state, enable or disable a
// machine's component, stop the own machine, run a template as a sub machine of the state, wait;
// and three small ones (store the owner, show the state label, a comment).
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateActions/StateControl/OtherMachineCache.h"
#include "Kits/StateKit/FsmTemplateControl.h"

namespace StateWorks::StateKit::Actions
{
// With fsmName None the own machine is the target, whatever gameObject names.
class GoToStateByName : public FsmStateAction
{
    STATE_ACTION_CLASS(GoToStateByName)
public:
    FsmOwnerDefault* gameObject;
    FsmString* fsmName;
    FsmString* stateName;
    FsmEvent* stateFoundEvent;
    FsmEvent* stateNotFoundEvent;

    void Reset() override;
    void OnEnter() override;

private:
    void DoGoToStateByName();
};

class GotoPreviousState : public FsmStateAction
{
    STATE_ACTION_CLASS(GotoPreviousState)
public:
    void OnEnter() override;
};

class GetPreviousStateName : public FsmStateAction
{
    STATE_ACTION_CLASS(GetPreviousStateName)
public:
    FsmString* storeName;

    void Reset() override { storeName = nullptr; }
    void OnEnter() override;
};

// The machine found for an object is kept until another object is given.
class FsmStateSwitch : public FsmStateAction
{
    STATE_ACTION_CLASS(FsmStateSwitch)
public:
    FsmGameObject* gameObject;
    FsmString* fsmName;
    ScriptArrayOf<FsmString*>* compareTo;
    ScriptArrayOf<FsmEvent*>* sendEvent;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoFsmStateSwitch(); }

private:
    void DoFsmStateSwitch();

    OtherMachineCache m_Machine;
};

class FsmStateTest : public FsmStateAction
{
    STATE_ACTION_CLASS(FsmStateTest)
public:
    FsmGameObject* gameObject;
    FsmString* fsmName;
    FsmString* stateName;
    FsmEvent* trueEvent;
    FsmEvent* falseEvent;
    FsmBool* storeResult;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoFsmStateTest(); }

private:
    void DoFsmStateTest();

    OtherMachineCache m_Machine;
};

// Sets a machine component's enabled flag; on leaving the state, the opposite when asked.
class EnableFSM : public FsmStateAction
{
    STATE_ACTION_CLASS(EnableFSM)
public:
    FsmOwnerDefault* gameObject;
    FsmString* fsmName;
    FsmBool* enable;
    FsmBool* resetOnExit;

    void Reset() override;
    void OnEnter() override;
    void OnExit() override;

private:
    void DoEnableFSM();

    RevazErevav::ObjectRef<StateKitFSM> m_FsmComponent;
};

// Stops the own machine; the action itself never finishes.
class FinishFSM : public FsmStateAction
{
    STATE_ACTION_CLASS(FinishFSM)
public:
    void OnEnter() override;
};

// A copy of a template machine run inside the state: made once, enabled and started on each entry
// with the overrides' current values, updated with the state, stopped when the state is left.
class RunFSM : public FsmStateAction
{
    STATE_ACTION_CLASS(RunFSM)
public:
    FsmTemplateControl* fsmTemplateControl;
    FsmInt* storeID;
    FsmEvent* finishEvent;

    void Reset() override;
    void Awake() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    bool Event(FsmEvent* fsmEvent) override;
    void DoCollisionEnter(RevazErevav::Collision* collision) override;
    void DoCollisionStay(RevazErevav::Collision* collision) override;
    void DoCollisionExit(RevazErevav::Collision* collision) override;
    void DoTriggerEnter(RevazErevav::Collider* other) override;
    void DoTriggerStay(RevazErevav::Collider* other) override;
    void DoTriggerExit(RevazErevav::Collider* other) override;
    void DoControllerColliderHit(RevazErevav::ControllerColliderHit* hit) override;
    void OnGUI() override;
    void OnExit() override;

    Fsm* get_RunFsm() const { return m_RunFsm; }

private:
    // Sends finishEvent and finishes once the sub machine is missing or finished.
    void CheckIfFinished();

    Fsm* m_RunFsm;
};

// Spans at least one frame: the first update counts the first frame's time.
class Wait : public FsmStateAction
{
    STATE_ACTION_CLASS(Wait)
public:
    FsmFloat* time;
    FsmEvent* finishEvent;
    bool realTime;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    float m_StartTime;
    float m_Timer;
};

class GetOwner : public FsmStateAction
{
    STATE_ACTION_CLASS(GetOwner)
public:
    FsmGameObject* storeGameObject;

    void Reset() override { storeGameObject = nullptr; }
    void OnEnter() override;
};

// For authors only.
class Comment : public FsmStateAction
{
    STATE_ACTION_CLASS(Comment)
public:
    ScriptString* comment;

    void Reset() override { comment = KitEmptyString(); }
    void OnEnter() override { Finish(); }
};

class DrawStateLabel : public FsmStateAction
{
    STATE_ACTION_CLASS(DrawStateLabel)
public:
    FsmBool* showLabel;

    void Reset() override { showLabel = FsmBool::op_Implicit(true); }
    void OnEnter() override;
};
}
