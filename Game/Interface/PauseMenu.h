// The pause menu's classes as the GUI presenter knows them: the pause model's contract (the four
// HUD contracts together), the menu's view and its presenter, a panel presenter over the two. The
// GUI presenter plays the view's pause sound when the screen it opens is this presenter.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/PanelPresenters.h"
#include "Game/Framework/Presenters.h"
#include "Game/Framework/UI/Controls.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/HudContracts.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
struct IPauseModel : virtual IAlwaysDisplay, virtual ICurrencyHudModel, virtual IVillagerHudModel, virtual ILifeModel
{
    SCRIPT_VIRTUAL_INTERFACE(IPauseModel, kGameAssemblyName, "Corvane.Speck", "IPauseModel")
};

class PauseView : public PanelViewBase
{
    SCRIPT_CLASS(PauseView, PanelViewBase, kGameAssemblyName, "Corvane.Speck", "PauseView")
public:
    CvUIBtn* get_mapButton() const { return m_mapButton; }
    CvUIBtn* get_inventoryButton() const { return m_inventoryButton; }
    CvUIBtn* get_resumeButton() const { return m_resumeButton; }
    CvUIBtn* get_confirmButton() const { return m_confirmButton; }
    CvUIBtn* get_cancelButton() const { return m_cancelButton; }
    RevazErevav::Animator* get_guiAnimator() const { return m_guiAnimator; }
    RevazErevav::AudioClip* get_menuSelectedSfx() const { return m_menuSelectedSfx; }
    RevazErevav::AudioClip* get_menuBackSfx() const { return m_menuBackSfx; }

    CvUIBtn* m_mapButton = nullptr;
    CvUIBtn* m_inventoryButton = nullptr;
    CvUIBtn* m_resumeButton = nullptr;
    CvUIBtn* m_confirmButton = nullptr;
    CvUIBtn* m_cancelButton = nullptr;
    // Its booleans "paused", "confirm" and "settings" show the three sub-screens.
    RevazErevav::Animator* m_guiAnimator = nullptr;
    RevazErevav::AudioClip* m_menuSelectedSfx = nullptr;
    RevazErevav::AudioClip* m_menuBackSfx = nullptr;
};

class PausePresenter : public PresenterTypes<PanelPresenter, IPauseModel, PauseView>
{
    SCRIPT_CLASS(PausePresenter, PanelPresenter, kGameAssemblyName, "Corvane.Speck", "PausePresenter")
public:
    static constexpr const char* kPaused = "paused";
    static constexpr const char* kConfirm = "confirm";
    static constexpr const char* kSettings = "settings";
    static constexpr const char* kJoystickPreference = "VirtualGamepadControls-JoystickEnabled";

    CvUIBtn* m_settingsButton = nullptr;
    CvUIBtn* m_quitToDesktopButton = nullptr;
    CvUIButtonKeys* m_defaultSettingsButton = nullptr;
    UILabel* m_TouchControlLabel = nullptr;
    // Which exit the confirmation is for: the title screen, or else the map.
    bool m_quittingToDesktop = false;
};
}
