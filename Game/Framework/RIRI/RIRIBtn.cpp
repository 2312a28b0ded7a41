/*
 * Adapts a toolkit button and an optional label to the button contract. Colours come from the
 * object's UIButtonColor and bounds from its collider, while a click count lets Click() tell
 * whether its own messages already clicked.
 */
#include "Game/Framework/RIRI/RIRIBtn.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/RIRI/AdapterSupport.h"
#include "ScriptEngine/PhysicsTypes.h"

using Corvane::UI::UIClickableControlState;

UIButtonColor* RIRIBtn::ButtonColor()
{
    return Framework::Required(m_button->get_gameObject()->GetComponent<UIButtonColor>());
}

RevazErevav::Bounds RIRIBtn::get_bounds()
{
    RevazErevav::Collider* collider = CvUtils::GetComponent<RevazErevav::Collider>(m_button->get_gameObject());
    // An object without a live collider gives default bounds.
    return Framework::IsAlive(collider) ? collider->get_bounds() : RevazErevav::Bounds{};
}

void RIRIBtn::set_controlEnabled(bool value)
{
    // The old enabled flag is tested here, so the button itself is switched last. Enabling an
    // enabled button keeps its state, such as OVER; disabling sets DISABLED and the label colour
    // each time.
    if (value && !m_button->get_isEnabled())
    {
        controlState = UIClickableControlState::NORMAL;
        if (m_label != nullptr)
            m_label->set_tintColor(ButtonColor()->get_defaultColor());
    }
    else if (!value)
    {
        controlState = UIClickableControlState::DISABLED;
        if (m_label != nullptr)
            m_label->set_tintColor(ButtonColor()->disabledColor);
    }
    m_button->set_isEnabled(value);
}

void RIRIBtn::set_text(ScriptString* value)
{
    if (m_label != nullptr)
        m_label->set_text(value);
}

RevazErevav::Color RIRIBtn::get_tintColor()
{
    return ButtonColor()->get_defaultColor();
}

void RIRIBtn::set_tintColor(RevazErevav::Color value)
{
    ButtonColor()->set_defaultColor(value);
}

void RIRIBtn::Click()
{
    // A component on the object that clicks on press or release clicks through the messages;
    // the click of this call then is that one.
    const int32_t clicksBefore = m_clickCount;
    PressAndRelease(m_button);
    // If the count was 4 and the messages made it 5, the click has happened; if it is still 4,
    // InternalClick raises it here.
    if (m_clickCount == clicksBefore)
        InternalClick();
}

void RIRIBtn::InternalClick()
{
    // Each click has to be counted, whichever path led here, or Click() would raise a second one.
    ++m_clickCount;
    RaiseClicks(m_button, GotClicked, &Clicked);
}

SCRIPT_MEMBERS(RIRIBtn)
{
    Corvane::UI::DeclareButtonContracts(builder);
    SCRIPT_FIELD(m_button).Private();
}
