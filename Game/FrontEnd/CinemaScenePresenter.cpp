/*
 * Steps through the picture cards as a small state machine, once a frame. Start hides the cards;
 * Update then alternates between a fade, while transitioningCards is set, and a wait of totalTime
 * seconds. currentCard moves on at the end of a fade, so during a wait the card on show is
 * currentCard - 1, and a fade with currentCard equal to the card count takes the last one out.
 * StartSkip sets isSkipping, which overrides both phases, and GoToNextScene starts the change of
 * place and disables the presenter.
 */
#include "Game/FrontEnd/CinemaScenePresenter.h"

#include "Game/Framework/App/AppController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/FrontEnd/TitleScenePresenter.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/WorldType.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck::Cinema
{
namespace SE = RevazErevav;

namespace
{
void CallStartSkip(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<CinemaScenePresenter*>(callback.target)->StartSkip();
}
}

int32_t CinemaScenePresenter::CardCount()
{
    ScriptArrayOf<UITexture*>* cards = Framework::Required(TypedView())->get_cinemaCards();
    // A missing array counts as no cards, so loops over the count need no null check.
    return cards != nullptr ? cards->GetLength() : 0;
}

UITexture* CinemaScenePresenter::Card(int32_t index)
{
    // The index must lie between 0 and CardCount() - 1; the array itself is not tested here, so
    // callers go by the count first.
    return Framework::Required((*TypedView()->get_cinemaCards())[index]);
}

float CinemaScenePresenter::AlphaOf(UITexture* card)
{
    return card->get_color().a;
}

void CinemaScenePresenter::SetCardAlpha(UITexture* card, float alpha)
{
    // The whole colour is read and written back so that only alpha changes and the card keeps its
    // tint.
    SE::Color color = card->get_color();
    color.a = alpha;
    card->set_color(color);
}

void CinemaScenePresenter::OnEnable()
{
    if (CvUIBtn* skip = Framework::Required(TypedView())->get_skipButton(); skip != nullptr)
        skip->add_GotClicked(CvCallback::Make(&CallStartSkip, this));
}

void CinemaScenePresenter::OnDisable()
{
    // Tests for a live object, not just null, because the button may be destroyed before this
    // presenter is disabled.
    if (CvUIBtn* skip = Framework::Required(TypedView())->get_skipButton(); Framework::IsAlive(skip))
        skip->remove_GotClicked(CvCallback::Make(&CallStartSkip, this));
}

void CinemaScenePresenter::Start()
{
    SE::AudioClip* music = Framework::Required(TypedView())->get_cinemaMusic();
    // Music is optional: with no clip, a disabled locator or no service, the scene runs without
    // starting any.
    if (music != nullptr && ServiceLocator::get_isEnabled())
        if (auto* service = ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>())
            service->PlayMusic(music, true, true);
    m_goBackToTitleScene =
        SE::PlayerPrefs::GetInt(Framework::Text(TitleScenePresenter::kCinemaToTitleKey), 1) == 1;
    // Clears whatever alpha the cards were set up with, so the first one fades in from nothing.
    for (int32_t i = 0; i < CardCount(); ++i)
        SetCardAlpha(Card(i), 0.0f);
    currentCard = 0;
    ShowCard();
}

void CinemaScenePresenter::ShowCard()
{
    DisplayLoading(false);
    // The clock restarts here but stands still during the fade, so each card gets its full time
    // after it. Three cards at 10 seconds take about 3 * (1 + 10) + 1 = 34 seconds, the last
    // second being the final fade out.
    elapsedTime = 0.0f;
    totalTime = m_secondsForEachCard;
    transitioningCards = true;
}

void CinemaScenePresenter::Update()
{
    const int32_t n = CardCount();
    const float delta = SE::Time::get_deltaTime();
    if (isSkipping)
    {
        // With no cards there is nothing to fade, and Card(0) would be out of range.
        if (n == 0)
        {
            GoToNextScene();
            return;
        }
        // While a card is on show currentCard is already one ahead: 2 gives index 1. The cap
        // covers the value after the last fade: with 3 cards, 4 becomes 3 and gives index 2. At 0
        // the first card is used.
        UITexture* card = Card(currentCard > 0 ? std::min(currentCard, n) - 1 : 0);
        // The card's colour may not hold the exact value; the step's own result decides.
        const float alpha = SE::Mathf::MoveTowards(AlphaOf(card), 0.0f, delta);
        SetCardAlpha(card, alpha);
        if (alpha <= 0.0f)
            GoToNextScene();
        return;
    }
    // Tested before the fade and the wait, so a skip is taken in either; its own fade begins on
    // the next frame.
    if (SkipAsked())
    {
        StartSkip();
        return;
    }
    if (transitioningCards)
    {
        if (currentCard < 0 || currentCard > n)
        {
            ++currentCard;
            transitioningCards = false;
        }
        else if (currentCard == n)
        {
            // With no cards this branch is met on the first Update: alpha is 0 and the scene is
            // left at once.
            UITexture* last = n > 0 ? Card(n - 1) : nullptr;
            const float alpha = last != nullptr ? SE::Mathf::MoveTowards(AlphaOf(last), 0.0f, delta) : 0.0f;
            if (last != nullptr)
                SetCardAlpha(last, alpha);
            if (alpha <= 0.0f)
            {
                ++currentCard;
                transitioningCards = false;
                GoToNextScene();
            }
        }
        else
        {
            // A cross-fade driven by the incoming card alone. With currentCard 1, its alpha at
            // 0.30 and a 0.02 second frame, card 1 goes to 0.32, card 0 to 0.68 and the others to
            // 0.
            const float a = SE::Mathf::MoveTowards(AlphaOf(Card(currentCard)), 1.0f, delta);
            for (int32_t i = 0; i < n; ++i)
                SetCardAlpha(Card(i), i == currentCard ? a : (i == currentCard - 1 ? 1.0f - a : 0.0f));
            // MoveTowards stops at its target, so a long frame ends the fade at exactly 1 and the
            // card before at 0.
            if (a >= 1.0f)
            {
                ++currentCard;
                transitioningCards = false;
            }
        }
        return;
    }
    // Reached only between fades, as the fade branch returns above.
    elapsedTime += delta;
    if (elapsedTime >= totalTime)
    {
        if (currentCard > n)
        {
            GoToNextScene();
            set_enabled(false);
        }
        ShowCard();
    }
}

bool CinemaScenePresenter::SkipAsked() const
{
    // The keys a player presses to move on (Ok, a jump, an attack) skip as Cancel and a tap do;
    // the attract story, which nobody asked for, gives way to any button.
    for (ButtonCode code : {ButtonCode::Cancel, ButtonCode::Ok, ButtonCode::Jump, ButtonCode::Action})
        if (ButtonInput::GetButtonDown(code))
            return true;
    // With forceToTitleScreen set, only the four codes above and the skip button count, even if
    // the preference also leads to the title.
    return m_goBackToTitleScene && !forceToTitleScreen && ButtonInput::get_anyButtonDown();
}

void CinemaScenePresenter::StartSkip()
{
    // The button and the keys both lead here; a repeated request changes nothing.
    if (isSkipping)
        return;
    // Hidden so that it cannot be clicked again during the fade out.
    if (CvUIBtn* skip = Framework::Required(TypedView())->get_skipButton(); Framework::IsAlive(skip))
        Framework::Required(skip->get_gameObject())->SetActive(false);
    DisplayLoading(true);
    isSkipping = true;
}

void CinemaScenePresenter::GoToNextScene()
{
    DisplayLoading(true);
    if (m_goBackToTitleScene || forceToTitleScreen)
    {
        // Requested before the change of place starts, so the title finds the request when it
        // opens.
        if (m_creditsAtTitle)
            TitleScenePresenter::RequestCreditsOnArrival();
        Corvane::App::AppController::GoToPlaceAsync(SpeckPlaces::get_TITLE());
    }
    else
    {
        GameDataService* data = Framework::Required(GameDataService::Find());
        LevelData* first = Framework::Required(data->get_levelDatabase()->GetLevelData(WorldType::village, 0));
        // The save must name the first village level before gameplay is asked for, or gameplay
        // could open with the level id set earlier.
        Framework::Required(SaveService::Find())->get_levelData()->set_currentLevelId(first->m_title);
        Corvane::App::AppController::GoToPlaceAsync(SpeckPlaces::get_GAMEPLAY());
    }
    // Stops Update, so later frames do not ask for the place again while the change is under way.
    set_enabled(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Cinema::CinemaScenePresenter)
{
    // These three are settings kept with the scene; the NotSerialized ones are running state that
    // begins anew each time.
    SCRIPT_FIELD(forceToTitleScreen);
    SCRIPT_FIELD(m_creditsAtTitle);
    SCRIPT_FIELD(m_secondsForEachCard);
    SCRIPT_FIELD(isSkipping).NotSerialized();
    SCRIPT_FIELD(m_goBackToTitleScene).NotSerialized();
    SCRIPT_FIELD(currentCard).NotSerialized();
    SCRIPT_FIELD(elapsedTime).NotSerialized();
    SCRIPT_FIELD(totalTime).NotSerialized();
    SCRIPT_FIELD(transitioningCards).NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(StartSkip);
}
