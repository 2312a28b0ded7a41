/*
 * Registers the confirm window's two buttons and its back sound.
 */
#include "Game/FrontEnd/FileConfirmView.h"

SCRIPT_MEMBERS(Corvane::Speck::FileConfirmView)
{
    SCRIPT_FIELD(m_confirmButton);
    SCRIPT_FIELD(m_cancelButton);
    SCRIPT_FIELD(m_menuBackSfx);
}
