#include "Classes/Darev/VideoPlayer.h"

#include "Platform/Media/MediaPlayback.h"

bool VideoPlayer::loadVideo(const std::string& url)
{
    // The asset's tracks would load asynchronously from here; without an asset there is
    // nothing to wait for.
    return CreateURLAsset(url) != nullptr;
}

bool VideoPlayer::_play(void*)
{
    if (!m_PlayerReady)
        return false;
    m_LastFrameTimestamp = 0.0;
    m_CurFrameTimestamp = 0.0;
    m_Rate = 1.0f;
    return true;
}

bool VideoPlayer::playToView(void* view)
{
    return _play(view);
}

bool VideoPlayer::playToTexture()
{
    return _play(nullptr);
}

unsigned VideoPlayer::curFrameTexture()
{
    // Frames come only from an asset reader, made for texture playback of a ready player.
    return 0;
}

void VideoPlayer::pause()
{
    if (isPlaying())
        m_Rate = 0.0f;
}

void VideoPlayer::resume()
{
    if (m_PlayerReady && m_Rate == 0.0f)
        m_Rate = 1.0f;
}

void VideoPlayer::seekToTimestamp(double seconds)
{
    m_LastFrameTimestamp = seconds;
    m_CurFrameTimestamp = seconds;
}

bool VideoPlayer::setAudioVolume(float)
{
    return m_PlayerReady;
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    return url.starts_with("file://");
}

void VideoPlayer::unloadPlayer()
{
    m_VideoWidth = m_VideoHeight = 0.0;
    m_Duration = m_CurFrameTimestamp = m_LastFrameTimestamp = 0.0;
    m_DurationValid = false;
    m_Rate = 0.0f;
    m_PlayerReady = false;
}
