// Full-screen movies for scripts (Handheld.PlayFullScreenMovie): the engine is paused by the
// system, the platform's movie player controller is presented over the root view controller,
// and when the movie ends, is cancelled by a touch or the application resigns active, the
// controller is dismissed and its disappearing view resumes the engine. Only one movie plays at
// a time. The movie player is the platform's stand-in (Platform/Media/MoviePlayer), which has no
// decoder: a movie ends at the loop's next turn. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Host/HostViews.h"
#include "Platform/Media/MoviePlayer.h"
#include "Platform/Touch/PlatformTouch.h"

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

// The presented controller: the host's orientation answers, rotations passed to the main view,
// and the engine resumed once its view has disappeared.
class DarevVideoViewController : public MoviePlayerViewController
{
public:
    using MoviePlayerViewController::MoviePlayerViewController;

    // The class's orientation answers are its own methods here: nothing is added at run time.
    static void Initialize() {}

    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
    void willRotateToInterfaceOrientation(int orientation) override;
    void didRotateFromInterfaceOrientation(int fromOrientation) override;
    void viewDidDisappear() override;
};

class MoviePlayerContext;

// Over the first window while a cancel-on-input movie plays: lifting a finger anywhere on it
// stops the movie.
class CancelMovieView : public HostView, public TouchResponder
{
public:
    CancelMovieView(MoviePlayerContext* context, double startTime);
    ~CancelMovieView() override;

    void touchesEnded();

    void TouchesBegan(const PlatformTouchSet&, const PlatformTouchSet&) override {}
    void TouchesMoved(const PlatformTouchSet&, const PlatformTouchSet&) override {}
    void TouchesEnded(const PlatformTouchSet&, const PlatformTouchSet&) override { touchesEnded(); }
    void TouchesCancelled(const PlatformTouchSet&, const PlatformTouchSet&) override {}

    MoviePlayerContext* moviePlayerContext;
    // Seconds since the host started, when the movie started.
    double startTime;
    bool clearBackground = true;
};

class MoviePlayerContext
{
public:
    ~MoviePlayerContext();

    static bool isPlaying();
    static MoviePlayerContext* currentPlayingContext();

    // Marks the movie playing, pauses the engine (by the system) and schedules the start on
    // the main loop.
    static void initAndPlay(const std::string& url, const float backgroundColor[4], int movieControlMode,
                            int scalingMode, bool cancelOnTouch);

    // Presents the controller for the URL (the scheduled start).
    void actuallyStartTheMovie(const std::string& url);
    // The movie ended or left full screen: finish, then the status bar as the application's
    // information says ("UIStatusBarHidden", shown when missing).
    void moviePlayBackDidFinish();
    // Playback goes on after the audio route changed (headphones unplugged).
    void audioRouteChanged();
    void moviePreloadDidFinish() {}
    void stop() { finish(); }
    // Ends the context: no longer current, cancel view gone, player stopped, controller dismissed
    // and released, not playing.
    void finish();

    const std::string& GetURL() const { return m_URL; }
    const float* GetBackgroundColor() const { return backgroundColor; }
    int GetControlStyle() const { return movieControlMode; }
    int GetScalingMode() const { return scalingMode; }
    bool GetCancelOnTouch() const { return cancelOnTouch; }
    DarevVideoViewController* GetMovieController() const { return movieController.get(); }
    CancelMovieView* GetCancelView() const { return auxView.get(); }

    MoviePlayer* moviePlayer = nullptr;
    std::unique_ptr<DarevVideoViewController> movieController;
    std::unique_ptr<CancelMovieView> auxView;
    float backgroundColor[4] = {};
    int movieControlMode = 0;
    int scalingMode = 0;
    bool cancelOnTouch = false;

private:
    void removeObservers();
    // Nothing was presented, so no disappearing view will resume the engine: end here.
    void abandon();

    std::string m_URL;
};

// Always true; ignored while a movie plays or for an empty path. `color` is r, g, b, a bytes.
bool PlayFullScreenMovie(const char* path, const uint8_t color[4], int controlMode, int scalingMode);
// Stops the playing movie, if any (the application resigning active).
void StopFullScreenMovie();
