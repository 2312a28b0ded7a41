/*
 * Creates the round button on first request from the component's own settings, then updates that
 * same button every frame.
 */
#include "Game/Input/CvWiiBtn.h"

namespace Corvane::Speck
{
Corvane::UI::UIBtn* CvWiiBtn::get_button()
{
    if (m_wiiButton == nullptr)
        m_wiiButton = ScriptNew<WiiBtn>(get_transform(), FindCamera(), m_radius, m_offset);
    return m_wiiButton;
}

void CvWiiBtn::Update()
{
    // Guarantees that m_wiiButton is set before the next line uses it.
    get_button();
    m_wiiButton->UpdateButton();
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvWiiBtn)
{
    SCRIPT_FIELD(m_radius);
    SCRIPT_FIELD(m_offset);
    SCRIPT_FIELD(m_wiiButton).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
