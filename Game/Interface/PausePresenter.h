// The pause menu: a panel presenter switching the main menu, the exit confirmation and the settings
// by the view's animator. It reads the buttons that open it as well as those that close it. Opening announces the pause and holds the dialogue's input; resuming
// lifts the pause at once and asks the GUI presenter to close the panel a quarter second later. The
// GUI presenter plays the view's pause sound when it opens this screen.
#pragma once

#include "Game/Framework/PanelPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/IPauseModel.h"
#include "Game/Interface/PauseView.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"

namespace Corvane::Speck
{
class PausePresenter : public PresenterTypes<PanelPresenter, IPauseModel, PauseView>
{
    SCRIPT_CLASS(PausePresenter, PanelPresenter, kGameAssemblyName, "Corvane.Speck", "PausePresenter")
public:
    static constexpr const char* kPaused = "paused";
    static constexpr const char* kConfirm = "confirm";
    static constexpr const char* kSettings = "settings";
    static constexpr const char* kJoystickPreference = "VirtualGamepadControls-JoystickEnabled";
    static constexpr float kCloseDelaySeconds = 0.25f;
    // The localization keys of the exit confirmation's question, by the exit it asks about.
    static constexpr const char* kQuitToTitleQuestion = "UILabelQuitToTitleHeader";
    static constexpr const char* kQuitToMapQuestion = "UILabelQuitToMapHeader";

    // Start or the keyboard's Escape going down raises ("PauseMenu", OPEN, scrim), unless a pause
    // holds the hero (a screen is up) or he is dying. The gameplay scene asks it on every update
    // once its level is in (the game's start-up installs it there).
    static void OpenIfAsked();
    // Enabled (so that Update runs), a model made when none was given, the pause announced, the
    // main menu with resume selected, the dialogue's input held.
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    // Start closes the menu; Cancel goes back to the main menu, or closes it from there. A press that
    // is both (the keyboard's Escape) counts as Cancel.
    void Update();
    void OnDisable();

    void HandleResumeClick() { ClosePauseMenu(); }
    void HandleMapClick();
    void HandleInventoryClick();
    void HandleConfirm();
    void HandleCancel() { ShowMainMenu(); }
    void HandleSettingsClicked();
    void HandleDesktopExitClicked();
    void HandleSettingsBackClicked();
    void GoBackFromSettings();
    void OnToggleVirtualGamepadControlButtonClicked();
    // The game service's achievements view (shown only on the phone's player platform).
    void OnGameCenterButtonClicked();

    void ShowMainMenu();
    void ShowSettings();
    // The cancel button is selected: staying is the default answer.
    void ShowConfirmExit(bool toTitle);
    void ShowInventory();
    // The pause lifts at once; the panel's close request follows a quarter second later, from a
    // routine that runs on while the presenter is disabled.
    void ClosePauseMenu();
    void GoToMap();
    void GoToTitle();
    void SetTouchControlLabel();
    // The map and inventory entries are inert in the village's first level, look it (greyed) and
    // the navigation skips them.
    void AdjustMenuButtonsForIntroLevel();
    // The village's first level, as the save slot names it; false when anything is missing.
    bool get_inIntroLevel();

    bool get_mainMenuVisible() { return GetScreen(kPaused); }
    void set_mainMenuVisible(bool value) { SetScreen(kPaused, value); }
    bool get_confirmVisible() { return GetScreen(kConfirm); }
    void set_confirmVisible(bool value) { SetScreen(kConfirm, value); }
    bool get_settingsVisible() { return GetScreen(kSettings); }
    void set_settingsVisible(bool value) { SetScreen(kSettings, value); }

    CvUIBtn* m_settingsButton = nullptr;
    CvUIBtn* m_quitToDesktopButton = nullptr;
    CvUIButtonKeys* m_defaultSettingsButton = nullptr;
    UILabel* m_TouchControlLabel = nullptr;
    // The exit confirmation's question, which names the exit it asks about.
    UILabel* m_confirmQuestionLabel = nullptr;
    // Which exit the confirmation is for: the title screen, or else the map.
    bool m_quittingToDesktop = false;

private:
    bool GetScreen(const char* parameter);
    void SetScreen(const char* parameter, bool value);
    void PlaySelect();
    void PlayBack();
    void HideScreens();
};
}
