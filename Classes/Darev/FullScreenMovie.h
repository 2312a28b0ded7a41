// Full-screen movies for scripts (Handheld.PlayFullScreenMovie): the engine is paused by the
// system while the movie plays and resumed when it ends. Only one movie plays at a time. The
// platform's movie player is absent here (Platform/Media), so a started movie ends at once and
// the engine resumes. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct MoviePlayerViewController;

// Script-side FullScreenMovieControlMode and FullScreenMovieScalingMode values.
enum FullScreenMovieControlMode : int
{
    kMovieControlFull = 0,
    kMovieControlMinimal = 1,
    kMovieControlCancelOnInput = 2,
    kMovieControlHidden = 3,
};

// The platform's control style (2 full-screen controls, 1 embedded, 0 none) and whether a touch
// cancels the movie.
struct MovieControlStyle
{
    int controlStyle;
    bool cancelOnTouch;
};
MovieControlStyle MovieControlStyleForMode(int controlMode);
// None 0, AspectFit 1, AspectFill 2 and Fill 3 are the platform's values.
int MovieScalingModeForMode(int scalingMode);

// A URL (it contains "://") or a path beginning with "/" unchanged; else "Data/Raw/" + path.
std::string MovieFullPath(const std::string& path);
// A URL as given; else a file URL of the bundle with the full path appended.
std::string MovieURLFromPath(const std::string& fullPath, const std::string& bundlePath);

class MoviePlayerContext : public std::enable_shared_from_this<MoviePlayerContext>
{
public:
    static bool IsPlaying();
    static MoviePlayerContext* CurrentPlayingContext();

    // Marks the movie playing, pauses the engine (by the system) and schedules the start on
    // the main loop.
    static void InitAndPlay(const std::string& url, const float backgroundColor[4], int controlStyle,
                            int scalingMode, bool cancelOnTouch);

    void Stop() { Finish(); }
    // Ends the context: no longer current, controller dismissed, not playing.
    void Finish();

    const std::string& GetURL() const { return m_URL; }
    const float* GetBackgroundColor() const { return m_BackgroundColor; }
    int GetControlStyle() const { return m_ControlStyle; }
    int GetScalingMode() const { return m_ScalingMode; }
    bool GetCancelOnTouch() const { return m_CancelOnTouch; }

private:
    void ActuallyStartTheMovie();

    std::string m_URL;
    MoviePlayerViewController* m_MovieController = nullptr;
    float m_BackgroundColor[4] = {};
    int m_ControlStyle = 0;
    int m_ScalingMode = 0;
    bool m_CancelOnTouch = false;
};

// Always true; ignored while a movie plays or for an empty path. `color` is r, g, b, a bytes.
bool PlayFullScreenMovie(const char* path, const uint8_t color[4], int controlMode, int scalingMode);
// Stops the playing movie, if any (the application resigning active).
void StopFullScreenMovie();
