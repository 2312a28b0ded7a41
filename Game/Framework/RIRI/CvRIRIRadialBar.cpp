/*
 * Builds the radial bar adapter on first request; the sprite and the empty and full values are
 * passed then, so later field changes do not rebuild it.
 */
#include "Game/Framework/RIRI/CvRIRIRadialBar.h"

Corvane::UI::UIProgBar* CvRIRIRadialBar::get_progBar()
{
    if (m_progBar == nullptr)
        m_progBar = ScriptNew<RIRIRadialBar>(Component::get_transform(), m_radialBarSprite, m_emptyValue, m_fullValue);
    return m_progBar;
}

SCRIPT_MEMBERS(CvRIRIRadialBar)
{
    SCRIPT_FIELD(m_radialBarSprite);
    SCRIPT_FIELD(m_emptyValue);
    SCRIPT_FIELD(m_fullValue);
    SCRIPT_FIELD(m_progBar).NotSerialized();
}
