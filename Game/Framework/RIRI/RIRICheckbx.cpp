/*
 * Drives a toolkit toggle as a checkbox: Click only sends the press and release to the toggle's
 * object, while InternalClick is the step that notifies the subscribers.
 */
#include "Game/Framework/RIRI/RIRICheckbx.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/RIRI/AdapterSupport.h"

using Corvane::UI::UIClickableControlState;

void RIRICheckbx::Click()
{
    PressAndRelease(m_checkbox);
}

bool RIRICheckbx::get_controlEnabled()
{
    return Framework::Required(m_checkbox)->get_enabled();
}

void RIRICheckbx::set_controlEnabled(bool value)
{
    Framework::Required(m_checkbox)->set_enabled(value);
}

void RIRICheckbx::InternalClick()
{
    // The checkbox holds a single callback list, so the last argument is null.
    RaiseClicks(m_checkbox, GotClicked, nullptr);
}

SCRIPT_MEMBERS(RIRICheckbx)
{
    builder.Interface<Corvane::UI::UICheckbx>();
    builder.Interface<Corvane::UI::UIClickable>();
    builder.Interface<Corvane::UI::UIHidable>();
    SCRIPT_FIELD(m_checkbox).Private();
}
