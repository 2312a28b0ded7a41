// The host's video player for native code: loads a movie from a URL, reports when it is ready
// and plays it into a view (VideoPlayerView) or into a texture, whose frames an asset reader
// reads in step with the player's clock and CMVideoSampling turns into textures. It stands on the
// platform's media stand-in (Platform/Media/MediaAssets): only described assets play; any other
// file loads as a movie that cannot be played and a remote URL fails to load, each reported as
// "[category]Error: text". Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/Darev/CMVideoSampling.h"
#include "Platform/Host/HostViews.h"
#include "Platform/Media/MediaAssets.h"

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() = 0;
    virtual void onPlayerDidFinishPlayingVideo() = 0;
};

// A view whose layer shows a player; destroying it clears the player.
class VideoPlayerView : public HostView
{
public:
    ~VideoPlayerView() { setPlayer(nullptr); }
    const std::shared_ptr<MediaPlayer>& player() const { return m_Player; }
    void setPlayer(std::shared_ptr<MediaPlayer> player) { m_Player = std::move(player); }

private:
    std::shared_ptr<MediaPlayer> m_Player;
};

struct VideoSize
{
    double width = 0;
    double height = 0;
};

class VideoPlayer
{
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Not retained.
    VideoPlayerDelegate* delegate = nullptr;

    // False when no asset can be made for the URL; otherwise its values load, and the player
    // becomes ready on later turns of the main loop.
    bool loadVideo(const std::string& url);
    // False unless the player is ready.
    bool playToView(VideoPlayerView* view);
    bool playToTexture();
    // The texture of the newest frame the player's clock has reached; 0 without texture playback.
    uintptr_t curFrameTexture();

    bool isPlaying() const;
    void pause();
    void resume();
    void rewind() { seekToTimestamp(kMediaTimeZero); }
    void seekTo(float seconds);
    void seekToTimestamp(const MediaTime& time);
    bool setAudioVolume(float volume);

    bool readyToPlay() const { return _playerReady; }
    VideoSize videoSize() const { return _videoSize; }
    MediaTime duration() const { return _duration; }
    // 0 unless the duration is valid.
    float durationSeconds() const;

    // Texture playback reads frames from files only.
    static bool CanPlayToTexture(const std::string& url);

    void unloadPlayer();
    void cleanupCVTextureCache();
    void cleanupAssetReader();
    void cleanupPlayer();

    // "[category]Error: text", and a platform error's failure reason on its own line.
    static void reportError(const MediaError& error, const char* category);
    static void reportErrorWithString(const char* text, const char* category);

    // The observations: the item's "status" (context 1) and the player's "currentItem" (2).
    void observeValueForKeyPath(int context);
    void playerItemDidReachEnd();
    static void audioRouteChanged();

    MediaPlayer* player() const { return _player.get(); }
    MediaPlayerItem* playerItem() const { return _playerItem.get(); }
    MediaAssetReader* reader() const { return _reader.get(); }

private:
    void prepareAsset(const std::shared_ptr<MediaAsset>& asset, const std::vector<std::string>& keys);
    bool prepareReader();
    bool _play(VideoPlayerView* view);

    std::shared_ptr<MediaPlayerItem> _playerItem;
    std::shared_ptr<MediaPlayer> _player;
    std::unique_ptr<MediaAssetReader> _reader;
    std::unique_ptr<MediaAssetReaderTrackOutput> _videoOut;
    std::shared_ptr<const MediaSampleBuffer> _cmSampleBuffer;
    CMVideoSampling _videoSampling;
    MediaTime _duration = kMediaTimeZero;
    MediaTime _curTime = kMediaTimeZero;
    MediaTime _curFrameTimestamp = kMediaTimeZero;
    MediaTime _lastFrameTimestamp = kMediaTimeZero;
    VideoSize _videoSize;
    bool _playerReady = false;
    bool _assetReady = false;
    bool _itemReady = false;
    // Without a texture cache the sampling has no last texture of its own: the last frame's
    // texture is kept here, so a second query at the same time answers it again.
    uintptr_t m_LastTexture = 0;
    bool m_SamplingInitialized = false;
    // Alive while the player is: a scheduled preparation of a player that is gone does nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
