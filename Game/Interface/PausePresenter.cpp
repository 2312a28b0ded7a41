/*
 * Runs the pause menu from the opening press to the close or the exit to another place. Go
 * announces the pause and shows the main menu; button clicks arrive through small static functions
 * that forward to the presenter's handlers, and Update polls Start and Cancel. The screen showing
 * is held in the view's animator booleans and is not copied here, so each Show method writes all
 * three. The presenter's own state is m_quittingToDesktop, which ShowConfirmExit sets and
 * HandleConfirm reads. Outward effects go through the event bus, the loading display and
 * AppController.
 */
#include "Game/Interface/PausePresenter.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/PanelPresenter.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Input/VirtualGamepad.h"
#include "Game/Interface/DialogueManager.h"
#include "Game/Interface/ItemMenuModel.h"
#include "Game/Interface/PauseModel.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Loading/LoadingDisplay.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Progress/GameCenterBinding.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelDatabase.h"
#include "Game/Progress/SavePartTypes.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/WorldType.h"
#include "Kits/InterfaceToolkit/Controls/UIButtonColor.h"
#include "Kits/InterfaceToolkit/Controls/UIButtonReactions.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The dialogue's input follows the menu: none while it shows. Without the level's dialogue there
// is none to switch.
void SetDialogueInput(bool active)
{
    if (DialogueManager* dialogue = LevelDialogueManager())
        dialogue->set_inputActive(active);
}

// The shared way out for the menu's events: panel requests, the pause itself and the quit
// announcement.
void RaiseGui(ScriptObject* record)
{
    EventBus::get_instance()->Raise(record);
}

void RaisePause(bool paused)
{
    RaiseGui(ScriptNew<PauseEvent>(paused, true));
}

// A pause that holds the hero is a screen already up; a dying hero has no menu.
bool PauseMenuBlocked()
{
    // Both conditions are needed: a gameplay pause that leaves the hero free does not block the
    // menu.
    if (GameplayManager::IsGameplayPaused() && GameplayManager::IsTobbinPaused())
        return true;
    Tobbin* hero = Tobbin::get_instance();
    // Without a hero nothing is dying, so the menu may open.
    return hero != nullptr && hero->get_isDying();
}

bool LoadingInProgress()
{
    LoadingDisplay* display = LoadingDisplay::get_instance();
    return Framework::IsAlive(display) && display->get_IsCurrentlyLoading();
}

// The scene change about to start shows the loading animation at once.
void ShowLoading()
{
    if (LoadingDisplay* display = LoadingDisplay::get_instance(); Framework::IsAlive(display))
        display->Display(true);
}

// Null for a missing or destroyed button as well as for one without the component; callers that
// need the keys wrap this in Required.
CvUIButtonKeys* KeysOf(CvUIBtn* button)
{
    return Framework::IsAlive(button) ? button->GetComponent<CvUIButtonKeys>() : nullptr;
}

// Switches off one component of type T on the button and leaves its others alone. A missing button
// or component is passed over, so callers need not check first.
template <class T>
void DisableOn(CvUIBtn* button)
{
    if (!Framework::IsAlive(button))
        return;
    if (T* component = button->GetComponent<T>(); Framework::IsAlive(component))
        component->set_enabled(false);
}

// An inert entry shows greyed: its face and its label take the toolkit's disabled colour. The
// lit frame of the key selection is left alone (an inert entry is never selected).
void ShowInert(CvUIBtn* button)
{
    const SE::Color disabled(0.5f, 0.5f, 0.5f, 1.0f);
    if (UIWidget* face = button->GetComponent<UIWidget>(); Framework::IsAlive(face))
        face->set_color(disabled);
    // Labels are searched through the button's children, so an entry with several labels greys as
    // a whole.
    ScriptArrayOf<UILabel*>* labels = button->GetComponentsInChildren<UILabel>();
    for (int32_t i = 0; i < labels->GetLength(); ++i)
        (*labels)[i]->set_color(disabled);
}

void PlayOnce(SE::AudioClip* clip)
{
    Corvane::Audio::AudioManager::PlayOneShot(clip);
}

std::string FrameStamp()
{
    return std::to_string(SE::Time::get_frameCount());
}

// The routine runs twice. In state 0 it yields for the delay and asks to be resumed in state 1;
// then it raises the close request and returns false, which ends it.
bool CloseInAQuarterSecond(FrameworkRoutine& routine)
{
    if (routine.state == 0)
        return routine.Yield(1, ScriptNew<SE::WaitForSeconds>(PausePresenter::kCloseDelaySeconds));
    RaiseGui(ScriptNew<GuiEvent>(Framework::Text(GuiEvent::Names::PauseMenu), GuiEvent::Command::CLOSE, true));
    return false;
}

// Defines a free function with the signature that GotClicked expects. The callback's target is the
// presenter given to CvCallback::Make, so the cast holds only while the callbacks are made with a
// PausePresenter.
#define PAUSE_HANDLER(Name)                                                                                            \
    void Name##Heard(const CvCallback& callback, ScriptObject*, ScriptObject*)                                         \
    {                                                                                                                  \
        static_cast<PausePresenter*>(callback.target)->Name();                                                         \
    }
PAUSE_HANDLER(HandleResumeClick)
PAUSE_HANDLER(HandleMapClick)
PAUSE_HANDLER(HandleInventoryClick)
PAUSE_HANDLER(HandleConfirm)
PAUSE_HANDLER(HandleCancel)
PAUSE_HANDLER(HandleSettingsClicked)
#undef PAUSE_HANDLER

void DesktopExitHeard(const CvCallback& callback)
{
    // Written out by hand because the exit button is bound to Clicked, whose callback takes no
    // object arguments, and so the macro's signature does not fit.
    static_cast<PausePresenter*>(callback.target)->HandleDesktopExitClicked();
}
}

bool PausePresenter::GetScreen(const char* parameter)
{
    // Both the view and its animator are required, so asking for a screen before the view is set
    // is an error and not a false.
    return Framework::Required(Framework::Required(TypedView())->get_guiAnimator())->GetBool(Framework::Text(parameter));
}

void PausePresenter::SetScreen(const char* parameter, bool value)
{
    Framework::Required(Framework::Required(TypedView())->get_guiAnimator())
        ->SetBool(Framework::Text(parameter), value);
}

void PausePresenter::PlaySelect()
{
    PlayOnce(Framework::Required(TypedView())->get_menuSelectedSfx());
}

void PausePresenter::PlayBack()
{
    PlayOnce(Framework::Required(TypedView())->get_menuBackSfx());
}

void PausePresenter::OpenIfAsked()
{
    const bool asked =
        ButtonInput::GetButtonDown(ButtonCode::Start) || ButtonInput::GetKeyDown(SE::KeyCode::Escape);
    if (asked && !PauseMenuBlocked())
        RaiseGui(ScriptNew<GuiEvent>(Framework::Text(GuiEvent::Names::PauseMenu), GuiEvent::Command::OPEN, true));
}

void PausePresenter::Go()
{
    // The base opens the panel first; what follows uses the view and the model.
    PanelPresenter::Go();
    set_enabled(true);
    // A model handed in beforehand is kept; the default one is made only when there is none, and
    // it then serves later openings while it stays set.
    if (get_Model() == nullptr)
        set_Model(ScriptNew<PauseModel>());
    RaisePause(true);
    // This also clears the exit choice and the settings screen left from an earlier opening, and
    // greys the map and inventory entries in the intro level.
    ShowMainMenu();
    set_mainMenuVisible(true);
    SetScreen(kPaused, true);
    SetScreen(kConfirm, false);
    SetDialogueInput(false);
    CvUIButtonKeys::set_selectedObject(KeysOf(TypedView()->get_resumeButton()));
}

// Attaches the click handlers after the base has bound. Every button here is required, so a view
// or presenter with an unassigned button fails at binding and not at the first click. Each handler
// added here needs its matching removal in DoUnbind.
void PausePresenter::DoBind()
{
    PanelPresenter::DoBind();
    PauseView* view = Framework::Required(TypedView());
    Framework::Required(view->get_resumeButton())->add_GotClicked(CvCallback::Make(&HandleResumeClickHeard, this));
    Framework::Required(view->get_mapButton())->add_GotClicked(CvCallback::Make(&HandleMapClickHeard, this));
    Framework::Required(view->get_inventoryButton())->add_GotClicked(CvCallback::Make(&HandleInventoryClickHeard, this));
    Framework::Required(view->get_confirmButton())->add_GotClicked(CvCallback::Make(&HandleConfirmHeard, this));
    Framework::Required(view->get_cancelButton())->add_GotClicked(CvCallback::Make(&HandleCancelHeard, this));
    Framework::Required(m_settingsButton)->add_GotClicked(CvCallback::Make(&HandleSettingsClickedHeard, this));
    Framework::Required(m_quitToDesktopButton)->add_Clicked(CvCallback::Make(&DesktopExitHeard, this));
    // The stored preference may have changed since the label was last written, so it is refreshed
    // on binding.
    SetTouchControlLabel();
}

void PausePresenter::DoUnbind()
{
    PanelPresenter::DoUnbind();
    PauseView* view = TypedView();
    // Unlike binding, unbinding tolerates buttons that are already destroyed, as can happen when
    // the scene is torn down. The function and target must be the same pair that DoBind used, or
    // the handler would stay attached.
    auto remove = [](CvUIBtn* button, CvCallback* callback) {
        if (Framework::IsAlive(button))
            button->remove_GotClicked(callback);
    };
    if (view != nullptr)
    {
        remove(view->get_resumeButton(), CvCallback::Make(&HandleResumeClickHeard, this));
        remove(view->get_mapButton(), CvCallback::Make(&HandleMapClickHeard, this));
        remove(view->get_inventoryButton(), CvCallback::Make(&HandleInventoryClickHeard, this));
        remove(view->get_confirmButton(), CvCallback::Make(&HandleConfirmHeard, this));
        remove(view->get_cancelButton(), CvCallback::Make(&HandleCancelHeard, this));
    }
    // These two buttons belong to the presenter, not the view, so they are released even when the
    // view is gone.
    remove(m_settingsButton, CvCallback::Make(&HandleSettingsClickedHeard, this));
    if (Framework::IsAlive(m_quitToDesktopButton))
        m_quitToDesktopButton->remove_Clicked(CvCallback::Make(&DesktopExitHeard, this));
}

void PausePresenter::Update()
{
    // Presses are ignored while unbound, when there may be no view to ask, and during loading, so
    // that a press cannot close or switch the menu once an exit is under way.
    if (!static_cast<Presenter*>(this)->get_isBound() || LoadingInProgress())
        return;
    const bool start = ButtonInput::GetButtonDown(ButtonCode::Start);
    const bool cancel = ButtonInput::GetButtonDown(ButtonCode::Cancel);
    if (!start && !cancel)
        return;
    // Played before the choice below, so going back and closing sound the same.
    PlayBack();
    // The keyboard's Escape is Start and Cancel at once; in a sub-screen it goes back as Cancel
    // does, so only a Start that is not also a Cancel closes the menu from there.
    if (cancel && (get_confirmVisible() || get_settingsVisible()))
        ShowMainMenu();
    else
        ClosePauseMenu();
}

void PausePresenter::OnDisable()
{
    // Covers the ways out that do not pass through ClosePauseMenu: GoToMap and GoToTitle leave the
    // dialogue's input held, and it is given back when the presenter is disabled. After a normal
    // close this repeats a call already made, with the same value.
    SetDialogueInput(true);
}

void PausePresenter::HandleMapClick()
{
    // Checked before the sound, so a click on the inert entry is silent. It also backs up the
    // disabled control, since the handler is a public script method that can be reached without
    // the button.
    if (get_inIntroLevel())
        return;
    PlaySelect();
    ShowConfirmExit(false);
}

void PausePresenter::HandleInventoryClick()
{
    if (get_inIntroLevel())
        return;
    PlaySelect();
    ShowInventory();
}

void PausePresenter::HandleConfirm()
{
    ShowLoading();
    // The choice was stored by ShowConfirmExit. Without it the flag is false and confirming leads
    // to the map.
    if (m_quittingToDesktop)
        GoToTitle();
    else
        GoToMap();
}

void PausePresenter::HandleSettingsClicked()
{
    PlaySelect();
    ShowSettings();
}

// Despite its name this leads to the title screen: the true passed on makes HandleConfirm choose
// GoToTitle.
void PausePresenter::HandleDesktopExitClicked()
{
    PlaySelect();
    ShowConfirmExit(true);
}

void PausePresenter::HandleSettingsBackClicked()
{
    PlayBack();
    ShowMainMenu();
}

// Differs from HandleSettingsBackClicked by its guard: when settings are not showing it neither
// plays the sound nor resets the menu, so it can be called from any screen.
void PausePresenter::GoBackFromSettings()
{
    if (!get_settingsVisible())
        return;
    PlayBack();
    ShowMainMenu();
}

void PausePresenter::OnToggleVirtualGamepadControlButtonClicked()
{
    ScriptString* key = Framework::Text(kJoystickPreference);
    // The preference counts as 1 when never stored, so the first toggle writes 0 and the next
    // writes 1. Any stored value other than 1 also turns into 1.
    const int32_t value = SE::PlayerPrefs::GetInt(key, 1) == 1 ? 0 : 1;
    SE::PlayerPrefs::SetInt(key, value);
    // The choice is already stored at this point, so without a live gamepad only the immediate
    // switch is skipped.
    if (VirtualGamepad* gamepad = VirtualGamepad::instance; Framework::IsAlive(gamepad))
        gamepad->set_UsingJoystickControls(value == 1);
    SetTouchControlLabel();
}

void PausePresenter::OnGameCenterButtonClicked()
{
    GameCenterBinding::showAchievements();
}

void PausePresenter::ShowMainMenu()
{
    // Returning here drops a pending exit, so a title exit that was cancelled cannot colour a
    // later confirmation.
    m_quittingToDesktop = false;
    set_mainMenuVisible(true);
    set_confirmVisible(false);
    set_settingsVisible(false);
    PauseView* view = Framework::Required(TypedView());
    CvUIButtonKeys::Select(view->get_resumeButton());
    // Asked on each showing because the entries depend on the current level. In the intro level
    // the method ends here, and the colour components below are left untouched.
    if (get_inIntroLevel())
    {
        AdjustMenuButtonsForIntroLevel();
        return;
    }
    DisableOn<UIButtonColor>(view->get_mapButton());
    DisableOn<UIButtonColor>(view->get_inventoryButton());
}

void PausePresenter::ShowSettings()
{
    set_mainMenuVisible(false);
    set_confirmVisible(false);
    set_settingsVisible(true);
    // Selection moves to a control of the settings screen, so the keys do not stay on an entry of
    // the hidden main menu.
    CvUIButtonKeys::Select(m_defaultSettingsButton);
}

// Shows the confirmation for one of the two exits; true means the title screen. The flag and the
// question are both set from the same argument, so what the player reads matches what
// HandleConfirm does.
void PausePresenter::ShowConfirmExit(bool toTitle)
{
    m_quittingToDesktop = toTitle;
    // The label is optional: without it the confirmation still works, only the question's text is
    // not updated.
    if (Framework::IsAlive(m_confirmQuestionLabel))
        m_confirmQuestionLabel->set_text(
            Localization::Get(Framework::Text(toTitle ? kQuitToTitleQuestion : kQuitToMapQuestion)));
    set_confirmVisible(true);
    set_mainMenuVisible(false);
    set_settingsVisible(false);
    CvUIButtonKeys::Select(Framework::Required(TypedView())->get_cancelButton());
}

void PausePresenter::ShowInventory()
{
    // Only asks for the inventory panel, with a fresh item model. The pause is not lifted and the
    // pause menu's screens are not hidden here.
    RaiseGui(ScriptNew<GuiEvent>(Framework::Text(GuiEvent::Names::InventoryMenu), GuiEvent::Command::OPEN,
                                 ScriptNew<ItemMenuModel>(), false));
}

// Leaves all three screens off, which no Show method does; used just before the menu closes or the
// game changes place.
void PausePresenter::HideScreens()
{
    set_mainMenuVisible(false);
    set_confirmVisible(false);
    set_settingsVisible(false);
}

void PausePresenter::ClosePauseMenu()
{
    RaisePause(false);
    CvUIButtonKeys::ClearSelection();
    HideScreens();
    // Started before the presenter is disabled below. The delay leaves the panel in place for a
    // quarter second after its screens are switched off.
    StartCoroutine(FrameworkRoutine::Make(&CloseInAQuarterSecond, this));
    SetDialogueInput(true);
    // Stops Update, so another press during the quarter second cannot start a second close.
    set_enabled(false);
}

// Leaves for the map without raising the end of the pause, unlike ClosePauseMenu. The quit event
// goes out before the change of place is requested, so listeners hear it while the level is still
// current. GoToTitle takes the same steps but raises no quit event.
void PausePresenter::GoToMap()
{
    ShowLoading();
    CvUIButtonKeys::ClearSelection();
    HideScreens();
    Framework::LogInfo(FrameStamp() + " Pause will quit to map.");
    RaiseGui(ScriptNew<QuitToMapEvent>());
    Framework::LogInfo(FrameStamp() + " Pause announced that it is quiting to map. Now about to start changing places.");
    Corvane::App::AppController::GoToPlaceAsync(SpeckPlaces::get_MAP());
    // The change is asynchronous: this line records that the request returned, not that the map is
    // up. The frame stamps on the three messages show how many frames lie between them.
    Framework::LogInfo(FrameStamp() + " Pause has GoToPlaced.");
}

void PausePresenter::GoToTitle()
{
    ShowLoading();
    CvUIButtonKeys::ClearSelection();
    HideScreens();
    Corvane::App::AppController::GoToPlaceAsync(SpeckPlaces::get_TITLE());
}

void PausePresenter::SetTouchControlLabel()
{
    if (!Framework::IsAlive(m_TouchControlLabel))
        return;
    // Uses the same default of 1 as the toggle, so a player who never chose sees the analog stick
    // named.
    const bool stick = SE::PlayerPrefs::GetInt(Framework::Text(kJoystickPreference), 1) == 1;
    m_TouchControlLabel->set_text(Framework::Text(stick ? "ANALOG STICK" : "D-PAD"));
}

// Walks from the save's current level id to the level's record, looked up afresh on each call. A
// missing link anywhere gives false, which leaves the map and inventory entries working. Both the
// world and the number must match: level 0 of another world, or level 1 of the village, is not the
// intro.
bool PausePresenter::get_inIntroLevel()
{
    ServiceLocator* locator = ServiceLocator::get_Get();
    if (locator == nullptr)
        return false;
    auto* saves = locator->GetService<SaveService>();
    CurrentLevelData* current = Framework::IsAlive(saves) ? saves->get_levelData() : nullptr;
    if (current == nullptr || ScriptRuntime::StringIsNullOrEmpty(current->get_currentLevelId()))
        return false;
    auto* data = locator->GetService<GameDataService>();
    LevelDatabase* levels = Framework::IsAlive(data) ? data->get_levelDatabase() : nullptr;
    LevelData* level = levels != nullptr ? levels->GetLevelData(current->get_currentLevelId()) : nullptr;
    return level != nullptr && level->get_world() == WorldType::village && level->get_level() == 0;
}

void PausePresenter::AdjustMenuButtonsForIntroLevel()
{
    PauseView* view = Framework::Required(TypedView());
    for (CvUIBtn* button : {view->get_mapButton(), view->get_inventoryButton()})
    {
        // The control is switched off before it is greyed, and its scale component too, so the
        // entry no longer reacts by changing size.
        Framework::Required(button)->set_controlEnabled(false);
        DisableOn<UIButtonScale>(button);
        ShowInert(button);
    }
    CvUIButtonKeys* resume = Framework::Required(KeysOf(view->get_resumeButton()));
    CvUIButtonKeys* settings = Framework::Required(KeysOf(m_settingsButton));
    CvUIButtonKeys* title = Framework::Required(KeysOf(m_quitToDesktopButton));
    // Rebuilds the vertical order as resume, settings, title, linked in both directions. From
    // resume, down reaches settings and down again reaches title; up retraces the same path.
    // Changing one link without its opposite would let the selection go one way only. Up from
    // resume and down from title are not changed here.
    resume->set_selectOnDown(settings);
    settings->set_selectOnUp(resume);
    settings->set_selectOnDown(title);
    title->set_selectOnUp(settings);
}
}

SCRIPT_MEMBERS(Corvane::Speck::PausePresenter)
{
    SCRIPT_FIELD(m_settingsButton);
    SCRIPT_FIELD(m_quitToDesktopButton);
    SCRIPT_FIELD(m_defaultSettingsButton);
    SCRIPT_FIELD(m_TouchControlLabel);
    SCRIPT_FIELD(m_confirmQuestionLabel);
    // Belongs to a single showing of the menu and is reset by ShowMainMenu, so it is not
    // serialized.
    SCRIPT_FIELD(m_quittingToDesktop).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandleResumeClick);
    SCRIPT_METHOD(HandleMapClick);
    SCRIPT_METHOD(HandleInventoryClick);
    SCRIPT_METHOD(HandleConfirm);
    SCRIPT_METHOD(HandleCancel);
    SCRIPT_METHOD(HandleSettingsClicked);
    SCRIPT_METHOD(HandleDesktopExitClicked);
    SCRIPT_METHOD(HandleSettingsBackClicked);
    SCRIPT_METHOD(GoBackFromSettings);
    SCRIPT_METHOD(OnToggleVirtualGamepadControlButtonClicked);
    SCRIPT_METHOD(OnGameCenterButtonClicked);
    SCRIPT_METHOD(ShowMainMenu);
    SCRIPT_METHOD(ShowSettings);
    SCRIPT_METHOD(ShowConfirmExit);
    SCRIPT_METHOD(ShowInventory);
    SCRIPT_METHOD(ClosePauseMenu);
    SCRIPT_METHOD(GoToMap);
    SCRIPT_METHOD(GoToTitle);
    SCRIPT_METHOD(SetTouchControlLabel);
    SCRIPT_METHOD(AdjustMenuButtonsForIntroLevel);
    SCRIPT_METHOD(get_inIntroLevel);
}
