/*
 * Lists the view's four references by name for the script runtime.
 */
#include "Game/FrontEnd/OptionView.h"

SCRIPT_MEMBERS(Corvane::Speck::OptionView)
{
    SCRIPT_FIELD(m_creditsButton);
    SCRIPT_FIELD(m_gameCenterButton);
    SCRIPT_FIELD(m_toggleTouchControlsButton);
    SCRIPT_FIELD(m_TouchControlLabel);
}
