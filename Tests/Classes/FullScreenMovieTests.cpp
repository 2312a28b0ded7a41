// Full-screen movies without a platform movie player: the engine is paused by the system when a
// movie starts and resumed on the next turn of the main loop, when the player cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Darev/FullScreenMovie.h"
#include "Classes/Darev/VideoPlayer.h"
#include "Classes/DarevAppController.h"
#include "Platform/Host/HostApplication.h"
#include "Tests/Support/RecordingHostInterface.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace full_screen_movie_tests
{
class FullScreenMovieTest : public testing::Test
{
protected:
    void SetUp() override { GetDarevHostState().bundlePath = "/opt/game"; }
    void TearDown() override
    {
        StopFullScreenMovie();
        GetDarevHostState() = DarevHostState();
    }

    RecordingHostInterface recording;
    IdleApplicationDelegate idle;
    HostApplication application{idle, true};
    const uint8_t black[4] = {0, 0, 0, 255};
};
}

using namespace full_screen_movie_tests;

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
    for (const Case& c : {Case{kMovieControlFull, 2, false}, Case{kMovieControlMinimal, 1, false},
                          Case{kMovieControlCancelOnInput, 0, true}, Case{kMovieControlHidden, 0, false}})
    {
        EXPECT_EQ(MovieControlStyleForMode(c.mode).controlStyle, c.controlStyle) << c.mode;
        EXPECT_EQ(MovieControlStyleForMode(c.mode).cancelOnTouch, c.cancelOnTouch) << c.mode;
    }
    for (int scaling = 0; scaling < 4; ++scaling)
        EXPECT_EQ(MovieScalingModeForMode(scaling), scaling);
}

TEST_F(FullScreenMovieTest, AMovieWithoutAPlayerPausesTheEngineUntilTheNextTurn)
{
    const uint8_t color[4] = {255, 0, 51, 255};
    EXPECT_TRUE(PlayFullScreenMovie("a.mp4", color, kMovieControlCancelOnInput, 1));
    ASSERT_TRUE(MoviePlayerContext::IsPlaying());
    const MoviePlayerContext* context = MoviePlayerContext::CurrentPlayingContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetURL(), "file:///opt/game/Data/Raw/a.mp4");
    EXPECT_FLOAT_EQ(context->GetBackgroundColor()[2], 0.2f);
    EXPECT_TRUE(context->GetCancelOnTouch());
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SetPaused(1)"}));

    // A second movie while one plays is ignored, and still answers true.
    EXPECT_TRUE(PlayFullScreenMovie("b.mp4", black, kMovieControlFull, 0));
    EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext()->GetURL(), "file:///opt/game/Data/Raw/a.mp4");

    application.RunOneTurn();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), nullptr);
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SetPaused(1)", "SetPaused(0)"}));
}

TEST_F(FullScreenMovieTest, EmptyPathsAreIgnoredAndAStoppedMovieEndsAtOnce)
{
    EXPECT_TRUE(PlayFullScreenMovie("", black, kMovieControlFull, 0));
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_TRUE(recording.calls.empty());

    // Stopped (the application resigning active) before the start runs: the scheduled start
    // still finds no player and resumes the engine.
    PlayFullScreenMovie("a.mp4", black, kMovieControlHidden, 0);
    StopFullScreenMovie();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    application.RunOneTurn();
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SetPaused(1)", "SetPaused(0)"}));
}

TEST(VideoPlayerTest, NoAssetOpensSoThePlayerNeverBecomesReady)
{
    VideoPlayer player;
    EXPECT_FALSE(player.loadVideo("file:///opt/game/Data/Raw/a.mp4"));
    EXPECT_FALSE(player.readyToPlay());
    EXPECT_FALSE(player.playToTexture());
    EXPECT_FALSE(player.playToView(nullptr));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.curFrameTexture(), 0u);
    EXPECT_EQ(player.durationSeconds(), 0.0f);
    EXPECT_FALSE(player.setAudioVolume(0.5f));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file:///a.mp4"));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("https://example.com/a.mp4"));
}
