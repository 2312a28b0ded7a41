/*
 * Drives the title screen: start screen, file menu, options, credits, the start of a game and the
 * idle cinema. DoBind subscribes to the shared model, whose events come back through small free
 * functions to methods that enable panels and set what is visible. Update polls the buttons and
 * runs the timers, in a fixed order: arrival credits first, then opening the files, the wait
 * before leaving the scene, quitting and idling. Fields such as m_shownFiles and m_loadingGame
 * carry the state from frame to frame.
 */
#include "Game/FrontEnd/TitleScenePresenter.h"

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ScenePresenter.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/FrontEnd/CreditsPresenter.h"
#include "Game/FrontEnd/FileSelectPresenter.h"
#include "Game/FrontEnd/OptionPresenter.h"
#include "Game/FrontEnd/TitleSceneModel.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Loading/LoadingDisplay.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/Progress/SaveService.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The cast checks nothing, so callbacks using these functions must be made with a
// TitleScenePresenter as target, as Subscribe and RollArrivalCredits do.
TitleScenePresenter* PresenterOf(const CvCallback& callback)
{
    return static_cast<TitleScenePresenter*>(callback.target);
}

void CallShowStart(const CvCallback& callback) { PresenterOf(callback)->ShowStart(); }
void CallLoadGame(const CvCallback& callback) { PresenterOf(callback)->LoadGame(); }
void CallOptionSelected(const CvCallback& callback) { PresenterOf(callback)->HandleOptionSelected(); }
void CallOptionClosed(const CvCallback& callback) { PresenterOf(callback)->HandleOptionClosed(); }
void CallCreditsSelected(const CvCallback& callback) { PresenterOf(callback)->HandleCreditsSelected(); }
void CallCreditsClosed(const CvCallback& callback) { PresenterOf(callback)->HandleCreditsClosed(); }
void CallArrivalCreditsEnded(const CvCallback& callback) { PresenterOf(callback)->HandleArrivalCreditsEnded(); }

// Null while the locator is disabled. PlayMusic requires a result once it has a clip; StopMusic
// does without one.
Corvane::Audio::MusicService* Music()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>()
                                           : nullptr;
}
}

bool TitleScenePresenter::Flag(const char* name)
{
    return Framework::Required(Framework::Required(TypedView())->get_titleMenuAnimator())
        ->GetBool(Framework::Text(name));
}

void TitleScenePresenter::SetFlag(const char* name, bool value)
{
    Framework::Required(Framework::Required(TypedView())->get_titleMenuAnimator())
        ->SetBool(Framework::Text(name), value);
}

void TitleScenePresenter::set_startScreenVisible(bool value)
{
    SetFlag("start", value);
    // The scrim goes to alpha 0 with the start screen and to 0.5 without it.
    Framework::Required(m_scrim)->SetAlpha(value ? 0.0f : 0.5f, 2.0f);
}

// Start and DoBind both need the model, so whichever runs first creates it and the other finds it
// in place.
TitleSceneModel* TitleScenePresenter::EnsureModel()
{
    if (TypedModel() == nullptr)
        set_Model(ScriptNew<TitleSceneModel>());
    return TypedModel();
}

void TitleScenePresenter::Start()
{
    // The timers in Update add up delta time, which would stand still if an earlier scene had left
    // the time scale at 0.
    SE::Time::set_timeScale(1.0f);
    PlayMusic();
    EnsureModel();
    m_idleStartScreenElapsedTime = 0.0f;
    DisplayLoading(false);
}

// One list of pairs serves both adding and removing, so an event added to it is also released on
// unbinding.
void TitleScenePresenter::Subscribe(TitleSceneModel* model, bool add)
{
    auto change = [add](CvCallbackList& list, CvCallback* callback) {
        if (add)
            list.push_back(callback);
        else
            RemoveLastSame(list, callback);
    };
    change(model->CancelledFileSelect, CvCallback::Make(&CallShowStart, this));
    change(model->LoadRequested, CvCallback::Make(&CallLoadGame, this));
    change(model->OptionSelected, CvCallback::Make(&CallOptionSelected, this));
    change(model->OptionClosed, CvCallback::Make(&CallOptionClosed, this));
    change(model->CreditsSelected, CvCallback::Make(&CallCreditsSelected, this));
    change(model->CreditsClosed, CvCallback::Make(&CallCreditsClosed, this));
}

void TitleScenePresenter::DoBind()
{
    TitleSceneModel* model = EnsureModel();
    ScenePresenter::DoBind();
    Subscribe(model, true);
}

void TitleScenePresenter::DoUnbind()
{
    ScenePresenter::DoUnbind();
    // TypedModel, not EnsureModel: unbinding should not create a model only to unsubscribe from
    // it.
    if (TitleSceneModel* model = TypedModel())
        Subscribe(model, false);
}

// The idle time is 0 after Start and after the arrival credits, so the menu stays shut until
// Update has added a frame's time. A button press resets it too, but Update adds the frame's time
// right after, so that does not block the next frame.
bool TitleScenePresenter::CanShowFileMenu()
{
    FileSelectPresenter* files = Framework::Required(TypedView())->get_fileSelectPresenter();
    return !Framework::Required(files)->get_loadingNextLevel() && m_idleStartScreenElapsedTime > 0.0f &&
           !get_filesVisible() && !get_optionsVisible() && !get_creditsVisible();
}

void TitleScenePresenter::Update()
{
    if (s_creditsOnArrival)
        RollArrivalCredits();
    // During the roll the rest of Update is skipped: no menu opens, Cancel does not quit and no
    // idle time is counted.
    if (m_rollingArrivalCredits)
    {
        // The press that ended the roll comes before its fade; one during the fade is for the files.
        CreditsPresenter* credits = Framework::Required(TypedView())->get_creditsPresenter();
        if (credits->get_isEnding() && ButtonInput::GetButtonDown(ButtonCode::Ok))
            m_filesAfterArrivalCredits = true;
        return;
    }
    bool openedFiles = false;
    // A press remembered from the credits' fade stays pending until the menu may open, then counts
    // as an Ok press and is used up.
    if (CanShowFileMenu() && (m_filesAfterArrivalCredits || ButtonInput::GetButtonDown(ButtonCode::Ok)))
    {
        m_filesAfterArrivalCredits = false;
        ShowFileMenu();
        openedFiles = true;
    }
    // The wait does not advance in the frame that opens the files. m_asyncLoading makes the scene
    // change happen once, although m_loadingGame stays set.
    if (!openedFiles && m_loadingGame && !m_asyncLoading)
    {
        elapsedTime += SE::Time::get_deltaTime();
        if (elapsedTime >= totalTime)
        {
            GoToNextScene();
            m_asyncLoading = true;
        }
    }
    // ShowFileMenu sets this and ShowStart clears it, while the option and credits handlers leave
    // it alone. So Cancel and the idle timer are also out of play in the screens reached from the
    // files.
    if (m_shownFiles)
        return;
    // The Cancel that closed the file menu this frame is not also a request to quit.
    if (ButtonInput::GetButtonDown(ButtonCode::Cancel) && m_filesClosedFrame != SE::Time::get_frameCount())
    {
        SE::Application::Quit();
        return;
    }
    if (ButtonInput::get_anyButton())
        m_idleStartScreenElapsedTime = 0.0f;
    m_idleStartScreenElapsedTime += SE::Time::get_deltaTime();
    // With an idle limit of 30 s, a press at 29 s starts the count again from 0. The flag keeps
    // the cinema from being requested again in the frames before the scene changes.
    if (!m_idleCinemaRequested && m_idleStartScreenElapsedTime >= Framework::Required(TypedView())->get_idleStartScreenTime())
    {
        m_idleCinemaRequested = true;
        // GoToChosenGame writes 0 under this key before it opens the same cinema for a new game,
        // so the value tells the two visits apart.
        SE::PlayerPrefs::SetInt(Framework::Text(kCinemaToTitleKey), 1);
        Corvane::App::AppController::GoToPlaceAsync(SpeckPlaces::get_CINEMA());
    }
}

void TitleScenePresenter::RollArrivalCredits()
{
    // Cleared before the early return, so a view without a credits presenter gives up once rather
    // than trying again each frame.
    ClearCreditsRequest();
    CreditsPresenter* credits = Framework::Required(TypedView())->get_creditsPresenter();
    if (credits == nullptr)
        return;
    m_rollingArrivalCredits = true;
    // The roll hides the start screen once its first frame is drawn.
    set_friendsVisible(false);
    credits->set_enabled(true);
    credits->Play(CvCallback::Make(&CallArrivalCreditsEnded, this));
}

void TitleScenePresenter::HandleArrivalCreditsEnded()
{
    m_rollingArrivalCredits = false;
    // Time spent on the credits does not count as idling. The reset also holds back the file menu
    // until a following Update has added time.
    m_idleStartScreenElapsedTime = 0.0f;
    set_startScreenVisible(true);
    set_friendsVisible(true);
}

void TitleScenePresenter::ShowFileMenu()
{
    // HandleOptionClosed calls this without testing first, so the condition is checked here as
    // well as in Update.
    if (!CanShowFileMenu())
        return;
    TitleSceneModel* model = EnsureModel();
    TitleSceneView* view = TypedView();
    // CanShowFileMenu has already required both the view and its file select presenter, so neither
    // is checked again.
    view->get_fileSelectPresenter()->GoWith(model);
    SetFlag("confirm", false);
    set_filesVisible(true);
    set_optionsVisible(false);
    Corvane::Audio::AudioManager::PlayOneShot(view->get_pressAnyKeySfx());
    m_shownFiles = true;
}

void TitleScenePresenter::ShowStart()
{
    set_filesVisible(false);
    SetFlag("confirm", false);
    set_friendsVisible(true);
    m_shownFiles = false;
    m_filesClosedFrame = SE::Time::get_frameCount();
}

void TitleScenePresenter::HandleOptionSelected()
{
    TitleSceneView* view = Framework::Required(TypedView());
    Corvane::Audio::AudioManager::PlayOneShot(view->get_menuSelectedSfx());
    Framework::Required(view->get_optionPresenter())->set_enabled(true);
    ShowOption();
}

void TitleScenePresenter::ShowOption()
{
    // Reached from the files and from closing the credits. Both handlers have required the option
    // presenter and enabled it before it is given the model here.
    Framework::Required(TypedView())->get_optionPresenter()->GoWith(EnsureModel());
    set_optionsVisible(true);
    set_creditsVisible(false);
    set_friendsVisible(false);
}

void TitleScenePresenter::HandleOptionClosed()
{
    TitleSceneView* view = Framework::Required(TypedView());
    Corvane::Audio::AudioManager::PlayOneShot(view->get_menuBackSfx());
    Framework::Required(view->get_optionPresenter())->set_enabled(false);
    Framework::Required(view->get_fileSelectPresenter())->set_enabled(true);
    ShowFileMenu();
}

void TitleScenePresenter::HandleCreditsSelected()
{
    TitleSceneView* view = Framework::Required(TypedView());
    Framework::Required(view->get_creditsPresenter())->set_enabled(true);
    Framework::Required(view->get_optionPresenter())->set_enabled(false);
    ShowCredits();
}

void TitleScenePresenter::ShowCredits()
{
    // HandleCreditsSelected has already required and enabled this presenter.
    Framework::Required(TypedView())->get_creditsPresenter()->GoWith(EnsureModel());
    set_creditsVisible(true);
    set_friendsVisible(false);
}

void TitleScenePresenter::HandleCreditsClosed()
{
    TitleSceneView* view = Framework::Required(TypedView());
    Corvane::Audio::AudioManager::PlayOneShot(view->get_menuBackSfx());
    Framework::Required(view->get_creditsPresenter())->set_enabled(false);
    Framework::Required(view->get_optionPresenter())->set_enabled(true);
    ShowOption();
}

void TitleScenePresenter::LoadGame()
{
    // A repeated request would play the sound and effect again and set the timer back to 0,
    // delaying the start.
    if (m_loadingGame)
        return;
    TitleSceneView* view = Framework::Required(TypedView());
    StopMusic();
    Corvane::Audio::AudioManager::PlayOneShot(view->get_startSfx());
    DisplayLoading(true);
    if (SE::GameObject* effect = view->get_fadeOutEffectPrefab(); effect != nullptr)
        SE::Object::Instantiate(effect, view->get_fadeOutEffectPosition(), SE::Quaternion::get_identity());
    if (tapToStartText != nullptr)
        tapToStartText->SetActive(false);
    // Update counts from here up to totalTime. With a start sound of 1.5 s the scene is left in
    // the first frame where the sum reaches 1.5; with a totalTime of 0 the first pass through that
    // branch is enough.
    elapsedTime = 0.0f;
    // The start sound times the start; a scene without one starts the game at once rather than
    // leave the player under the loading display for good.
    SE::AudioClip* startSound = view->get_startSfx();
    if (startSound == nullptr)
        Framework::LogWarning(Framework::TimePrefix() + " TitleManager is missing startSfx; the game starts at once.");
    totalTime = startSound != nullptr ? startSound->get_length() : 0.0f;
    m_loadingGame = true;
}

void TitleScenePresenter::PlayMusic()
{
    // A missing clip is logged and leaves the title silent, before the music service is asked for.
    SE::AudioClip* music = Framework::Required(TypedView())->get_titleMusic();
    if (music == nullptr)
    {
        Framework::LogWarning(Framework::TimePrefix() + " TitleManager is missing titleMusic.");
        return;
    }
    Framework::Required(Music())->PlayMusic(music, true, true);
}

void TitleScenePresenter::StopMusic()
{
    if (Corvane::Audio::MusicService* music = Music())
        music->Stop();
}

void TitleScenePresenter::GoToNextScene()
{
    DisplayLoading(true);
    GoToChosenGame();
}

// Does nothing when there is no display or it is no longer alive, so callers need not check.
void DisplayLoading(bool show)
{
    if (LoadingDisplay* display = LoadingDisplay::get_instance(); display != nullptr && Framework::IsAlive(display))
        display->Display(show);
}

void GoToChosenGame()
{
    SaveService* save = SaveService::Find();
    // Without a save service slot 0 is looked up. An empty slot is a new game and goes through the
    // cinema; a used one goes straight to the map.
    const SaveFileSummary summary = SaveService::GetSaveFileSummary(save != nullptr ? save->get_profileIndex() : 0);
    if (summary.empty)
    {
        SE::PlayerPrefs::SetInt(Framework::Text(TitleScenePresenter::kCinemaToTitleKey), 0);
        Corvane::App::AppController::GoToPlaceAsync(SpeckPlaces::get_CINEMA());
    }
    else
    {
        Corvane::App::AppController::GoToPlaceAsync(SpeckPlaces::get_MAP());
    }
}
}

// Only tapToStartText and m_scrim lack the NotSerialized mark; the other fields listed are state
// of the running scene.
SCRIPT_MEMBERS(Corvane::Speck::TitleScenePresenter)
{
    SCRIPT_FIELD(tapToStartText);
    SCRIPT_FIELD(m_scrim);
    SCRIPT_FIELD(m_loadingGame).NotSerialized();
    SCRIPT_FIELD(m_shownFiles).NotSerialized();
    SCRIPT_FIELD(m_asyncLoading).NotSerialized();
    SCRIPT_FIELD(m_idleStartScreenElapsedTime).NotSerialized();
    SCRIPT_FIELD(totalTime).NotSerialized();
    SCRIPT_FIELD(elapsedTime).NotSerialized();
    SCRIPT_FIELD(m_idleCinemaRequested).NotSerialized();
    SCRIPT_FIELD(m_filesClosedFrame).NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(ShowFileMenu);
}
