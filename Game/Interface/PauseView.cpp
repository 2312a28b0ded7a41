/*
 * Registers the view's buttons, animator and sounds with the script runtime, together with their
 * getters. A field added to the class needs its entry here to be known to the runtime by name.
 */
#include "Game/Interface/PauseView.h"

SCRIPT_MEMBERS(Corvane::Speck::PauseView)
{
    SCRIPT_FIELD(m_mapButton);
    SCRIPT_FIELD(m_inventoryButton);
    SCRIPT_FIELD(m_resumeButton);
    SCRIPT_FIELD(m_confirmButton);
    SCRIPT_FIELD(m_cancelButton);
    SCRIPT_FIELD(m_guiAnimator);
    SCRIPT_FIELD(m_menuSelectedSfx);
    SCRIPT_FIELD(m_menuBackSfx);
    SCRIPT_METHOD(get_mapButton);
    SCRIPT_METHOD(get_inventoryButton);
    SCRIPT_METHOD(get_resumeButton);
    SCRIPT_METHOD(get_confirmButton);
    SCRIPT_METHOD(get_cancelButton);
    SCRIPT_METHOD(get_guiAnimator);
    SCRIPT_METHOD(get_menuSelectedSfx);
    SCRIPT_METHOD(get_menuBackSfx);
}
