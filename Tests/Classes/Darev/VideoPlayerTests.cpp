// The host's video player over the platform's media stand-in: assets the tests describe play
// into a view or, frame by frame in step with the player's clock, into textures on a headless
// context; any other movie fails with the player's error lines.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Darev/VideoPlayer.h"
#include "Classes/DarevAppController.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Media/MoviePlayer.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace video_player_tests
{
class RecordingVideoDelegate : public VideoPlayerDelegate
{
public:
    void onPlayerReady() override { ++ready; }
    void onPlayerDidFinishPlayingVideo() override { ++finished; }
    int ready = 0;
    int finished = 0;
};

// Frame i is i + 1 pixels wide and shown at i / 30 seconds, so the video size after a texture
// names the frame it came from.
MediaAssetDescription MovieOfFrames(int count)
{
    MediaAssetDescription movie;
    movie.naturalWidth = 16;
    movie.naturalHeight = 9;
    movie.duration = MediaTime{count, 30, kMediaTimeValid, 0};
    movie.audioTrackCount = 2;
    for (int i = 0; i < count; ++i)
    {
        auto image = std::make_shared<CaptureFrame>();
        image->width = i + 1;
        image->height = 1;
        image->bytesPerRow = image->width * 4;
        image->bgra.assign(static_cast<size_t>(image->bytesPerRow), 0x80);
        movie.frames.push_back({MediaTime{i, 30, kMediaTimeValid, 0}, image});
    }
    return movie;
}

class VideoPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        context = HeadlessGLContext::Create(2, HeadlessGLContext::Target::Surfaceless, 4, 4, error);
        if (context == nullptr)
            GTEST_SKIP() << error;
        player.delegate = &delegate;
    }
    void TearDown() override { RemoveAllMediaAssets(); }

    // Turns the loop until the player is ready (false when it never becomes so).
    bool TurnUntilReady()
    {
        for (int turn = 0; turn < 6 && !player.readyToPlay(); ++turn)
            application.RunOneTurn();
        return player.readyToPlay();
    }

    // What the player printed while loading the URL for a few turns.
    std::string LoadAndCapture(const std::string& url)
    {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(player.loadVideo(url));
        TurnUntilReady();
        return testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<HeadlessGLContext> context;
    IdleApplicationDelegate idle;
    HostApplication application{idle, true};
    RecordingVideoDelegate delegate;
    VideoPlayer player;
};
}

using namespace video_player_tests;

TEST_F(VideoPlayerTest, MoviesNothingDecodesAreReportedAndNeverReady)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "brambleton-video-player.mp4";
    std::ofstream(file) << "not a movie";
    struct Case
    {
        std::string url;
        const char* printed;
    };
    const Case cases[] = {
        {"file://" + file.string(), "[prepareAsset]Error: Item cannot be played\n"},
        {"file:///nowhere/a.mp4", "[prepareAsset]Error: The file couldn't be opened.\nThe file doesn't exist.\n"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LoadAndCapture(c.url), c.printed) << c.url;
        EXPECT_FALSE(player.readyToPlay());
        EXPECT_FALSE(player.playToTexture());
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.curFrameTexture(), 0u);
        EXPECT_EQ(player.durationSeconds(), 0.0f);
        EXPECT_FALSE(player.setAudioVolume(0.5f));
    }
    EXPECT_EQ(delegate.ready, 0);
    EXPECT_FALSE(player.loadVideo(""));
    std::filesystem::remove(file);
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file:///a.mp4"));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("https://example.com/a.mp4"));
}

TEST_F(VideoPlayerTest, ADescribedMovieBecomesReadyOnceAndPlaysIntoAView)
{
    AddMediaAsset("file:///movies/a.mp4", MovieOfFrames(60));
    ASSERT_TRUE(player.loadVideo("file:///movies/a.mp4"));
    EXPECT_FALSE(player.readyToPlay());
    ASSERT_TRUE(TurnUntilReady());
    EXPECT_EQ(delegate.ready, 1);
    EXPECT_EQ(player.videoSize().width, 16);
    EXPECT_EQ(player.videoSize().height, 9);
    EXPECT_FLOAT_EQ(player.durationSeconds(), 2.0f);

    VideoPlayerView view;
    ASSERT_TRUE(player.playToView(&view));
    EXPECT_EQ(view.player().get(), player.player());
    EXPECT_TRUE(player.isPlaying());
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    player.resume();
    EXPECT_TRUE(player.isPlaying());
    ASSERT_TRUE(player.setAudioVolume(0.5f));
    EXPECT_EQ(player.playerItem()->audioMix, (std::vector<std::pair<int, float>>{{1, 0.5f}, {2, 0.5f}}));
    player.seekTo(1.0f);
    EXPECT_EQ(MediaTimeGetSeconds(player.player()->currentTime()), 1.0);

    // The clock reaching the end tells the delegate.
    player.player()->advance(1.5);
    EXPECT_EQ(delegate.finished, 1);

    // A second movie into the same player: its item becomes current; one without a known
    // duration answers 0 seconds.
    MediaAssetDescription open = MovieOfFrames(1);
    open.duration = kMediaTimeInvalid;
    AddMediaAsset("file:///movies/b.mp4", open);
    MediaPlayer* first = player.player();
    ASSERT_TRUE(player.loadVideo("file:///movies/b.mp4"));
    for (int turn = 0; turn < 6; ++turn)
        application.RunOneTurn();
    EXPECT_EQ(player.player(), first);
    EXPECT_EQ(player.player()->currentItem().get(), player.playerItem());
    EXPECT_EQ(player.playerItem()->asset()->url(), "file:///movies/b.mp4");
    EXPECT_EQ(player.durationSeconds(), 0.0f);
}

TEST_F(VideoPlayerTest, TextureFramesFollowThePlayersClock)
{
    AddMediaAsset("file:///movies/a.mp4", MovieOfFrames(10));
    ASSERT_TRUE(player.loadVideo("file:///movies/a.mp4"));
    ASSERT_TRUE(TurnUntilReady());
    ASSERT_TRUE(player.playToTexture());
    ASSERT_NE(player.reader(), nullptr);
    MediaPlayer& clock = *player.player();

    // At the start nothing is read; once the clock moves, frames up to it are read and the first
    // newer one becomes the texture.
    EXPECT_EQ(player.curFrameTexture(), 0u);
    EXPECT_EQ(player.reader()->framesRead(), 0);
    clock.advance(0.5 / 30);
    const uintptr_t second = player.curFrameTexture();
    EXPECT_NE(second, 0u);
    EXPECT_EQ(player.videoSize().width, 2);
    EXPECT_EQ(player.reader()->framesRead(), 2);
    // The same time again: the same texture, nothing read.
    EXPECT_EQ(player.curFrameTexture(), second);
    EXPECT_EQ(player.reader()->framesRead(), 2);

    // The clock jumps three frames on: the frames it passed are dropped.
    clock.advance(3.0 / 30);
    EXPECT_NE(player.curFrameTexture(), 0u);
    EXPECT_EQ(player.videoSize().width, 5);
    EXPECT_EQ(player.reader()->framesRead(), 5);

    // Past the last frame: no texture.
    clock.seekToTime(MediaTime{299, 900, kMediaTimeValid, 0});
    EXPECT_EQ(player.curFrameTexture(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VideoPlayerTest, TexturePlaybackNeedsAFileAndPlaybackResumesOnceAfterARouteChange)
{
    AddMediaAsset("https://example.com/a.mp4", MovieOfFrames(10));
    ASSERT_TRUE(player.loadVideo("https://example.com/a.mp4"));
    ASSERT_TRUE(TurnUntilReady());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(player.playToTexture());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareReader]Error: non-file url. no video to texture.\n");
    EXPECT_EQ(player.curFrameTexture(), 0u);

    AddMediaAsset("file:///movies/a.mp4", MovieOfFrames(10));
    VideoPlayer local;
    ASSERT_TRUE(local.loadVideo("file:///movies/a.mp4"));
    for (int turn = 0; turn < 6; ++turn)
        application.RunOneTurn();
    ASSERT_TRUE(local.playToTexture());
    local.pause();
    GetDefaultNotificationCenter().Post(kAudioSessionRouteChangeNotification, nullptr);
    local.curFrameTexture();
    EXPECT_TRUE(local.isPlaying());
    local.pause();
    local.curFrameTexture();
    EXPECT_FALSE(local.isPlaying());
}
