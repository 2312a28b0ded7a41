// The demo's own state-machine actions: DemoLogAction writes its text to the console, and
// MachineStateLog writes "<machine>: <state>" when its state is entered, so a run shows what its
// machines do (their own logs are off in play); DemoQuitAction ends the program when its state
// is entered, so a run can last until something that takes real time (a sound) is over.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

class DemoLogAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(DemoLogAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "", "DemoLogAction")
public:
    StateWorks::StateKit::FsmString* text;

    void Reset() override { text = StateWorks::StateKit::FsmString::op_Implicit(StateWorks::StateKit::KitEmptyString()); }
    void OnEnter() override;
};

class MachineStateLog : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(MachineStateLog, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "", "MachineStateLog")
public:
    void OnEnter() override;
};

class DemoQuitAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(DemoQuitAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "", "DemoQuitAction")
public:
    void OnEnter() override;
};
