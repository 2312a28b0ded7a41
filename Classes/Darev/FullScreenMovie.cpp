/*
 * Plays one full-screen movie at a time with the engine paused. PlayFullScreenMovie turns the
 * script's values into a URL and player settings, and initAndPlay fills the single current-context
 * slot, pauses the engine and posts the real start to the main loop. Natural end, cancelling touch
 * and outside stop all come together in finish, which empties the slot and dismisses the
 * controller. The engine is resumed by the controller's viewDidDisappear after a movie was shown,
 * or by abandon when none could be presented.
 */
#include "Classes/Darev/FullScreenMovie.h"

#include <chrono>

#include "Classes/DarevAppController.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/DarevViewController.h"
#include "Classes/UI/Keyboard.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostInfoDictionary.h"
#include "Platform/Touch/TouchDispatcher.h"
#include "Runtime/handheld/HostInterface.h"

namespace full_screen_movie
{
// True from the request until finish, so it already covers the time before the posted start has
// run; a second request in that gap is ignored.
bool gMoviePlaying = false;
std::shared_ptr<MoviePlayerContext> gCurrentContext;

void SetEnginePaused(bool paused)
{
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostSetPaused(paused);
}

double SecondsSinceHostStart()
{
    // The clock's zero is the first call, since the static is set then. A steady clock keeps the
    // value from jumping when the wall time is changed.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}

MovieControlStyle MovieControlStyleForMode(int controlMode)
{
    switch (controlMode)
    {
    case kMovieControlFull:
        return {2, false};
    case kMovieControlMinimal:
        return {1, false};
    case kMovieControlCancelOnInput:
        return {0, true};
    // Hidden (3) and unknown modes end here: no controls and no cancelling touch. Mode 2 shows no
    // controls either, but its true flag makes actuallyStartTheMovie add the cancel view.
    default:
        return {0, false};
    }
}

int MovieScalingModeForMode(int scalingMode)
{
    return scalingMode;
}

std::string MovieFullPath(const std::string& path)
{
    // "intro.mp4" becomes "Data/Raw/intro.mp4", while "/clips/intro.mp4" and anything containing
    // "://" stay as they are.
    if (path.find("://") != std::string::npos || path.starts_with("/"))
        return path;
    return "Data/Raw/" + path;
}

std::string MovieURLFromPath(const std::string& fullPath, const std::string& bundlePath)
{
    if (fullPath.find("://") != std::string::npos)
        return fullPath;
    std::string url = "file://" + bundlePath;
    // One slash is put in when neither side brings it: bundle "/App" and "Data/Raw/a.mp4" give
    // "/App/Data/Raw/a.mp4" after the scheme.
    if (!url.ends_with("/") && !fullPath.starts_with("/"))
        url += "/";
    return url + fullPath;
}

unsigned DarevVideoViewController::supportedInterfaceOrientations() const
{
    return DarevSupportedInterfaceOrientations();
}

void DarevVideoViewController::willRotateToInterfaceOrientation(int orientation)
{
    // Values outside 1 to 4 are passed on as 1, so the view is given one of four orientations; 0,
    // for example, becomes 1.
    if (DarevView* view = DarevGetDarevView())
        view->willRotateTo(orientation >= 1 && orientation <= 4 ? orientation : 1);
}

void DarevVideoViewController::didRotateFromInterfaceOrientation(int)
{
    if (DarevView* view = DarevGetDarevView())
    {
        // The layout comes first, so that didRotate runs on a view already laid out again.
        view->layoutSubviews();
        view->didRotate();
    }
}

void DarevVideoViewController::viewDidDisappear()
{
    MoviePlayerViewController::viewDidDisappear();
    // A movie stopped because the application resigns active leaves the engine paused until the
    // application is active again, whose activation resumes it: an inactive application runs
    // no engine time or audio.
    const HostApplication* application = HostApplication::Get();
    if (application == nullptr || application->IsActive())
        full_screen_movie::SetEnginePaused(false);
}

CancelMovieView::CancelMovieView(MoviePlayerContext* context, double start) : moviePlayerContext(context), startTime(start)
{
}

CancelMovieView::~CancelMovieView()
{
    // Repeats the removal done in touchesEnded, because a movie that ends without a touch destroys
    // this view with its window and dispatcher entries still in place.
    GetMainHostWindow().RemoveSubview(this);
    if (TouchDispatcher* touches = TouchDispatcher::Get())
        touches->RemoveOverlay(this);
}

void CancelMovieView::touchesEnded()
{
    GetMainHostWindow().RemoveSubview(this);
    if (TouchDispatcher* touches = TouchDispatcher::Get())
        touches->RemoveOverlay(this);
    // Stopping releases this view: nothing of it is touched afterwards.
    MoviePlayerContext* context = moviePlayerContext;
    // This leads through finish to auxView.reset(), which deletes this view during the call; the
    // context pointer was therefore copied to a local first.
    context->stop();
}

MoviePlayerContext::~MoviePlayerContext()
{
    // A controller still held means finish has not run yet. After a normal end it is null and just
    // the observers are removed.
    if (movieController != nullptr)
        finish();
    removeObservers();
}

bool MoviePlayerContext::isPlaying()
{
    return full_screen_movie::gMoviePlaying;
}

MoviePlayerContext* MoviePlayerContext::currentPlayingContext()
{
    return full_screen_movie::gCurrentContext.get();
}

void MoviePlayerContext::initAndPlay(const std::string& url, const float color[4], int controlMode, int scaling,
                                     bool cancel)
{
    auto context = std::make_shared<MoviePlayerContext>();
    full_screen_movie::gMoviePlaying = true;
    full_screen_movie::gCurrentContext = context;
    full_screen_movie::SetEnginePaused(true);
    context->m_URL = url;
    // All settings are stored before the start is scheduled, because without an application the
    // start runs directly inside this call and reads them.
    for (int i = 0; i < 4; ++i)
        context->backgroundColor[i] = color[i];
    context->movieControlMode = controlMode;
    context->scalingMode = scaling;
    context->cancelOnTouch = cancel;
    // The block keeps the context alive until it has run, even when the movie was stopped first.
    if (HostApplication* application = HostApplication::Get())
        application->Post([context, url] { context->actuallyStartTheMovie(url); });
    else
        context->actuallyStartTheMovie(url);
}

void MoviePlayerContext::actuallyStartTheMovie(const std::string& url)
{
    // Stopped before the start came (the application resigned active): nothing is shown, and the
    // activation that follows resumes the engine.
    if (currentPlayingContext() != this)
        return;
    HostViewController* root = DarevGetRootViewController();
    DarevVideoViewController::Initialize();
    movieController = std::make_unique<DarevVideoViewController>(url);
    // Borrowed from the controller, so it is valid only as long as movieController is; finish
    // clears it just before releasing the controller.
    moviePlayer = movieController->moviePlayer();
    if (moviePlayer == nullptr)
    {
        abandon();
        return;
    }
    for (int i = 0; i < 4; ++i)
        moviePlayer->backgroundColor[i] = backgroundColor[i];
    moviePlayer->controlStyle = movieControlMode;
    moviePlayer->scalingMode = scalingMode;

    HostNotificationCenter& center = GetDefaultNotificationCenter();
    const auto fromThePlayer = [this](const void* object) {
        // The sender is compared with this context's player, so notifications about another player
        // do not end this movie.
        if (object == moviePlayer)
            moviePlayBackDidFinish();
    };
    center.AddObserver(this, kMoviePlayerPlaybackDidFinishNotification, fromThePlayer);
    center.AddObserver(this, kMoviePlayerDidExitFullscreenNotification, fromThePlayer);
    if (GetDarevHostState().osVersion60)
        center.AddObserver(this, kAudioSessionRouteChangeNotification, [this](const void*) { audioRouteChanged(); });

    // Without a root view controller to present from nothing shows; the engine must not stay
    // paused for a movie nobody sees.
    if (root == nullptr || !root->presentViewController(movieController.get()))
    {
        abandon();
        return;
    }
    if (cancelOnTouch)
    {
        auxView = std::make_unique<CancelMovieView>(this, full_screen_movie::SecondsSinceHostStart());
        auxView->bounds = GetMainHostScreen().bounds;
        // Added after the controller was presented. The same object is handed to the dispatcher as
        // both the overlay view and its touch responder.
        GetMainHostWindow().AddSubview(auxView.get());
        if (TouchDispatcher* touches = TouchDispatcher::Get())
            touches->AddOverlay(auxView.get(), auxView.get());
    }
}

void MoviePlayerContext::abandon()
{
    // finish alone leaves the engine paused, as it counts on a disappearing view; the resume must
    // therefore follow here.
    finish();
    full_screen_movie::SetEnginePaused(false);
}

void MoviePlayerContext::moviePlayBackDidFinish()
{
    finish();
    // finish may have dropped the last reference to this context, so no member may be used from
    // here on. A movie ended through stop() does not come this way and leaves the status bar
    // alone.
    GetHostStatusBar().hidden = HostInfoBool("UIStatusBarHidden", false);
}

void MoviePlayerContext::audioRouteChanged()
{
    if (moviePlayer != nullptr)
        moviePlayer->play();
}

void MoviePlayerContext::removeObservers()
{
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    center.RemoveObserver(this, kMoviePlayerPlaybackDidFinishNotification);
    center.RemoveObserver(this, kMoviePlayerDidExitFullscreenNotification);
    center.RemoveObserver(this, kAudioSessionRouteChangeNotification);
}

void MoviePlayerContext::finish()
{
    // The current-context slot may hold the last reference: it goes when this call ends.
    std::shared_ptr<MoviePlayerContext> keepAlive;
    // Moving the pointer out makes the context no longer current at once, yet keeps it alive to
    // the end of the call. A posted start that runs later finds another value in the slot and
    // returns.
    if (full_screen_movie::gCurrentContext.get() == this)
        keepAlive = std::move(full_screen_movie::gCurrentContext);
    auxView.reset();
    if (moviePlayer != nullptr)
    {
        moviePlayer->pause();
        moviePlayer->stop();
        removeObservers();
    }
    if (movieController != nullptr)
    {
        // The dismissal needs the controller still alive, so it comes before the reset. A
        // controller that was never presented has nobody to dismiss it and is just released.
        if (HostViewController* presenting = movieController->presentingViewController())
            presenting->dismissViewController();
        moviePlayer = nullptr;
        movieController.reset();
    }
    full_screen_movie::gMoviePlaying = false;
}

bool PlayFullScreenMovie(const char* path, const uint8_t color[4], int controlMode, int scalingMode)
{
    // A null path is treated like an empty one. The color pointer has no such check and must give
    // four bytes.
    const std::string text = path != nullptr ? path : "";
    if (MoviePlayerContext::isPlaying() || text.empty())
        return true;
    const std::string url = MovieURLFromPath(MovieFullPath(text), GetDarevHostState().bundlePath);
    DarevKeyboardHide();
    // Bytes are scaled to the range 0 to 1: 255 gives 1.0 and 51 gives 0.2.
    const float background[4] = {color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f};
    const MovieControlStyle style = MovieControlStyleForMode(controlMode);
    MoviePlayerContext::initAndPlay(url, background, style.controlStyle, MovieScalingModeForMode(scalingMode),
                                    style.cancelOnTouch);
    return true;
}

void StopFullScreenMovie()
{
    if (MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext())
        context->stop();
}
