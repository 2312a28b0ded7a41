/*
 * Runs the title's options panel: it routes three button clicks to handlers, stores the touch
 * control choice and hands over to the credits or the file menu. DoBind and DoUnbind attach and
 * detach the same clicks through Subscribe. The scene presenter holds which panels are visible,
 * and the credits presenter tells whether the roll is showing; while it is, neither a credits
 * click nor Cancel has an effect. When the roll calls back, the options return with the credits
 * button selected.
 */
#include "Game/FrontEnd/OptionPresenter.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/FrontEnd/CreditsPresenter.h"
#include "Game/FrontEnd/FileSelectPresenter.h"
#include "Game/FrontEnd/TitleScenePresenter.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Input/VirtualGamepad.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Progress/GameCenterBinding.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/PlayerPrefs.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The cast is unchecked and relies on each callback here being made with an OptionPresenter as its
// target.
OptionPresenter* OptionsOf(const CvCallback& callback)
{
    return static_cast<OptionPresenter*>(callback.target);
}

void CallCredits(const CvCallback& c, ScriptObject*, ScriptObject*) { OptionsOf(c)->HandleCreditsClicked(); }
void CallGameCenter(const CvCallback& c, ScriptObject*, ScriptObject*) { OptionsOf(c)->HandleGameCenterButtonClicked(); }
void CallToggle(const CvCallback& c, ScriptObject*, ScriptObject*) { OptionsOf(c)->HandleTouchControlsToggleButtonClicked(); }
void CallReselect(const CvCallback& c) { OptionsOf(c)->ReselectCreditsButton(); }

int32_t JoystickPreference()
{
    return SE::PlayerPrefs::GetInt(Framework::Text(OptionPresenter::_controlKey), 1);
}

// The notice is optional: without a live label the panel works and shows nothing.
void ShowNotice(UILabel* notice, bool show)
{
    if (Framework::IsAlive(notice))
        notice->get_gameObject()->SetActive(show);
}
}

void OptionPresenter::Go()
{
    MBGenericViewComponentPresenter::Go();
    Framework::Required(m_scenePresenter)->set_friendsVisible(false);
    ShowNotice(m_gameServiceNotice, false);
    CvUIButtonKeys::set_selectedObject(m_startsSelected);
}

// One list serves both directions, so a button added here is attached and detached alike. The body
// and target must be the same in both calls for the removal to match.
void OptionPresenter::Subscribe(bool add)
{
    OptionView* view = Framework::Required(TypedView());
    SubscribeGotClicked(view->get_creditsButton(), CvCallback::Make(&CallCredits, this), add);
    SubscribeGotClicked(view->get_gameCenterButton(), CvCallback::Make(&CallGameCenter, this), add);
    SubscribeGotClicked(view->get_toggleTouchControlsButton(), CvCallback::Make(&CallToggle, this), add);
}

void OptionPresenter::DoBind()
{
    MBGenericViewComponentPresenter::DoBind();
    Subscribe(true);
    SetTouchControlLabel();
}

void OptionPresenter::DoUnbind()
{
    MBGenericViewComponentPresenter::DoUnbind();
    Subscribe(false);
}

void OptionPresenter::SetTouchControlLabel()
{
    // The label is optional, and a stored value other than 1 reads as the pad.
    if (UILabel* label = Framework::Required(TypedView())->get_TouchControlLabel(); label != nullptr)
        label->set_text(Framework::Text(JoystickPreference() == 1 ? "ANALOG STICK" : "D-PAD"));
}

void OptionPresenter::HandleTouchControlsToggleButtonClicked()
{
    // An absent preference reads as 1, so the first toggle stores 0. A stored 0 becomes 1, and so
    // does an unexpected value such as 7.
    const int32_t choice = JoystickPreference() == 1 ? 0 : 1;
    SE::PlayerPrefs::SetInt(Framework::Text(_controlKey), choice);
    // The choice is already saved at this point, so it is kept even when no gamepad is alive to
    // switch over at once.
    if (VirtualGamepad* gamepad = VirtualGamepad::instance; Framework::IsAlive(gamepad))
        gamepad->set_UsingJoystickControls(choice == 1);
    SetTouchControlLabel();
}

void OptionPresenter::HandleGameCenterButtonClicked()
{
    // The request is made whether or not the player is signed in; the sign-in state decides just
    // whether the notice appears.
    GameCenterBinding::showAchievements();
    if (GameCenterBinding::isPlayerAuthenticated() || !Framework::IsAlive(m_gameServiceNotice))
        return;
    // The text is looked up at each showing, so it follows the localization in force at that
    // moment.
    m_gameServiceNotice->set_text(Localization::Get(Framework::Text(kGameServiceUnavailable)));
    ShowNotice(m_gameServiceNotice, true);
}

bool OptionPresenter::CreditsShowing()
{
    return Framework::Required(m_creditsPresenter)->get_isVisible();
}

void OptionPresenter::HandleCreditsClicked()
{
    // A second click during the roll would otherwise start it again. CreditsShowing also passes
    // m_creditsPresenter through Required, ahead of its direct use below.
    if (CreditsShowing())
        return;
    Corvane::Audio::AudioManager::PlayOneShot(m_menuSelectedSfx);
    CvUIButtonKeys::ClearSelection();
    // The roll hides the options once its first frame is drawn (CreditsPresenter::HideReplacedMenu).
    Framework::Required(m_scenePresenter)->set_filesVisible(false);
    // The callback brings control back to ReselectCreditsButton.
    m_creditsPresenter->Play(CvCallback::Make(&CallReselect, this));
}

void OptionPresenter::ReselectCreditsButton()
{
    // The panel is made visible before its button is selected, so the selection does not land on a
    // hidden object.
    Framework::Required(m_scenePresenter)->set_optionsVisible(true);
    if (CvUIBtn* credits = Framework::Required(TypedView())->get_creditsButton(); credits != nullptr)
        CvUIButtonKeys::Select(credits->get_gameObject());
}

void OptionPresenter::Update()
{
    // The visibility tests come first, so Cancel is not even read while the panel is hidden or the
    // credits show.
    if (Framework::Required(m_scenePresenter)->get_optionsVisible() && !CreditsShowing() &&
        ButtonInput::GetButtonDown(ButtonCode::Cancel))
        ExitOptions();
}

void OptionPresenter::ExitOptions()
{
    TitleScenePresenter* title = Framework::Required(m_scenePresenter);
    // Repeats Update's tests because the method is public and listed for the script runtime, so it
    // can be entered without passing through Update.
    if (!title->get_optionsVisible() || CreditsShowing())
        return;
    Corvane::Audio::AudioManager::PlayOneShot(m_menuBackSfx);
    CvUIButtonKeys::ClearSelection();
    title->set_optionsVisible(false);
    title->set_filesVisible(true);
    title->set_creditsVisible(false);
    title->set_friendsVisible(false);
    // Comes last, when the file panel is visible again and the others are hidden, so the file
    // presenter restarts on a menu that is already showing.
    static_cast<Presenter*>(Framework::Required(m_filePresenter))->ResetBindGo();
}
}

SCRIPT_MEMBERS(Corvane::Speck::OptionPresenter)
{
    SCRIPT_FIELD(m_startsSelected);
    SCRIPT_FIELD(m_filePresenter);
    SCRIPT_FIELD(m_scenePresenter);
    SCRIPT_FIELD(m_creditsPresenter);
    SCRIPT_FIELD(m_menuSelectedSfx);
    SCRIPT_FIELD(m_menuBackSfx);
    SCRIPT_FIELD(m_gameServiceNotice);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(ExitOptions);
    SCRIPT_METHOD(ReselectCreditsButton);
}
