#include "Classes/Darev/FullScreenMovie.h"

#include "Classes/DarevAppController.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Media/MediaPlayback.h"
#include "Runtime/handheld/HostInterface.h"

namespace full_screen_movie
{
bool gMoviePlaying = false;
std::shared_ptr<MoviePlayerContext> gCurrentContext;

void SetEnginePaused(bool paused)
{
    if (DarevHostInterface* host = GetDarevHostInterface())
        host->DarevHostSetPaused(paused);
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
    if (path.find("://") != std::string::npos || path.starts_with("/"))
        return path;
    return "Data/Raw/" + path;
}

std::string MovieURLFromPath(const std::string& fullPath, const std::string& bundlePath)
{
    if (fullPath.find("://") != std::string::npos)
        return fullPath;
    std::string url = "file://" + bundlePath;
    if (!url.ends_with("/") && !fullPath.starts_with("/"))
        url += "/";
    return url + fullPath;
}

bool MoviePlayerContext::IsPlaying()
{
    return full_screen_movie::gMoviePlaying;
}

MoviePlayerContext* MoviePlayerContext::CurrentPlayingContext()
{
    return full_screen_movie::gCurrentContext.get();
}

void MoviePlayerContext::InitAndPlay(const std::string& url, const float backgroundColor[4], int controlStyle,
                                     int scalingMode, bool cancelOnTouch)
{
    auto context = std::make_shared<MoviePlayerContext>();
    full_screen_movie::gMoviePlaying = true;
    full_screen_movie::gCurrentContext = context;
    full_screen_movie::SetEnginePaused(true);
    context->m_URL = url;
    for (int i = 0; i < 4; ++i)
        context->m_BackgroundColor[i] = backgroundColor[i];
    context->m_ControlStyle = controlStyle;
    context->m_ScalingMode = scalingMode;
    context->m_CancelOnTouch = cancelOnTouch;
    // The block keeps the context alive until it has run, even when the movie was stopped first.
    if (HostApplication* application = HostApplication::Get())
        application->Post([context] { context->ActuallyStartTheMovie(); });
    else
        context->ActuallyStartTheMovie();
}

void MoviePlayerContext::ActuallyStartTheMovie()
{
    m_MovieController = CreateMoviePlayerViewController(m_URL);
    if (m_MovieController == nullptr)
    {
        // Nothing is presented, so no disappearing view will resume the engine: end here.
        Finish();
        full_screen_movie::SetEnginePaused(false);
    }
}

void MoviePlayerContext::Finish()
{
    // The current-context slot may hold the last reference.
    const std::shared_ptr<MoviePlayerContext> keepAlive = shared_from_this();
    if (full_screen_movie::gCurrentContext.get() == this)
        full_screen_movie::gCurrentContext.reset();
    m_MovieController = nullptr;
    full_screen_movie::gMoviePlaying = false;
}

bool PlayFullScreenMovie(const char* path, const uint8_t color[4], int controlMode, int scalingMode)
{
    const std::string text = path != nullptr ? path : "";
    if (MoviePlayerContext::IsPlaying() || text.empty())
        return true;
    const std::string url = MovieURLFromPath(MovieFullPath(text), GetDarevHostState().bundlePath);
    const float background[4] = {color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f};
    const MovieControlStyle style = MovieControlStyleForMode(controlMode);
    MoviePlayerContext::InitAndPlay(url, background, style.controlStyle, MovieScalingModeForMode(scalingMode),
                                    style.cancelOnTouch);
    return true;
}

void StopFullScreenMovie()
{
    if (MoviePlayerContext* context = MoviePlayerContext::CurrentPlayingContext())
        context->Stop();
}
