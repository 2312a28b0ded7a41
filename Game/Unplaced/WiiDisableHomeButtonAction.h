// Only finishes on the phone.
#pragma once

#include "Kits/StateKit/FsmStateAction.h"

namespace Corvane::Speck
{
class WiiDisableHomeButtonAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(WiiDisableHomeButtonAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "WiiDisableHomeButtonAction")
public:
    void Reset() override;
    // Finishes at once, whatever m_disableHomeButton says, so the state machine is not kept
    // waiting by an action that has nothing to do here.
    void OnEnter() override { Finish(); }

    ScriptString* m_description;
    bool m_disableHomeButton;
};
}
