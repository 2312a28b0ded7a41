// The application controller's rendering: the rendering-API selection and the frame driver
// (display link, repaint, one frame, present, frame-rate changes).
#include <memory>

#include "Classes/DarevAppController.h"
#include "Classes/Darev/DisplayManager.h"
#include "Classes/Darev/GlesHelper.h"
#include "Classes/HostAssert.h"
#include "Classes/UI/DarevView.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/EAGL.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostViews.h"
#include "Platform/Host/ScriptedInput.h"
#include "Platform/UrlConnection/UrlConnection.h"
#include "Runtime/handheld/HostInterface.h"

namespace
{
const char* const kRenderingSource = "Classes/DarevAppController+Rendering";
}

// Reads the stored choice unchecked: until selectRenderingAPI has succeeded this answers apiNone,
// where renderingAPI() would abort.
int DarevSelectedRenderingAPI()
{
    return GetDarevHostState().selectedRenderingAPI;
}

// Goes straight to the frame: the pause, resign-active and surface steps on the display link's
// path through repaint() are skipped, so the caller decides whether a frame may run now.
void DarevRepaintFrame(bool forced)
{
    GetDarevAppController()->RepaintFrame(forced);
}

// Tries Metal, OpenGL ES 3 and ES 2 in that order and keeps the first that the host allows and
// that can be created; the first two also need their OS version flag. If all fail, the state stays
// apiNone and a later renderingAPI() call aborts.
void DarevAppController::selectRenderingAPI()
{
    DarevHostState& state = GetDarevHostState();
    DAREV_HOST_ASSERT(state.selectedRenderingAPI == apiNone, "[DarevAppController selectRenderingApi] called twice",
                      kRenderingSource, 109);
    // The comma expressions create the context inside the condition, so a failed ES 3 attempt
    // leaves m_Context null and falls through to ES 2, whose context then takes its place.
    if (state.osVersion80 && m_Host.DarevHostIsRenderingAPIAllowed(apiMetal) && LoadMetalDevice())
        state.selectedRenderingAPI = apiMetal;
    else if (state.osVersion70 && m_Host.DarevHostIsRenderingAPIAllowed(apiOpenGLES3) &&
             (m_Context.reset(EAGLContext::Create(3, nullptr)), m_Context != nullptr))
        state.selectedRenderingAPI = apiOpenGLES3;
    else if (m_Host.DarevHostIsRenderingAPIAllowed(apiOpenGLES2) &&
             (m_Context.reset(EAGLContext::Create(2, nullptr)), m_Context != nullptr))
        state.selectedRenderingAPI = apiOpenGLES2;
}

int DarevAppController::renderingAPI() const
{
    const int api = GetDarevHostState().selectedRenderingAPI;
    DAREV_HOST_ASSERT(api != apiNone,
                      "[DarevAppController renderingAPI] called before [DarevAppController selectRenderingApi]",
                      kRenderingSource, 115);
    return api;
}

void DarevAppController::createDisplayLink()
{
    const int target = m_Host.DarevHostTargetFrameRate();
    // Display ticks per frame on a base of 60: a target of 60 gives 1, 30 gives 2, and 25 gives
    // 2.4, cut to 2. A target of 120 gives 0 and fails the assertion below, while
    // callbackFramerateChange raises it to 1.
    const int interval = static_cast<int>(60.0f / static_cast<float>(target));
    DAREV_HOST_ASSERT(interval >= 1, "animationFrameInterval >= 1", kRenderingSource, 38);
    _displayLink = std::make_unique<DisplayLink>([this] { repaintDisplayLink(); });
    _displayLink->SetFrameInterval(interval);
    if (HostApplication* application = HostApplication::Get())
        application->AddDisplayLink(_displayLink.get());
}

void DarevAppController::repaintDisplayLink()
{
    // Web requests move between frames, as the platform's run loop would deliver them.
    PumpUrlConnections(0);
    // No tick is taken while this one's frame is pending.
    _displayLink->SetPaused(true);
    // The posted step lifts the pause even when a resigned application skips its frame; otherwise
    // no later tick would come and frames would not resume.
    HostApplication::Get()->Post(
        [this]
        {
            if (!GetDarevHostState().didResignActive)
                repaint();
            _displayLink->SetPaused(false);
        });
}

void DarevAppController::repaint()
{
    // Orientation and surface are brought up to date before the frame that draws with them, and
    // also while the host is paused, when just the frame is left out.
    checkOrientationRequest();
    _darevView->recreateGLESSurfaceIfNeeded();
    if (!m_Host.DarevHostIsPaused())
        RepaintFrame(false);
}

// With a limit of 10 and a --screenshot path, frames 10 and 11 count and frame 9 does not, unless
// screenshotsAt names it.
bool DarevAppController::IsScreenshotFrame(int frame) const
{
    for (const auto& [shotFrame, path] : m_Options.screenshotsAt)
        if (shotFrame == frame)
            return true;
    // --screenshot writes the last frame run: the one --frames ends on, or one the loop still runs
    // before the application terminates.
    return !m_Options.screenshotPath.empty() && frame >= m_Options.frameLimit;
}

void DarevAppController::DiscardDrawingUnlessShot(int frame)
{
    if (GetDarevHostState().selectedRenderingAPI == apiMetal || _mainDisplay == nullptr ||
        _mainDisplay->surface() == nullptr)
        return;
    DarevDisplaySurfaceGLES* surface = _mainDisplay->surfaceGLES();
    if (surface->context == nullptr)
        return;
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    // Where the API cannot discard, the frame is drawn as always.
    m_LastFrameUndrawn = surface->context->SetDrawingDiscarded(!IsScreenshotFrame(frame)) &&
                         surface->context->IsDrawingDiscarded();
}

void DarevAppController::RepaintFrame(bool forced)
{
    // m_FramesRun counts finished frames, so the one about to run has the next number: the first
    // call asks about frame 1, the number the screenshot loop compares after the increment.
    if (m_Options.drawShotsOnly)
        DiscardDrawingUnlessShot(m_FramesRun + 1);
    m_Host.DarevHostProcessInput();
    m_DisplayManager->prepareFrameRendering();
    if (forced)
        m_Host.DarevHostRunFrameForced();
    else
        m_Host.DarevHostRunFrame();
    m_DisplayManager->teardownRendering();
    ++m_FramesRun;
    for (const auto& [frame, path] : m_Options.screenshotsAt)
        if (frame == m_FramesRun)
            WriteScreenshot(path);
    // A limit of 0 means no limit. Termination is requested, not immediate, so another frame may
    // still run; the return leaves it without scripted input.
    if (m_Options.frameLimit > 0 && m_FramesRun >= m_Options.frameLimit)
    {
        if (HostApplication* application = HostApplication::Get())
            application->RequestTerminate();
        return;
    }
    // The next frame's input waits in SDL's queue, so the loop's next turn delivers it before that
    // frame's input step, as a window's events would come.
    if (m_Options.scriptedInput != nullptr && _darevView != nullptr)
        m_Options.scriptedInput->PushFrame(m_FramesRun + 1, _darevView->view);
}

void DarevAppController::callbackPresent(const DarevFrameStats&)
{
    const DarevHostState& state = GetDarevHostState();
    if (state.skipPresent || state.didResignActive)
        return;
    m_DisplayManager->present();
}

// Without a display link the change is dropped, since createDisplayLink reads the host's target
// itself. A rate of zero or below gives interval 1, which also keeps it out of the division.
void DarevAppController::callbackFramerateChange(int targetFrameRate)
{
    if (_displayLink == nullptr)
        return;
    int interval = targetFrameRate <= 0 ? 1 : static_cast<int>(60.0f / static_cast<float>(targetFrameRate));
    if (interval < 1)
        interval = 1;
    _displayLink->SetFrameInterval(interval);
}
