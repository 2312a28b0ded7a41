/*
 * Binds an action to the state that runs it and carries its end back to that state. Init sets the
 * links to state, machine and game object; Finish uses the state link to leave the active list,
 * and the log methods use the machine link, writing nothing without it.
 */
#include "Kits/StateKit/FsmStateAction.h"

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
FsmStateAction::FsmStateAction() : enabled(true), isOpen(true) {}

void FsmStateAction::Init(FsmState* state)
{
    fsmState = state;
    fsm = state->get_Fsm();
    owner = fsm != nullptr ? fsm->get_GameObject() : nullptr;
}

void FsmStateAction::Finish()
{
    active = false;
    finished = true;
    // An action not yet bound by Init has no state to leave, so only its flags change.
    if (fsmState != nullptr)
        fsmState->FinishAction(this);
}

// Unlike Finish, this leaves the action in its state's active list, so the state goes on counting
// it as running. Passing false does not set active again.
void FsmStateAction::set_Finished(bool value)
{
    if (value)
        active = false;
    finished = value;
}

void FsmStateAction::Log(ScriptString* text)
{
    if (KitState().loggingEnabled && fsm != nullptr)
        fsm->get_MyLog()->LogAction(FsmLogType::Info, text);
}

void FsmStateAction::LogWarning(ScriptString* text)
{
    if (KitState().loggingEnabled && fsm != nullptr)
        fsm->get_MyLog()->LogAction(FsmLogType::Warning, text);
}

void FsmStateAction::LogError(ScriptString* text)
{
    if (KitState().loggingEnabled && fsm != nullptr)
        fsm->get_MyLog()->LogAction(FsmLogType::Error, text);
}

SCRIPT_MEMBERS(FsmStateAction)
{
    // Tools make actions through the runtime: their defaults and their own checks.
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(ErrorCheck);
    SCRIPT_METHOD(Finish);
    SCRIPT_METHOD(Log);
    SCRIPT_METHOD(LogWarning);
    SCRIPT_METHOD(LogError);
    SCRIPT_METHOD(get_Name);
    SCRIPT_METHOD(set_Name);
    SCRIPT_METHOD(get_Enabled);
    SCRIPT_METHOD(set_Enabled);
    SCRIPT_METHOD(get_IsOpen);
    SCRIPT_METHOD(set_IsOpen);
    SCRIPT_METHOD(get_Active);
    SCRIPT_METHOD(get_Finished);
    SCRIPT_METHOD(set_Finished);
    SCRIPT_METHOD(get_Entered);
    SCRIPT_METHOD(set_Entered);
    SCRIPT_METHOD(get_Fsm);
    SCRIPT_METHOD(get_State);
    SCRIPT_METHOD(get_Owner);
}
}

namespace StateWorks::StateKit::Actions
{
SCRIPT_MEMBERS(MissingAction)
{
    SCRIPT_FIELD(actionName);
}
}
