/*
 * Makes one RIRIBtn adapter on first need and routes the button getter, state changes and clicks
 * through it. Made() has to be the way in, since m_button stays null until it has run.
 */
#include "Game/Framework/RIRI/CvRIRIBtn.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/RIRI/RIRITxt.h"
#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"

using Corvane::UI::UIClickableControlState;

// The label is the assigned m_label, else a text component among the children, else a new RIRITxt
// around a child UILabel. With none of these the adapter gets a null label, which RIRIBtn checks
// for.
RIRIBtn* CvRIRIBtn::Made()
{
    if (m_button != nullptr)
        return m_button;
    Corvane::UI::UIText* label = m_label;
    if (label == nullptr)
        label = FrameworkInterfaceOf<Corvane::UI::UIText>(
            CvUtils::GetComponentInChildren(Component::get_transform(), ScriptClassOf<Corvane::UI::UIText>()));
    if (label == nullptr)
        if (UILabel* toolkitLabel = Component::GetComponentInChildren<UILabel>(); RevazErevav::Object::op_Implicit(toolkitLabel))
            label = ScriptNew<Corvane::UI::RIRI::RIRITxt>(toolkitLabel);
    m_button = ScriptNew<RIRIBtn>(get_gameObject()->GetComponent<UIButton>(), label);
    return m_button;
}

Corvane::UI::UIBtn* CvRIRIBtn::get_button()
{
    return Made();
}

void CvRIRIBtn::SetControlState(UIClickableControlState state)
{
    Made()->controlState = state;
}

void CvRIRIBtn::InternalClick()
{
    Made()->InternalClick();
}

SCRIPT_MEMBERS(CvRIRIBtn)
{
    SCRIPT_FIELD(m_label);
    SCRIPT_FIELD(m_button).NotSerialized();
}
