/*
 * Turns a progress fraction into a sprite's fill amount and registers the bar's fields.
 */
#include "Game/Framework/RIRI/RIRIRadialBar.h"

#include <algorithm>

void RIRIRadialBar::set_pctFull(float value)
{
    m_trueValue = std::clamp(value, 0.0f, 1.0f);
    // With empty 0.25 and full 0.75, a fraction of 0.5 fills 0.25 + 0.5 * 0.5 = 0.5.
    m_progBar->set_fillAmount(m_emptyValue + m_trueValue * (m_fullValue - m_emptyValue));
}

SCRIPT_MEMBERS(RIRIRadialBar)
{
    Corvane::UI::DeclareProgBarContracts(builder);
    SCRIPT_FIELD(m_barParent).Private();
    SCRIPT_FIELD(m_progBar).Private();
    SCRIPT_FIELD(m_emptyValue).Private();
    SCRIPT_FIELD(m_fullValue).Private();
    SCRIPT_FIELD(m_trueValue).Private();
}
