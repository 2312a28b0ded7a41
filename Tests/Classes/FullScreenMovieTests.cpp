// Full-screen movies over the platform's movie player stand-in, which has no decoder: the engine
// is paused by the system, the movie's controller is presented over the root controller on the
// next turn, and the movie ends (by itself at the turn after, by a touch, or by the application
// resigning active) with the controller dismissed and the engine resumed once it is active.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Darev/FullScreenMovie.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/DarevViewController.h"
#include "Platform/Touch/TouchDispatcher.h"
#include "Tests/Classes/HostTestFixture.h"

namespace full_screen_movie_tests
{
// Starts a host on a fixed bundle path and leaves the recorded calls empty, so that the tests can
// compare exact lists. Turns of the application are run by hand, which lets a test look at the
// state between the request, the presentation and the end of a movie.
class FullScreenMovieTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        if (IsSkipped())
            return;
        // Has to be set before the host starts; relative movie paths resolve under it, as "a.mp4"
        // does to /opt/game/Data/Raw/a.mp4.
        options.bundlePath = "/opt/game";
        StartHost();
        // Drops the calls made while the host started.
        recording.calls.clear();
    }
    void TearDown() override
    {
        // The playing movie is reached through static functions, not through the fixture, so one
        // that a test left running, such as a held one, must end while its host still exists.
        StopFullScreenMovie();
        HostTest::TearDown();
    }

    // The engine's pause and resume calls since the test began.
    std::vector<std::string> PauseCalls() const
    {
        // Keeps order, repeats and the argument: 1 pauses the engine and 0 resumes it.
        std::vector<std::string> pauses;
        std::copy_if(recording.calls.begin(), recording.calls.end(), std::back_inserter(pauses),
                     [](const std::string& call) { return call.starts_with("SetPaused"); });
        return pauses;
    }

    const uint8_t black[4] = {0, 0, 0, 255};
};
}

using namespace full_screen_movie_tests;

// Works on strings alone, so it needs no fixture and no running host.
TEST(FullScreenMoviePaths, RelativeAbsoluteAndURLPaths)
{
    struct Case
    {
        const char* path;
        const char* fullPath;
        const char* url;
    };
    const Case cases[] = {
        {"a.mp4", "Data/Raw/a.mp4", "file:///opt/game/Data/Raw/a.mp4"},
        {"/movies/b.mp4", "/movies/b.mp4", "file:///opt/game/movies/b.mp4"},
        {"http://example.com/c.mp4", "http://example.com/c.mp4", "http://example.com/c.mp4"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MovieFullPath(c.path), c.fullPath) << c.path;
        EXPECT_EQ(MovieURLFromPath(MovieFullPath(c.path), "/opt/game"), c.url) << c.path;
    }
}

TEST(FullScreenMoviePaths, ControlAndScalingModes)
{
    struct Case
    {
        int mode;
        int controlStyle;
        bool cancelOnTouch;
    };
    // The last two modes share control style 0; only cancelOnTouch tells them apart.
    for (const Case& c : {Case{kMovieControlFull, 2, false}, Case{kMovieControlMinimal, 1, false},
                          Case{kMovieControlCancelOnInput, 0, true}, Case{kMovieControlHidden, 0, false}})
    {
        EXPECT_EQ(MovieControlStyleForMode(c.mode).controlStyle, c.controlStyle) << c.mode;
        EXPECT_EQ(MovieControlStyleForMode(c.mode).cancelOnTouch, c.cancelOnTouch) << c.mode;
    }
    // Scaling modes 0 to 3 pass through with their numbers unchanged.
    for (int scaling = 0; scaling < 4; ++scaling)
        EXPECT_EQ(MovieScalingModeForMode(scaling), scaling);
}

TEST_F(FullScreenMovieTest, AMovieIsPresentedOverTheRootAndItsEndResumesTheEngine)
{
    // Bytes become fractions of 255 in the player, so the third one, 51, is expected as 51 / 255 =
    // 0.2.
    const uint8_t color[4] = {255, 0, 51, 255};
    EXPECT_TRUE(PlayFullScreenMovie("a.mp4", color, kMovieControlFull, 2));
    ASSERT_TRUE(MoviePlayerContext::isPlaying());
    MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetURL(), "file:///opt/game/Data/Raw/a.mp4");
    // The engine is paused within the call itself, before a turn has run and before the movie has
    // a controller on screen.
    EXPECT_EQ(PauseCalls(), (std::vector<std::string>{"SetPaused(1)"}));
    // A second movie while one plays is ignored, and still answers true.
    EXPECT_TRUE(PlayFullScreenMovie("b.mp4", black, kMovieControlFull, 0));
    EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), context);

    // This turn creates and presents the controller; the checks below need it.
    application->RunOneTurn();
    DarevVideoViewController* movie = context->GetMovieController();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(controller->rootViewController()->presentedViewController(), movie);
    MoviePlayer& player = *movie->moviePlayer();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.backgroundColor[2], 0.2f);
    EXPECT_EQ(player.controlStyle, 2);
    EXPECT_EQ(player.scalingMode, 2);
    EXPECT_EQ(context->GetCancelView(), nullptr);

    // After an audio route change the movie plays on.
    player.pause();
    GetDefaultNotificationCenter().Post(kAudioSessionRouteChangeNotification, nullptr);
    EXPECT_TRUE(player.isPlaying());

    // Nothing decodes it, so it ends at the next turn; the status bar follows the information
    // dictionary (shown without "UIStatusBarHidden").
    GetHostStatusBar().hidden = true;
    // The movie ends within this turn, so the context, controller and player taken above are not
    // used after it.
    application->RunOneTurn();
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(MoviePlayerContext::currentPlayingContext(), nullptr);
    EXPECT_EQ(controller->rootViewController()->presentedViewController(), nullptr);
    EXPECT_FALSE(GetHostStatusBar().hidden);
    // The list covers the whole test, so it also shows that the ignored second movie added no
    // pause of its own.
    EXPECT_EQ(PauseCalls(), (std::vector<std::string>{"SetPaused(1)", "SetPaused(0)"}));
}

TEST_F(FullScreenMovieTest, LiftingAFingerStopsACancelOnInputMovieAndTheEngineSeesNoTouch)
{
    PlayFullScreenMovie("a.mp4", black, kMovieControlHidden, 0);
    application->RunOneTurn();
    ASSERT_NE(MoviePlayerContext::currentPlayingContext()->GetMovieController(), nullptr);
    EXPECT_EQ(MoviePlayerContext::currentPlayingContext()->GetCancelView(), nullptr);
    // The first movie must be stopped before the next request, since a request made while one
    // plays is ignored.
    MoviePlayerContext::currentPlayingContext()->stop();

    PlayFullScreenMovie("a.mp4", black, kMovieControlCancelOnInput, 0);
    application->RunOneTurn();
    MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->GetCancelView(), nullptr);
    EXPECT_EQ(context->GetMovieController()->moviePlayer()->controlStyle, 0);
    const HostView* cancelView = context->GetCancelView();
    // The cancel view sits in the main window, and has to leave it again when the movie stops.
    EXPECT_TRUE(GetMainHostWindow().HasSubview(cancelView));
    // Keeps the movie from ending by itself, so that the stop below can only come from the touch.
    context->GetMovieController()->moviePlayer()->holdPlayback();

    recording.calls.clear();
    TouchDispatcher& touches = controller->touchDispatcher();
    touches.Begin({1, 1}, {300, 500}, 0.0);
    touches.End({1, 1}, {300, 500}, 0.1);
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_FALSE(GetMainHostWindow().HasSubview(cancelView));
    // Compares every recorded call, not just the pauses: a touch passed on to the engine would
    // show up here as an extra entry.
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SetPaused(0)"}));
}

TEST_F(FullScreenMovieTest, ResigningActiveStopsTheMovieAndTheActivationResumesTheEngine)
{
    PlayFullScreenMovie("a.mp4", black, kMovieControlFull, 0);
    application->RunOneTurn();
    ASSERT_NE(MoviePlayerContext::currentPlayingContext()->GetMovieController(), nullptr);

    // The movie is stopped by the loss of focus itself, with no turn in between.
    application->FocusLost(false);
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_EQ(controller->rootViewController()->presentedViewController(), nullptr);
    // The inactive application's engine stays paused.
    EXPECT_EQ(PauseCalls(), (std::vector<std::string>{"SetPaused(1)", "SetPaused(1)"}));
    application->FocusGained(false);
    // The one resume comes from the activation and is not matched call for call with the two
    // pauses, the first from the movie and the second from resigning active.
    EXPECT_EQ(PauseCalls(), (std::vector<std::string>{"SetPaused(1)", "SetPaused(1)", "SetPaused(0)"}));
}

TEST_F(FullScreenMovieTest, EmptyPathsAreIgnoredAndAMovieStoppedBeforeItsStartShowsNothing)
{
    // An empty path answers true like a started movie, so the result does not tell whether one
    // plays; the engine is not even paused.
    EXPECT_TRUE(PlayFullScreenMovie("", black, kMovieControlFull, 0));
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    EXPECT_TRUE(recording.calls.empty());

    PlayFullScreenMovie("a.mp4", black, kMovieControlHidden, 0);
    StopFullScreenMovie();
    EXPECT_FALSE(MoviePlayerContext::isPlaying());
    // The presentation was due on this turn; running it shows that the stopped movie no longer
    // appears.
    application->RunOneTurn();
    EXPECT_EQ(controller->rootViewController()->presentedViewController(), nullptr);
    EXPECT_EQ(PauseCalls(), (std::vector<std::string>{"SetPaused(1)"}));
}

TEST_F(FullScreenMovieTest, TheMovieTakesThePlatformsRotationsToTheMainView)
{
    recording.requestedOrientation = 5;
    PlayFullScreenMovie("a.mp4", black, kMovieControlFull, 0);
    application->RunOneTurn();
    DarevVideoViewController* movie = MoviePlayerContext::currentPlayingContext()->GetMovieController();
    ASSERT_NE(movie, nullptr);
    // Holds the movie so that it is still presented while the rotation is tried.
    movie->moviePlayer()->holdPlayback();
    // 30 is 2 + 4 + 8 + 16, the bits 1 to 4 of the orientation mask, so orientation 4 below is
    // among those allowed.
    EXPECT_EQ(movie->supportedInterfaceOrientations(), 30u);
    EXPECT_TRUE(GetMainHostWindow().AttemptRotationToOrientation(4));
    // Although the movie's controller is on top, the rotation has to reach both the main view
    // beneath it and the engine's surface; otherwise the game would come back turned the wrong
    // way.
    EXPECT_EQ(controller->darevView()->contentOrientation(), 4);
    EXPECT_EQ(recording.surfaceOrientation, 4);
}
