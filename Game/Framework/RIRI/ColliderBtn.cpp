/*
 * Raises a collider button's clicks through the shared helper, passing it the collider and both
 * callback lists.
 */
#include "Game/Framework/RIRI/ColliderBtn.h"

#include "Game/Framework/RIRI/AdapterSupport.h"

using Corvane::UI::UIClickableControlState;

void ColliderBtn::InternalClick()
{
    RaiseClicks(m_button, GotClicked, &Clicked);
}

SCRIPT_MEMBERS(ColliderBtn)
{
    Corvane::UI::DeclareButtonContracts(builder);
    SCRIPT_FIELD(m_button).Private();
}
