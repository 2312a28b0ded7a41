/*
 * Turns pointer messages into control states and clicks, both carried out by the derived
 * component. The trigger field picks which message clicks.
 */
#include "Game/Framework/RIRI/CvRIRIButtonBase.h"

using Corvane::UI::UIClickableControlState;

void CvRIRIButtonBase::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    // The click goes out before the state changes: with trigger OnRelease, InternalClick runs
    // first and NORMAL is set after it.
    if ((isPressed && trigger == RIRIButtonTrigger::OnPress) || (!isPressed && trigger == RIRIButtonTrigger::OnRelease))
        InternalClick();
    SetControlState(isPressed ? UIClickableControlState::ACTIVE : UIClickableControlState::NORMAL);
}

void CvRIRIButtonBase::OnHover(bool isHovering)
{
    // Hover has no enabled check, so the state is passed on for a disabled component too.
    SetControlState(isHovering ? UIClickableControlState::OVER : UIClickableControlState::NORMAL);
}

void CvRIRIButtonBase::OnClick()
{
    if (get_enabled() && trigger == RIRIButtonTrigger::OnClick)
        InternalClick();
}

void CvRIRIButtonBase::OnDoubleClick()
{
    if (get_enabled() && trigger == RIRIButtonTrigger::OnDoubleClick)
        InternalClick();
}

SCRIPT_MEMBERS(CvRIRIButtonBase)
{
    builder.Abstract();
    SCRIPT_FIELD(trigger);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
}
