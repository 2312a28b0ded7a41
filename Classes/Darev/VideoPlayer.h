// The host's video player for native code: loads a movie from a URL, reports when it is ready
// and plays it into a view or a texture. No media asset opens here (Platform/Media), so a load
// answers false and the player never becomes ready; every other call answers as a player that
// is not ready. Main thread only.
#pragma once

#include <string>

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() = 0;
    virtual void onPlayerDidFinishPlayingVideo() = 0;
};

class VideoPlayer
{
public:
    // Not retained.
    VideoPlayerDelegate* delegate = nullptr;

    // False when the URL's asset cannot be opened.
    bool loadVideo(const std::string& url);
    // False unless the player is ready.
    bool playToView(void* view);
    bool playToTexture();
    // The last frame's texture; 0 without texture playback.
    unsigned curFrameTexture();

    bool isPlaying() const { return m_PlayerReady && m_Rate != 0.0f; }
    void pause();
    void resume();
    void rewind() { seekToTimestamp(0.0); }
    void seekTo(float seconds) { seekToTimestamp(seconds); }
    void seekToTimestamp(double seconds);
    bool setAudioVolume(float volume);

    bool readyToPlay() const { return m_PlayerReady; }
    double videoWidth() const { return m_VideoWidth; }
    double videoHeight() const { return m_VideoHeight; }
    // 0 unless the duration is known.
    float durationSeconds() const { return m_DurationValid ? static_cast<float>(m_Duration) : 0.0f; }

    // Texture playback reads frames from files only.
    static bool CanPlayToTexture(const std::string& url);

    void unloadPlayer();

private:
    bool _play(void* view);

    double m_VideoWidth = 0.0;
    double m_VideoHeight = 0.0;
    double m_Duration = 0.0;
    double m_CurFrameTimestamp = 0.0;
    double m_LastFrameTimestamp = 0.0;
    float m_Rate = 0.0f;
    bool m_DurationValid = false;
    bool m_PlayerReady = false;
};
