/*
 * Playback is a flag and a play count. Playing posts an end to the main loop; pausing or stopping
 * clears the flag, so that end does nothing.
 */
#include "Platform/Media/MoviePlayer.h"

#include <utility>

#include "Platform/Host/HostApplication.h"

MoviePlayer::MoviePlayer(std::string contentURL) : m_ContentURL(std::move(contentURL)) {}

void MoviePlayer::play()
{
    if (m_Playing)
        return;
    m_Playing = true;
    ++m_PlayCount;
    if (m_Held)
        return;
    // Nothing decodes the movie: it ends as soon as the loop turns (without a loop, when told).
    HostApplication* application = HostApplication::Get();
    if (application == nullptr)
        return;
    application->Post(
        [this, alive = std::weak_ptr<bool>(m_Alive), count = m_PlayCount]
        {
            // The count rejects a stale end: play, stop, play queues counts 1 and 2, and only 2
            // finishes.
            if (alive.lock() != nullptr && m_Playing && m_PlayCount == count && !m_Held)
                finishPlayback();
        });
}

void MoviePlayer::pause()
{
    m_Playing = false;
}

void MoviePlayer::stop()
{
    m_Playing = false;
}

void MoviePlayer::finishPlayback()
{
    // Cleared before posting, so an observer sees a stopped player and may call play again.
    m_Playing = false;
    GetDefaultNotificationCenter().Post(kMoviePlayerPlaybackDidFinishNotification, this);
}

MoviePlayerViewController::MoviePlayerViewController(const std::string& contentURL)
    : m_MoviePlayer(std::make_unique<MoviePlayer>(contentURL))
{
}

void MoviePlayerViewController::viewDidAppear()
{
    m_MoviePlayer->play();
}
