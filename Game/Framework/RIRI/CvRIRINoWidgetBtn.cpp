/*
 * Makes one ColliderBtn over the object's collider on first need, then sends state changes and
 * clicks to it.
 */
#include "Game/Framework/RIRI/CvRIRINoWidgetBtn.h"

#include "Game/Framework/CvUtils.h"
#include "ScriptEngine/PhysicsTypes.h"

using Corvane::UI::UIClickableControlState;

ColliderBtn* CvRIRINoWidgetBtn::Made()
{
    // Kept after the first call, because registered callbacks and controlState live on the adapter
    // and a new one would start without them.
    if (m_button == nullptr)
        m_button = ScriptNew<ColliderBtn>(CvUtils::GetComponent<RevazErevav::Collider>(get_gameObject()));
    return m_button;
}

Corvane::UI::UIBtn* CvRIRINoWidgetBtn::get_button()
{
    return Made();
}

void CvRIRINoWidgetBtn::SetControlState(UIClickableControlState state)
{
    Made()->controlState = state;
}

void CvRIRINoWidgetBtn::InternalClick()
{
    Made()->InternalClick();
}

SCRIPT_MEMBERS(CvRIRINoWidgetBtn)
{
    SCRIPT_FIELD(m_button).NotSerialized();
}
