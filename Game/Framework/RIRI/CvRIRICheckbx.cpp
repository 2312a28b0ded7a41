/*
 * Filters press, click and double-click messages by the trigger field and passes the matching one
 * to a checkbox adapter, made once over the object's UIToggle and then reused.
 */
#include "Game/Framework/RIRI/CvRIRICheckbx.h"

#include "Kits/InterfaceToolkit/Controls/UIToggle.h"

RIRICheckbx* CvRIRICheckbx::Made()
{
    if (m_checkbox == nullptr)
        m_checkbox = ScriptNew<RIRICheckbx>(get_gameObject()->GetComponent<UIToggle>());
    return m_checkbox;
}

void CvRIRICheckbx::OnPress(bool isPressed)
{
    // With trigger OnRelease, OnPress(true) does nothing and OnPress(false) clicks; the other two
    // handlers then ignore their messages.
    if (get_enabled() && ((isPressed && trigger == RIRIButtonTrigger::OnPress) ||
                          (!isPressed && trigger == RIRIButtonTrigger::OnRelease)))
        Made()->InternalClick();
}

void CvRIRICheckbx::OnClick()
{
    if (get_enabled() && trigger == RIRIButtonTrigger::OnClick)
        Made()->InternalClick();
}

void CvRIRICheckbx::OnDoubleClick()
{
    if (get_enabled() && trigger == RIRIButtonTrigger::OnDoubleClick)
        Made()->InternalClick();
}

SCRIPT_MEMBERS(CvRIRICheckbx)
{
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(m_checkbox).NotSerialized();
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
}
