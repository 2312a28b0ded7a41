/*
 * Keeps a view's pixel size, orientation and GLES surface in step with the screen. A new size
 * enters through onUpdateSurfaceSize, which sizes the layer and tells the host; layoutSubviews
 * first compares it with the stored size and marks the surface as outdated on a difference. A
 * rotation runs willRotateTo, then layoutSubviews, then didRotate, which rebuilds only if that
 * mark is set. The rebuild takes its settings from the host, lets the render delegate act before
 * and after, and ends by clearing the mark.
 */
#include "Classes/UI/DarevView.h"

#include "Classes/DarevAppController.h"
#include "Classes/Darev/DisplayManager.h"
#include "Classes/Darev/GlesHelper.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Runtime/handheld/HostInterface.h"

const char* const kDarevViewWillRotate = "kDarevViewWillRotate";
const char* const kDarevViewDidRotate = "kDarevViewDidRotate";

namespace
{
bool gDarevRenderingViewHasEAGLLayer = false;
}

// The flag is shared by all views, so the choice isn't tied to one instance, and no later call
// here sets it back to false.
void DarevRenderingView::InitializeForAPI(int api)
{
    if (api == apiOpenGLES2 || api == apiOpenGLES3)
        gDarevRenderingViewHasEAGLLayer = true;
}

bool DarevRenderingView::HasEAGLLayer()
{
    return gDarevRenderingViewHasEAGLLayer;
}

DarevView::DarevView(HostSize frame, double scaleFactor)
{
    // Bounds and scale go in first because onUpdateSurfaceSize multiplies the size by
    // view.contentScaleFactor.
    view.bounds = frame;
    view.contentScaleFactor = scaleFactor;
    onUpdateSurfaceSize(frame);
}

DarevView* DarevView::initFromMainScreen()
{
    const HostScreen& screen = GetMainHostScreen();
    return new DarevView(screen.bounds, screen.nativeScale);
}

void DarevView::onUpdateSurfaceSize(HostSize size)
{
    _surfaceSize = size;
    // Computed in double, narrowed to float, then truncated, as the platform does.
    const unsigned width = static_cast<unsigned>(static_cast<float>(view.contentScaleFactor * size.width));
    // At a scale of 1.5, a height of 375 points gives 562.5, which is cut to 562 pixels.
    const unsigned height = static_cast<unsigned>(static_cast<float>(view.contentScaleFactor * size.height));
    layer.pixelWidth = static_cast<int>(width);
    layer.pixelHeight = static_cast<int>(height);
    // _curOrientation is 0 until the first rotation, so the host is told 1 until then.
    const int orientation = _curOrientation >= 1 && _curOrientation <= 4 ? _curOrientation : 1;
    // Without a controller the layer still has its new size, but no host hears of it.
    if (DarevAppController* controller = GetDarevAppController())
        controller->host().DarevHostUpdateSurfaceSize(static_cast<int>(width), static_cast<int>(height), orientation);
}

namespace
{
// The four touch callbacks are alike: the engine reads the phase from each touch.
void ForwardTouchesToEngine(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    if (DarevAppController* controller = GetDarevAppController())
        controller->host().DarevHostSendTouches(touches, allTouches);
}
} // namespace

void DarevView::TouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    ForwardTouchesToEngine(touches, allTouches);
}

void DarevView::TouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    ForwardTouchesToEngine(touches, allTouches);
}

void DarevView::TouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    ForwardTouchesToEngine(touches, allTouches);
}

void DarevView::TouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    ForwardTouchesToEngine(touches, allTouches);
}

void DarevView::layoutSubviews()
{
    // This comparison must come before onUpdateSurfaceSize, which overwrites _surfaceSize;
    // afterwards the two sizes would be equal and the change would go unseen. The mark is only
    // raised here, so a second layout at the same size doesn't lose it.
    if (_surfaceSize.width != view.bounds.width || _surfaceSize.height != view.bounds.height)
        _recreateView = true;
    onUpdateSurfaceSize(view.bounds);
}

void DarevView::willRotateTo(int orientation)
{
    // Stored before the layout that follows, so that onUpdateSurfaceSize reports the new
    // orientation along with the new size.
    _curOrientation = orientation;
    DarevAppController* controller = GetDarevAppController();
    RenderPluginDelegate* delegate = controller != nullptr ? controller->renderDelegate() : nullptr;
    if (delegate != nullptr && delegate->AnswersOnOrientationChange())
        delegate->onOrientationChange(orientation);
    GetDefaultNotificationCenter().Post(kDarevViewWillRotate, this);
}

void DarevView::didRotate()
{
    if (_recreateView)
    {
        recreateGLESSurface();
        DarevAppController* controller = GetDarevAppController();
        // The rebuild above repaints with skipPresent set; this repaint runs after it has been
        // cleared.
        if (GetDarevHostState().engineInitialized && controller != nullptr && !controller->host().DarevHostIsPaused())
            DarevRepaintFrame(false);
    }
    GetDefaultNotificationCenter().Post(kDarevViewDidRotate, this);
}

void DarevView::recreateGLESSurfaceIfNeeded()
{
    DarevAppController* controller = GetDarevAppController();
    DisplayConnection* display = controller != nullptr ? controller->mainDisplay() : nullptr;
    // With no surface there is nothing to compare, so the work goes to recreateGLESSurface, which
    // checks the display again itself.
    if (display == nullptr || display->surface() == nullptr)
    {
        recreateGLESSurface();
        return;
    }
    DarevHostInterface& host = controller->host();
    int renderWidth = 0;
    int renderHeight = 0;
    int systemWidth = 0;
    int systemHeight = 0;
    host.DarevHostGetRenderingResolution(&renderWidth, &renderHeight);
    host.DarevHostGetSystemResolution(&systemWidth, &systemHeight);
    const int msaa = host.DarevHostAntiAliasingLevel();
    const DarevDisplaySurfaceBase& surface = *display->surface();
    // One differing setting is enough for a rebuild. The sample count matters only where MSAA is
    // supported: without it, a requested 4 against a stored 1 changes nothing.
    const bool unchanged =
        surface.use32bitColor == static_cast<int>(host.DarevHostUse32bitDisplayBuffer()) &&
        surface.use24bitDepth == static_cast<int>(host.DarevHostUse24bitDepthBuffer()) &&
        static_cast<int>(surface.targetWidth) == renderWidth && static_cast<int>(surface.targetHeight) == renderHeight &&
        static_cast<int>(surface.systemWidth) == systemWidth && static_cast<int>(surface.systemHeight) == systemHeight &&
        (!GetGLESCapabilities().msaaSupported || surface.sampleCount == msaa);
    // A size change marked by layoutSubviews forces the rebuild even when the settings match.
    if (unchanged && !_recreateView)
        return;
    recreateGLESSurface();
}

void DarevView::recreateGLESSurface()
{
    DarevAppController* controller = GetDarevAppController();
    if (GetDarevHostState().graphicsInitialized && controller != nullptr && controller->mainDisplay() != nullptr)
    {
        DarevHostInterface& host = controller->host();
        RenderingSurfaceParams params;
        params.msaaSampleCount = host.DarevHostAntiAliasingLevel();
        host.DarevHostGetRenderingResolution(&params.renderW, &params.renderH);
        params.use32bitColor = host.DarevHostUse32bitDisplayBuffer();
        params.use24bitDepth = host.DarevHostUse24bitDepthBuffer();
        params.useTextureCache = false;

        RenderPluginDelegate* delegate = controller->renderDelegate();
        // The delegate gets a pointer to params before they are used, so its changes reach
        // recreateSurface.
        if (delegate != nullptr && delegate->AnswersOnBeforeMainDisplaySurfaceRecreate())
            delegate->onBeforeMainDisplaySurfaceRecreate(&params);
        DisplayConnection* display = controller->mainDisplay();
        display->recreateSurface(params);
        // The buffers are read after recreateSurface, so the host is given those of the rebuilt
        // surface.
        host.DarevHostSetMainDisplayBackBuffer(display->surface()->renderColorBuffer,
                                               display->surface()->renderDepthBuffer);
        if (delegate != nullptr && delegate->AnswersOnAfterMainDisplaySurfaceRecreate())
            delegate->onAfterMainDisplaySurfaceRecreate();

        DarevHostState& state = GetDarevHostState();
        if (state.engineInitialized)
        {
            // skipPresent covers just this one repaint and is cleared even when a paused host
            // skips it.
            state.skipPresent = true;
            if (!host.DarevHostIsPaused())
                DarevRepaintFrame(false);
            state.skipPresent = false;
        }
    }
    _recreateView = false;
}
