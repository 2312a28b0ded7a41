// The cinema cards: where the scene goes by the preference, how long three cards take, a Cancel in
// the first fade, and a caption that follows its card.
#include <gtest/gtest.h>

#include "Game/FrontEnd/CinemaScenePresenter.h"
#include "Game/FrontEnd/CinemaSceneView.h"
#include "Game/FrontEnd/CopyColor.h"
#include "Game/Framework/RIRI/CvRIRINoWidgetBtn.h"
#include "Game/Places/SpeckPlaces.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Game/FrontEnd/FrontEndFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Game/Framework/FrameworkText.h"

namespace front_end_tests
{
namespace
{
using Corvane::Speck::Cinema::CinemaScenePresenter;
using Corvane::Speck::Cinema::CopyColor;

// The view and the presenter sit on one object, and the tests read the result in two places: the
// cards' alpha for the fades and the recording application controller (m_App) for where the scene
// went. 30 frames are one second.
class CinemaTest : public FrontEndTest
{
protected:
    // Three cards (their widgets disabled) and the presenter; its Start runs in the next frame.
    void MakeCinema()
    {
        MakeServices();
        AddCinema();
    }

    // Split from MakeCinema so that a test can build several cinemas over one set of services.
    // m_Cards, m_View and m_Cinema then point at the newest one only; an earlier cinema stays in
    // the scene until the test disables or destroys it.
    void AddCinema()
    {
        SE::GameObject* cinema = Object("Cinema");
        auto* view = cinema->AddComponent<CinemaSceneView>();
        view->m_cinemaCards = ScriptNewArray<UITexture*>(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            UITexture* card = Child(cinema, "Card")->AddComponent<UITexture>();
            card->set_enabled(false);
            (*view->m_cinemaCards)[i] = card;
        }
        m_Cards = view->m_cinemaCards;
        m_View = view;
        m_Cinema = cinema->AddComponent<CinemaScenePresenter>();
    }

    float Alpha(int32_t card) { return (*m_Cards)[card]->get_color().a; }

    // Frames until a place is asked for, at most `limit`.
    int FramesToLeave(int limit)
    {
        int frames = 0;
        // The loop tests for a request before it runs a frame, so with one already recorded it
        // returns 0. A result equal to the limit can mean that nothing was asked for; callers look
        // at m_App as well.
        while (m_App->asked == 0 && frames < limit)
        {
            RunFrame();
            ++frames;
        }
        return frames;
    }

    ScriptArrayOf<UITexture*>* m_Cards = nullptr;
    Corvane::Speck::CinemaSceneView* m_View = nullptr;
    CinemaScenePresenter* m_Cinema = nullptr;
};
}

// A damaged scene can leave the presenter without its view: its start raises the null reference,
// which the bridge reports, instead of reading through it.
TEST_F(CinemaTest, APresenterWithoutItsViewRaisesTheNullReferenceAtItsStart)
{
    MakeServices();
    Object("Cinema")->AddComponent<CinemaScenePresenter>();
    ConsoleCapture console;
    RunFrames(2);
    EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("CinemaScenePresenter:Start()"), std::string::npos) << console.Text();
}

// A damaged scene can also leave the skip button without its game object: the skip raises the null
// reference there, which the bridge reports, instead of calling the game object through null.
TEST_F(CinemaTest, ASkipButtonWithoutItsGameObjectRaisesTheNullReferenceAtTheSkip)
{
    MakeCinema();
    CvUIBtn* skip = Child(Object("Cinema"), "Skip")->AddComponent<CvRIRINoWidgetBtn>();
    m_View->m_skipButton = skip;
    auto* button = static_cast<Component*>(ScriptingObjectToEngineObject(skip));
    GameObject* holder = button->GetGameObject();
    // Taking the component off its holder without destroying it leaves the script object alive
    // with a component that has no game object, which is the state the skip must meet.
    holder->RemoveComponentAtIndex(holder->GetComponentIndex(button));
    RunFrames(10);
    ConsoleCapture console;
    Press(ButtonCode::Cancel);
    RunFrames(2);
    EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("CinemaScenePresenter:Update()"), std::string::npos) << console.Text();
    // The holder no longer owns the component, so destroying the holder would not reach it; it is
    // destroyed by hand here.
    DestroyObjectImmediate(button, true);
}

TEST_F(CinemaTest, WithoutThePreferenceThreeCardsRunAboutThirtyFourSecondsAndGoBackToTheTitle)
{
    MakeCinema();
    RunFrames(15);
    EXPECT_NEAR(Alpha(0), 0.5f, 0.05f) << "the first card fades in over a second";
    // The 15 frames already run count too. The limit of 1200 frames is 40 seconds, beyond the
    // expected 34 (1020 frames), so a story that runs too long fails on its time and does not
    // hang.
    const int frames = 15 + FramesToLeave(40 * 30);
    EXPECT_NEAR(frames / 30.0, 34.0, 0.2);
    EXPECT_EQ(m_App->last, SpeckPlaces::get_TITLE());
    EXPECT_NEAR(Alpha(2), 0.0f, 1e-6f);
    RunFrames(30);
    EXPECT_EQ(m_App->asked, 1) << "the change is asked for once";
}

TEST_F(CinemaTest, AsANewGamesIntroItEndsInTheFirstLevel)
{
    SE::PlayerPrefs::SetInt(Framework::Text(TitleScenePresenter::kCinemaToTitleKey), 0);
    MakeCinema();
    // Set before the first frame, while the presenter has not started. At the default pace the
    // story takes about 1020 frames, more than the 900 allowed below.
    m_Cinema->m_secondsForEachCard = 0.5f;
    FramesToLeave(30 * 30);
    EXPECT_EQ(m_App->last, SpeckPlaces::get_GAMEPLAY());
    EXPECT_EQ(Framework::Utf8(m_Save->get_levelData()->get_currentLevelId()), "Brambleton");
}

TEST_F(CinemaTest, CancelInTheFirstFadeFadesTheFirstCardOutAndLeaves)
{
    MakeCinema();
    RunFrames(10);
    // About a third after ten frames of a one-second fade. It has to be above zero, or the later
    // check for a smaller alpha could not hold.
    const float shown = Alpha(0);
    ASSERT_GT(shown, 0.0f);
    Press(ButtonCode::Cancel);
    RunFrames(3);
    EXPECT_LT(Alpha(0), shown) << "fading out";
    const int frames = FramesToLeave(60);
    EXPECT_LT(frames, 15);
    EXPECT_NEAR(Alpha(0), 0.0f, 1e-6f);
    EXPECT_EQ(m_App->last, SpeckPlaces::get_TITLE());
    EXPECT_NEAR(Alpha(1), 0.0f, 1e-6f);
}

// A player moves on with the keys that move on elsewhere, not only with Cancel; the attract story,
// which nobody asked for, gives way to any button, and the intro does not skip on a walk key.
TEST_F(CinemaTest, TheKeysThatMoveOnSkipTheStoryAndAnyButtonEndsTheAttract)
{
    struct Case
    {
        int preference;
        ButtonCode button;
        bool skips;
    };
    MakeServices();
    const Case cases[] = {
        {0, ButtonCode::Ok, true},   {0, ButtonCode::Jump, true},   {0, ButtonCode::Action, true},
        {0, ButtonCode::Right, false}, {1, ButtonCode::Right, true}, {1, ButtonCode::Ok, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "preference " << c.preference << " button "
                                        << static_cast<int32_t>(c.button));
        SE::PlayerPrefs::SetInt(Framework::Text(TitleScenePresenter::kCinemaToTitleKey), c.preference);
        AddCinema();
        RunFrames(40);
        Press(c.button);
        RunFrame();
        EXPECT_EQ(m_Cinema->isSkipping, c.skips);
        EXPECT_EQ(m_App->asked, 0) << "a skip fades the card out before it leaves";
        // asked is not reset between cases. Disabling the presenter stops its fade before it can
        // ask for a place, so the next case still finds 0.
        m_Cinema->set_enabled(false);
    }
}

TEST_F(CinemaTest, ASceneForcedToTheTitleGoesThereWhateverThePreferenceAndASecondSkipChangesNothing)
{
    SE::PlayerPrefs::SetInt(Framework::Text(TitleScenePresenter::kCinemaToTitleKey), 0);
    MakeCinema();
    m_Cinema->forceToTitleScreen = true;
    RunFrames(20);
    m_Cinema->StartSkip();
    RunFrames(5);
    const float fading = Alpha(0);
    // If a second skip began the fade again, the alpha would jump back up or stand still; it must
    // be lower one frame later.
    m_Cinema->StartSkip();
    RunFrame();
    EXPECT_LT(Alpha(0), fading) << "the fade goes on";
    FramesToLeave(60);
    RunFrames(10);
    EXPECT_EQ(m_App->asked, 1);
    EXPECT_EQ(m_App->last, SpeckPlaces::get_TITLE());
}

TEST_F(CinemaTest, AStoryWithCreditsAtTheTitleAsksForThemOnlyWhenItGoesThere)
{
    struct Case
    {
        int preference;
        bool force;
        bool asked;
    };
    MakeServices();
    // A new game's intro (0) goes to the first level and asks for no credits; forced to the title
    // it asks for them, as does the attract story (1), which ends at the title anyway.
    for (const Case& c : {Case{0, false, false}, Case{0, true, true}, Case{1, false, true}})
    {
        SCOPED_TRACE(testing::Message() << "preference " << c.preference << " forced " << c.force);
        SE::PlayerPrefs::SetInt(Framework::Text(TitleScenePresenter::kCinemaToTitleKey), c.preference);
        AddCinema();
        m_Cinema->forceToTitleScreen = c.force;
        m_Cinema->m_creditsAtTitle = true;
        RunFrames(5);
        m_Cinema->StartSkip();
        // The case before left asked at 1, and FramesToLeave would return at once on it.
        m_App->asked = 0;
        FramesToLeave(60);
        ASSERT_EQ(m_App->asked, 1);
        EXPECT_EQ(TitleScenePresenter::get_creditsRequested(), c.asked);
        // The request is class-wide and outlives the cinema, so it is cleared before the next case
        // reads it.
        TitleScenePresenter::ClearCreditsRequest();
        SE::Object::DestroyImmediate(m_Cinema->get_gameObject());
    }
}

TEST_F(CinemaTest, ACaptionTakesItsCardsColour)
{
    MakeCinema();
    SE::GameObject* caption = Object("Caption");
    caption->AddComponent<UILabel>()->set_enabled(false);
    auto* copy = caption->AddComponent<CopyColor>();
    copy->m_colorToCopy = (*m_Cards)[0];
    RunFrames(10);
    // Both colours are read after the same frame. During the fade the alpha moves by about 0.03 a
    // frame, so a caption one frame behind its card would fail here.
    EXPECT_FLOAT_EQ(caption->GetComponent<UILabel>()->get_color().a, Alpha(0));
    EXPECT_GT(Alpha(0), 0.0f);
}
}

namespace front_end_tests
{
TEST_F(CinemaTest, TheFirstCardHidesTheLoadingDisplayAndASkipShowsItUntilThePlaceChanges)
{
    MakeCinema();
    LoadingDisplay* display = MakeLoadingDisplay();
    display->Display(true);
    RunFrame();
    EXPECT_FALSE(display->get_IsCurrentlyLoading()) << "the first card hides it";
    m_Cinema->StartSkip();
    EXPECT_TRUE(display->get_IsCurrentlyLoading()) << "a skip shows it";
    // Hidden by hand after the skip has shown it, so the last check can pass only if the place
    // change shows it again.
    display->Display(false);
    FramesToLeave(60);
    EXPECT_EQ(m_App->asked, 1);
    EXPECT_TRUE(display->get_IsCurrentlyLoading()) << "the place change shows it again";
}
}
