// The platform's full-screen movie player: a view controller whose movie player shows a URL with
// a background colour, a control style and a scaling mode, and starts playing when the
// controller appears. There is no decoder here: a movie that plays ends at the main loop's next
// turn, as one that cannot be decoded ends, with the player's playback-did-finish notification;
// without a loop, or held, it plays until it is ended or stopped. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/Host/HostViews.h"

// Posted by a movie player with itself as the object.
inline constexpr const char* kMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* kMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
// The audio session's route change (headphones plugged in or out): posted by whoever stands in
// for the audio hardware; nothing here does.
inline constexpr const char* kAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";

class MoviePlayer
{
public:
    explicit MoviePlayer(std::string contentURL);
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    const std::string& contentURL() const { return m_ContentURL; }
    // Playing: its end is scheduled (see above). Pausing keeps the movie; stopping ends it
    // without a notification.
    void play();
    void pause();
    void stop();
    bool isPlaying() const { return m_Playing; }
    int playCount() const { return m_PlayCount; }
    // The end of the movie: playback stops and the finish notification is posted (the last thing
    // done, so an observer may release the player).
    void finishPlayback();
    // Keeps a playing movie from ending by itself, as a long movie would (tests).
    void holdPlayback() { m_Held = true; }

    float backgroundColor[4] = {0, 0, 0, 1};
    int controlStyle = 2;
    int scalingMode = 1;

private:
    std::string m_ContentURL;
    bool m_Playing = false;
    bool m_Held = false;
    int m_PlayCount = 0;
    // Alive while the player is: a scheduled end of a player that is gone does nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class MoviePlayerViewController : public HostViewController
{
public:
    explicit MoviePlayerViewController(const std::string& contentURL);
    // Null when the controller has no player (never here).
    MoviePlayer* moviePlayer() const { return m_MoviePlayer.get(); }
    // Appearing starts the movie.
    void viewDidAppear() override;

private:
    std::unique_ptr<MoviePlayer> m_MoviePlayer;
};
