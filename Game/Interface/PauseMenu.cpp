/*
 * Registers the pause menu's model contract, view and presenter with the script runtime. The
 * contract only joins the four HUD contracts, while the view and presenter list the fields and
 * getters that scripts can reach by name.
 */
#include "Game/Interface/PauseMenu.h"

SCRIPT_MEMBERS(Corvane::Speck::IPauseModel)
{
    builder.Interface<Corvane::Speck::IAlwaysDisplay>();
    builder.Interface<Corvane::Speck::ICurrencyHudModel>();
    builder.Interface<Corvane::Speck::IVillagerHudModel>();
    builder.Interface<Corvane::Speck::ILifeModel>();
}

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

SCRIPT_MEMBERS(Corvane::Speck::PausePresenter)
{
    SCRIPT_FIELD(m_settingsButton);
    SCRIPT_FIELD(m_quitToDesktopButton);
    SCRIPT_FIELD(m_defaultSettingsButton);
    SCRIPT_FIELD(m_TouchControlLabel);
    // Set when the confirmation is shown, so it is registered as private and left out of the
    // serialized state.
    SCRIPT_FIELD(m_quittingToDesktop).Private().NotSerialized();
}
