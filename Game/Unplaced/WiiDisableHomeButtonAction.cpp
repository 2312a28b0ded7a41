/*
 * Fills in a state action's default values: an explanatory text and an unset switch. Entering the
 * action reads neither of them.
 */
#include "Game/Unplaced/WiiDisableHomeButtonAction.h"

#include "Game/Framework/FrameworkText.h"

namespace Corvane::Speck
{
void WiiDisableHomeButtonAction::Reset()
{
    m_description = Framework::Text("Unchecked, will allow the Home button on the Wii U. Checked, will disable it.");
    m_disableHomeButton = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::WiiDisableHomeButtonAction)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_disableHomeButton);
}
