// The title's options panel: the credits, and the switch between the touch gamepad's two layouts
// (analog stick or direction pad) kept in the preference "VirtualGamepadControls-JoystickEnabled"
// (1 the stick, anything else the pad; absent means 1). Cancel goes back to the file menu.
#pragma once

#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/FrontEnd/OptionView.h"
#include "Game/FrontEnd/TitleSceneFaces.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
class FileSelectPresenter;
class TitleScenePresenter;
class CreditsPresenter;

class OptionPresenter : public PresenterTypes<MBGenericViewComponentPresenter, IOptionModel, OptionView>
{
    SCRIPT_CLASS(OptionPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck", "OptionPresenter")
public:
    static constexpr const char* _controlKey = "VirtualGamepadControls-JoystickEnabled";

    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    void Update();
    void HandleCreditsClicked();
    // Opens the platform's achievements view; while the player is not signed in to the game
    // service (never, on a machine without one) the view cannot come, and the notice says so.
    void HandleGameCenterButtonClicked();
    void HandleTouchControlsToggleButtonClicked();
    void ExitOptions();
    void ReselectCreditsButton();
    void SetTouchControlLabel();

    CvUIButtonKeys* m_startsSelected = nullptr;
    FileSelectPresenter* m_filePresenter = nullptr;
    TitleScenePresenter* m_scenePresenter = nullptr;
    CreditsPresenter* m_creditsPresenter = nullptr;
    RevazErevav::AudioClip* m_menuSelectedSfx = nullptr;
    RevazErevav::AudioClip* m_menuBackSfx = nullptr;
    // The line that tells why the achievements do not open; hidden whenever the panel opens.
    UILabel* m_gameServiceNotice = nullptr;
    static constexpr const char* kGameServiceUnavailable = "UILabelGameServiceUnavailable";

private:
    void Subscribe(bool add);
    bool CreditsShowing();
};
}
