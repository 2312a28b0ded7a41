/*
 * Runs the map's options menu as three pages whose visibility lives in animator bools, with no
 * copy kept here. Show opens the main page and stores the caller's callback; the button handlers
 * and Update then move between pages. Resuming ends in CloseOptions, which hides everything and
 * calls the callback. A confirmed exit skips the callback and waits for the scrim before it loads
 * the title. Button callbacks are attached while the component is enabled and removed when it is
 * disabled.
 */
#include "Game/FrontEnd/Map/MapOptionsManager.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Input/VirtualGamepad.h"
#include "Game/Loading/LoadingDisplay.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Scrim.h"
#include "Game/Progress/GameCenterBinding.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Makes one plain function per handler method, because a callback takes a function and a target
// rather than a method. The target is the manager that Bind passed, and the two click arguments
// are not used.
template <void (MapOptionsManager::*Handler)()>
void CallOnClick(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    (static_cast<MapOptionsManager*>(callback.target)->*Handler)();
}

void CallBlackoutFinished(const CvCallback& callback)
{
    static_cast<MapOptionsManager*>(callback.target)->HandleExitBlackoutFinished();
}

// The six buttons' handlers, in the order they are bound.
struct ButtonHandler
{
    CvUIBtn* MapOptionsManager::*button;
    void (*body)(const CvCallback&, ScriptObject*, ScriptObject*);
};
// Bind and Unbind both walk this table, so a button added here is attached and detached alike.
const ButtonHandler kHandlers[] = {
    {&MapOptionsManager::m_resumeButton, &CallOnClick<&MapOptionsManager::HandleResumeClicked>},
    {&MapOptionsManager::m_settingsButton, &CallOnClick<&MapOptionsManager::HandleSettingsClicked>},
    {&MapOptionsManager::m_exitMainMenuButton, &CallOnClick<&MapOptionsManager::HandleExitToMainMenuClicked>},
    {&MapOptionsManager::m_exitDesktopButton, &CallOnClick<&MapOptionsManager::HandleExitDesktopClicked>},
    {&MapOptionsManager::m_exitConfirmedButton, &CallOnClick<&MapOptionsManager::HandleExitConfirmedClicked>},
    {&MapOptionsManager::m_exitCanceledButton, &CallOnClick<&MapOptionsManager::HandleExitCanceledClicked>},
};

void EnableButton(CvUIBtn* button, bool enabled)
{
    Framework::Required(button)->set_enabled(enabled);
}

// Reads 1 when nothing has been stored yet, so the analogue stick is the default.
int32_t ControlPreference()
{
    return SE::PlayerPrefs::GetInt(Framework::Text(MapOptionsManager::_controlKey), 1);
}
}

void MapOptionsManager::Show(CvCallback* closedCallback)
{
    // Replaces the callback of an earlier opening; null is allowed.
    m_closedCallback = closedCallback;
    // Only the main page needs raising, because both ways out of the menu lower all three bools.
    set_mainMenuVisible(true);
    PlaySound();
    CvUIButtonKeys::Select(m_resumeButton);
    // If the menu opens in frame 120, Update ignores input in frame 120 and acts from 121 on.
    m_frameActivated = SE::Time::get_frameCount();
}

// The frame that opened the menu (and any before it) does not also act on it.
void MapOptionsManager::Update()
{
    if (SE::Time::get_frameCount() <= m_frameActivated)
        return;
    // Cancel steps back one level: from the main page it resumes the map, from the other two it
    // returns to the main page. It is tested before Start, so only one of them acts in a frame.
    if (ButtonInput::GetButtonDown(ButtonCode::Cancel))
    {
        // Goes through the button's own click, so the keys and the pointer share
        // HandleResumeClicked.
        if (get_mainMenuVisible())
            Framework::Required(m_resumeButton)->Click();
        else if (get_settingsVisible() || get_confirmExitVisible())
            ReshowMainMenu();
    }
    else if (ButtonInput::GetButtonDown(ButtonCode::Start) && get_mainMenuVisible())
    {
        Framework::Required(m_resumeButton)->Click();
    }
}

bool MapOptionsManager::get_mainMenuVisible()
{
    return Framework::Required(m_mapOptionsAnimator)->GetBool(Framework::Text(_mainMenuParameter));
}

void MapOptionsManager::set_mainMenuVisible(bool value)
{
    // The bool picks the page, and the page's buttons are switched with it so that a hidden page
    // does not keep them enabled.
    Framework::Required(m_mapOptionsAnimator)->SetBool(Framework::Text(_mainMenuParameter), value);
    EnableButton(m_resumeButton, value);
    EnableButton(m_settingsButton, value);
    EnableButton(m_exitMainMenuButton, value);
}

bool MapOptionsManager::get_settingsVisible()
{
    return Framework::Required(m_mapOptionsAnimator)->GetBool(Framework::Text(_settingsParameter));
}

void MapOptionsManager::set_settingsVisible(bool value)
{
    // Switches the animator only; no settings button is enabled or disabled here.
    Framework::Required(m_mapOptionsAnimator)->SetBool(Framework::Text(_settingsParameter), value);
}

bool MapOptionsManager::get_confirmExitVisible()
{
    return Framework::Required(m_mapOptionsAnimator)->GetBool(Framework::Text(_confirmExitParameter));
}

void MapOptionsManager::set_confirmExitVisible(bool value)
{
    // Confirm and cancel are enabled only while their page is up.
    Framework::Required(m_mapOptionsAnimator)->SetBool(Framework::Text(_confirmExitParameter), value);
    EnableButton(m_exitConfirmedButton, value);
    EnableButton(m_exitCanceledButton, value);
}

void MapOptionsManager::PlaySound()
{
    // The sound is optional; without a clip the menu works silently.
    if (m_menuAppearCloseSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_menuAppearCloseSfx);
}

void MapOptionsManager::ReshowMainMenu()
{
    // Sets all three bools, so it works from either of the other pages without knowing which one
    // was open.
    set_mainMenuVisible(true);
    set_settingsVisible(false);
    set_confirmExitVisible(false);
    PlaySound();
    CvUIButtonKeys::Select(m_resumeButton);
}

void MapOptionsManager::CloseOptions()
{
    set_mainMenuVisible(false);
    set_settingsVisible(false);
    set_confirmExitVisible(false);
    CvUIButtonKeys::ClearSelection();
    // Comes after the pages are lowered and the selection is cleared, so the callback finds the
    // menu already closed.
    DispatchClosed();
}

void MapOptionsManager::ShowSettings()
{
    set_mainMenuVisible(false);
    set_settingsVisible(true);
    set_confirmExitVisible(false);
    // Moves the selection to the settings page, since the resume button that held it has just been
    // disabled.
    CvUIButtonKeys::Select(m_defaultSettingsButton);
}

// Both exits share the confirmation and clear the flag.
void MapOptionsManager::ShowConfirmation(bool toDesktop)
{
    PlaySound();
    set_confirmingExitToDesktop(toDesktop);
    set_mainMenuVisible(false);
    set_settingsVisible(false);
    set_confirmExitVisible(true);
    // The selection starts on cancel, so pressing confirm at once goes back instead of leaving the
    // map.
    CvUIButtonKeys::Select(m_exitCanceledButton);
}

void MapOptionsManager::ShowConfirmExit()
{
    ShowConfirmation(false);
}

void MapOptionsManager::ShowConfirmDesktopExit()
{
    ShowConfirmation(true);
}

void MapOptionsManager::DispatchClosed()
{
    // The callback stays stored after the call, until the next Show replaces it.
    if (m_closedCallback != nullptr)
        m_closedCallback->Call<void>();
}

void MapOptionsManager::HandleResumeClicked()
{
    // Played here because CloseOptions itself is silent.
    PlaySound();
    CloseOptions();
}

void MapOptionsManager::HandleSettingsClicked()
{
    PlaySound();
    ShowSettings();
}

void MapOptionsManager::HandleExitToMainMenuClicked()
{
    // No sound here, as ShowConfirmation plays it.
    ShowConfirmExit();
}

void MapOptionsManager::HandleExitDesktopClicked()
{
    ShowConfirmDesktopExit();
}

void MapOptionsManager::HandleExitCanceledClicked()
{
    set_confirmingExitToDesktop(false);
    // The settings bool needs no change: ShowConfirmation lowered it when this page opened.
    set_confirmExitVisible(false);
    set_mainMenuVisible(true);
    CvUIButtonKeys::Select(m_resumeButton);
}

void MapOptionsManager::HandleExitConfirmedClicked()
{
    // The pages go down first, which also disables the confirm button while the screen darkens.
    set_mainMenuVisible(false);
    set_settingsVisible(false);
    set_confirmExitVisible(false);
    CvUIButtonKeys::ClearSelection();
    // The exit continues in HandleExitBlackoutFinished once the scrim calls back. The closed
    // callback is not called on this path, so the HUD is not brought back before the scene
    // changes.
    Framework::Required(m_everythingScrim)->SetAlpha(1.0f, 1.0f, CvCallback::Make(&CallBlackoutFinished, this));
}

void MapOptionsManager::HandleExitBlackoutFinished()
{
    if (m_confirmingExitToDesktop)
    {
        SE::Application::Quit();
        return;
    }
    // Shown before the load is requested, so that it covers the change of scene. If there is no
    // live display, the title loads without one.
    if (LoadingDisplay* display = LoadingDisplay::get_instance(); display != nullptr && Framework::IsAlive(display))
        display->Display(true);
    SE::Application::LoadLevel(SpeckPlaces::get_TITLE()->sceneIx);
}

void MapOptionsManager::BackFromMapSettings()
{
    // Does nothing unless the settings page is the one open, so a stray call cannot reopen the
    // main page over a closed menu.
    if (get_settingsVisible() && !get_confirmExitVisible())
        ReshowMainMenu();
}

void MapOptionsManager::HandleSettingsBackClicked()
{
    // Ends on the same page and selection as ReshowMainMenu, but without the sound and without
    // checking which page was open.
    set_mainMenuVisible(true);
    set_settingsVisible(false);
    set_confirmExitVisible(false);
    CvUIButtonKeys::Select(m_resumeButton);
}

void MapOptionsManager::OnGameCenterButtonClicked()
{
    GameCenterBinding::showAchievements();
}

void MapOptionsManager::SetTouchControlLabel()
{
    if (m_TouchControlLabel == nullptr)
        return;
    // Any stored value other than 1 shows as the direction pad, matching the rule of _controlKey.
    m_TouchControlLabel->set_text(Framework::Text(ControlPreference() == 1 ? "ANALOG STICK" : "D-PAD"));
}

void MapOptionsManager::OnToggleVirtualGamepadControlButtonClicked()
{
    // Flips between 1 and 0, and any other stored value becomes 1. With nothing stored the
    // preference reads 1, so the first press stores 0 and the label changes to "D-PAD".
    const int32_t value = ControlPreference() != 1 ? 1 : 0;
    SE::PlayerPrefs::SetInt(Framework::Text(_controlKey), value);
    // The gamepad may not exist; the preference is stored either way, and only a live gamepad has
    // to pick its layout again.
    if (VirtualGamepad* gamepad = VirtualGamepad::instance; gamepad != nullptr && Framework::IsAlive(gamepad))
    {
        SE::PlayerPrefs::SetInt(Framework::Text(_controlKey), value);
        gamepad->SelectControlLayout();
    }
    // Last, because the label is read back from the stored preference.
    SetTouchControlLabel();
}

void MapOptionsManager::Bind()
{
    // Keeps a second call from attaching every handler twice, which would run each click twice.
    if (m_bound)
        return;
    for (const ButtonHandler& handler : kHandlers)
        Framework::Required(this->*handler.button)->add_GotClicked(CvCallback::Make(handler.body, this));
    m_bound = true;
    // Brings the label in line with the preference each time the menu is bound again.
    SetTouchControlLabel();
}

void MapOptionsManager::Unbind()
{
    if (!m_bound)
        return;
    // Uses the same function and target as Bind, so the callback matches the one attached there.
    // Buttons may already be destroyed when this component is disabled, for example as the scene
    // is torn down, so dead ones are passed over.
    for (const ButtonHandler& handler : kHandlers)
        if (CvUIBtn* button = this->*handler.button; Framework::IsAlive(button))
            button->remove_GotClicked(CvCallback::Make(handler.body, this));
    m_bound = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapOptionsManager)
{
    SCRIPT_FIELD(m_mapOptionsAnimator);
    SCRIPT_FIELD(m_defaultSettingsButton);
    SCRIPT_FIELD(m_resumeButton);
    SCRIPT_FIELD(m_settingsButton);
    SCRIPT_FIELD(m_exitMainMenuButton);
    SCRIPT_FIELD(m_exitDesktopButton);
    SCRIPT_FIELD(m_exitConfirmedButton);
    SCRIPT_FIELD(m_exitCanceledButton);
    SCRIPT_FIELD(m_menuAppearCloseSfx);
    SCRIPT_FIELD(m_everythingScrim);
    SCRIPT_FIELD(m_TouchControlLabel);
    // State of the running menu, which Show and Bind set up again, so it is not serialized.
    SCRIPT_FIELD(m_closedCallback).Private().NotSerialized();
    SCRIPT_FIELD(m_confirmingExitToDesktop).Private().NotSerialized();
    SCRIPT_FIELD(m_bound).Private().NotSerialized();
    SCRIPT_FIELD(m_frameActivated).Private().NotSerialized();
    // The handlers in kHandlers are attached in code by Bind and are not registered here.
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(BackFromMapSettings);
    SCRIPT_METHOD(HandleSettingsBackClicked);
    SCRIPT_METHOD(OnGameCenterButtonClicked);
    SCRIPT_METHOD(OnToggleVirtualGamepadControlButtonClicked);
    SCRIPT_METHOD(SetTouchControlLabel);
}
