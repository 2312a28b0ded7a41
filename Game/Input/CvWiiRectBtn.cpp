/*
 * Creates the rectangular button in Awake, or earlier if something asks for it first, then updates
 * it every frame.
 */
#include "Game/Input/CvWiiRectBtn.h"

namespace Corvane::Speck
{
Corvane::UI::UIBtn* CvWiiRectBtn::get_button()
{
    if (m_wiiButton == nullptr)
        m_wiiButton = ScriptNew<WiiRectBtn>(get_transform(), FindCamera(), m_size, m_offset);
    return m_wiiButton;
}

void CvWiiRectBtn::Awake()
{
    get_button();
}

void CvWiiRectBtn::Update()
{
    // Creates the button here if Awake has not done so yet.
    get_button();
    m_wiiButton->UpdateButton();
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvWiiRectBtn)
{
    SCRIPT_FIELD(m_size);
    SCRIPT_FIELD(m_offset);
    SCRIPT_FIELD(m_wiiButton).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
