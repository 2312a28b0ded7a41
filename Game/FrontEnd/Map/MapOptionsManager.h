// MapOptionsManager: the options menu opened from the world map. Three pages (main: resume,
// settings, exit to the main menu; settings; the exit confirmation) are animator states chosen by
// the bools "main", "settings" and "confirmExit". Both exits open the one confirmation, which asks
// whether to quit to the title: a confirmed exit blacks the screen out and loads the title scene
// behind the loading display. The flag of an exit to the desktop is never set (its setter clears
// it), so the confirmation never closes the game behind a question about the title.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Audio.h"

class UILabel;

namespace Corvane::Speck
{
class CvUIButtonKeys;
class Scrim;

class MapOptionsManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MapOptionsManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MapOptionsManager")
public:
    static constexpr const char* _mainMenuParameter = "main";
    static constexpr const char* _settingsParameter = "settings";
    static constexpr const char* _confirmExitParameter = "confirmExit";
    // 1: the analogue stick; any other value: the direction pad.
    static constexpr const char* _controlKey = "VirtualGamepadControls-JoystickEnabled";

    // The callback (void(const CvCallback&)) comes when the menu closes.
    void Show(CvCallback* closedCallback);
    void CloseOptions();
    void Update();
    void OnEnable() { Bind(); }
    void OnDisable() { Unbind(); }

    bool get_mainMenuVisible();
    void set_mainMenuVisible(bool value);
    bool get_settingsVisible();
    void set_settingsVisible(bool value);
    bool get_confirmExitVisible();
    void set_confirmExitVisible(bool value);
    bool get_confirmingExitToDesktop() const { return m_confirmingExitToDesktop; }
    void set_confirmingExitToDesktop(bool) { m_confirmingExitToDesktop = false; }

    void ReshowMainMenu();
    void ShowSettings();
    void ShowConfirmExit();
    void ShowConfirmDesktopExit();
    void DispatchClosed();

    void HandleResumeClicked();
    void HandleSettingsClicked();
    void HandleExitToMainMenuClicked();
    void HandleExitDesktopClicked();
    void HandleExitConfirmedClicked();
    void HandleExitCanceledClicked();
    void HandleExitBlackoutFinished();

    // Entry points of the scene's extra buttons.
    void BackFromMapSettings();
    void HandleSettingsBackClicked();
    void OnGameCenterButtonClicked();
    void OnToggleVirtualGamepadControlButtonClicked();
    void SetTouchControlLabel();

    RevazErevav::Animator* m_mapOptionsAnimator = nullptr;
    CvUIButtonKeys* m_defaultSettingsButton = nullptr;
    CvUIBtn* m_resumeButton = nullptr;
    CvUIBtn* m_settingsButton = nullptr;
    CvUIBtn* m_exitMainMenuButton = nullptr;
    CvUIBtn* m_exitDesktopButton = nullptr;
    CvUIBtn* m_exitConfirmedButton = nullptr;
    CvUIBtn* m_exitCanceledButton = nullptr;
    RevazErevav::AudioClip* m_menuAppearCloseSfx = nullptr;
    Scrim* m_everythingScrim = nullptr;
    UILabel* m_TouchControlLabel = nullptr;

private:
    void Bind();
    void Unbind();
    void PlaySound();
    void ShowConfirmation(bool toDesktop);

    CvCallback* m_closedCallback = nullptr;
    bool m_confirmingExitToDesktop = false;
    bool m_bound = false;
    int32_t m_frameActivated = 0;
};
}
