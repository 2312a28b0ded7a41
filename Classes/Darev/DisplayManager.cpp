/*
 * Manages the main display: its view, its rendering surface for Metal or OpenGL ES, and the steps
 * of a frame on it. DisplayManager must be initialised before the rendering functions at the end
 * are used, as they reach the connection through the single instance. A connection first makes a
 * bare surface record, and recreateSurface then builds only the buffers whose settings changed. A
 * new resolution asked of the connection waits until present has shown the current frame.
 */
#include "Classes/Darev/DisplayManager.h"

#include <cstdlib>

#include "Classes/DarevAppController.h"
#include "Classes/Darev/GlesHelper.h"
#include "Classes/Darev/MetalHelper.h"
#include "Classes/HostAssert.h"
#include "Classes/UI/DarevView.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/handheld/HostInterface.h"

namespace
{
const char* const kDisplayManagerSource = "Classes/Darev/DisplayManager";
DisplayManager* gDisplayManager = nullptr;

DarevHostInterface& DisplayHost()
{
    return GetDarevAppController()->host();
}
} // namespace

DisplayConnection::DisplayConnection()
{
    const HostScreen& screen = GetMainHostScreen();
    // Until a view exists the size is the main screen's in pixels: 375 by 667 points at a native
    // scale of 2 gives 750 by 1334.
    _screenSize = {screen.bounds.width * screen.nativeScale, screen.bounds.height * screen.nativeScale};
}

DisplayConnection::~DisplayConnection()
{
    if (_surface != nullptr && _surface->api == apiMetal)
        DestroyDisplaySurfaceMTL(surfaceMTL());
    else if (_surface != nullptr)
    {
        // The GL buffers are destroyed while their context still exists. The surface record goes
        // last, because the context pointer is read from it.
        DarevDisplaySurfaceGLES* surface = surfaceGLES();
        DestroyGLESSystemBuffers(surface);
        DestroyGLESTargetBuffers(surface);
        DestroyGLESDepthBuffer(surface);
        DestroyGLESEngineSurfaces(surface);
        delete surface->context;
        delete surface;
    }
}

DarevDisplaySurfaceGLES* DisplayConnection::surfaceGLES() const
{
    // The cast is right only for a surface made for OpenGL ES, hence the check. A surface must
    // exist, as its api field is read.
    DAREV_HOST_ASSERT(_surface->api != apiMetal, "_surface->api != apiMetal", kDisplayManagerSource, 46);
    return static_cast<DarevDisplaySurfaceGLES*>(_surface);
}

DarevDisplaySurfaceMTL* DisplayConnection::surfaceMTL() const
{
    DAREV_HOST_ASSERT(_surface->api == apiMetal, "_surface->api == apiMetal", kDisplayManagerSource, 48);
    return static_cast<DarevDisplaySurfaceMTL*>(_surface);
}

void DisplayConnection::updateScreenSize()
{
    // Without a view the earlier size stays, at first the one from the constructor.
    if (_view == nullptr)
        return;
    // A layer with no positive size counts as 0 on that side.
    _screenSize = {_view->layer.pixelWidth > 0 ? static_cast<double>(_view->layer.pixelWidth) : 0,
                   _view->layer.pixelHeight > 0 ? static_cast<double>(_view->layer.pixelHeight) : 0};
}

DisplayConnection* DisplayConnection::createView(bool, bool)
{
    // A repeated call keeps the existing view.
    if (_view != nullptr)
        return this;
    _view = GetDarevAppController()->initDarevView();
    DAREV_HOST_ASSERT(_view != nullptr, "You MUST use DarevView subclass as darev view", kDisplayManagerSource, 92);
    // From here the layer's pixel size replaces the screen's.
    updateScreenSize();
    return this;
}

void DisplayConnection::initRendering()
{
    // Makes the surface once and keeps it, so recreateSurface can call this each time. For OpenGL
    // ES it makes only the record and its context; the buffers come from recreateSurface.
    if (_surface != nullptr)
        return;
    if (DarevSelectedRenderingAPI() == apiMetal)
    {
        _surface = CreateDisplaySurfaceMTL();
        return;
    }
    DarevDisplaySurfaceGLES* surface = new DarevDisplaySurfaceGLES();
    surface->layer = _view != nullptr ? &_view->layer : nullptr;
    surface->context = DarevCreateContextEAGL(GetDarevAppController()->contextEAGL());
    surface->api = DarevSelectedRenderingAPI();
    _surface = surface;
}

// Compares the wanted settings with those stored in the surface, stores the new ones, then
// rebuilds what differs. The surface record itself stays the same object once made, so pointers to
// it outlive the call.
void DisplayConnection::recreateSurface(const RenderingSurfaceParams& params)
{
    initRendering();
    updateScreenSize();
    DarevDisplaySurfaceBase* surface = _surface;
    const bool metal = surface->api == apiMetal;
    const bool msaaSupported = GetGLESCapabilities().msaaSupported;
    const unsigned screenW = static_cast<unsigned>(_screenSize.width);
    const unsigned screenH = static_cast<unsigned>(_screenSize.height);

    // These comparisons need the old values, so they must run before the assignments further down.
    const bool screenChanged = surface->systemWidth != screenW || surface->systemHeight != screenH;
    const bool samplesChanged = msaaSupported && surface->sampleCount != params.msaaSampleCount;
    // A positive side is an explicit size and anything else means the screen's own. With a target
    // of 1920 by 1080, asking for 1280 by 720 counts as a change. Asking for -1 by -1 does not, as
    // long as the screen is also 1920 by 1080 and has not changed. The two height clauses together
    // make a changed screen count whatever was asked.
    const bool sizeChanged = (params.renderW > 0 && static_cast<unsigned>(params.renderW) != surface->targetWidth) ||
                             (params.renderH > 0 && static_cast<unsigned>(params.renderH) != surface->targetHeight) ||
                             (params.renderW <= 0 && surface->targetWidth != surface->systemWidth) ||
                             (params.renderH > 0 && screenChanged) ||
                             (params.renderH <= 0 && (surface->targetHeight != surface->systemHeight || screenChanged));
    bool recreateTarget = sizeChanged;
    bool recreateDepth = sizeChanged;
    // A new size rebuilds target and depth together, since both must match it. Otherwise a new
    // sample count rebuilds both, the texture cache setting only the target, and the depth
    // precision only the depth buffer.
    if (!sizeChanged)
    {
        recreateTarget = samplesChanged || surface->useTextureCache != static_cast<int>(params.useTextureCache);
        recreateDepth = samplesChanged || surface->use24bitDepth != static_cast<int>(params.use24bitDepth);
    }

    surface->use32bitColor = params.use32bitColor;
    surface->use24bitDepth = params.use24bitDepth;
    surface->useTextureCache = params.useTextureCache;
    surface->systemWidth = screenW;
    surface->systemHeight = screenH;
    // Asking for 1280 by -1 on a 1920 by 1080 screen gives a target of 1280 by 1080, as the sides
    // are decided separately.
    surface->targetWidth = params.renderW > 0 ? static_cast<unsigned>(params.renderW) : screenW;
    surface->targetHeight = params.renderH > 0 ? static_cast<unsigned>(params.renderH) : screenH;
    // Without multisampling support the count is 0, and samplesChanged above stays false.
    surface->sampleCount = msaaSupported ? params.msaaSampleCount : 0;

    if (metal)
    {
        // Between frames no drawable is held, so the system buffers always count as missing.
        DarevDisplaySurfaceMTL* metalSurface = surfaceMTL();
        const bool recreateSystem = screenChanged || metalSurface->systemColorTexture == nullptr;
        if (recreateSystem)
            CreateMTLSystemBuffers(metalSurface);
        if (recreateTarget)
            CreateMTLTargetBuffers(metalSurface);
        if (recreateDepth)
            CreateMTLDepthBuffer(metalSurface);
        if (recreateSystem || recreateTarget || recreateDepth)
            CreateMTLEngineSurfaces(metalSurface);
        return;
    }
    DarevDisplaySurfaceGLES* glesSurface = surfaceGLES();
    // Framebuffer 0 stands for buffers that have not been built yet.
    const bool recreateSystem = screenChanged || glesSurface->systemFramebuffer == 0;
    if (recreateSystem)
        CreateGLESSystemBuffers(glesSurface);
    if (recreateTarget)
        CreateGLESTargetBuffers(glesSurface);
    // A new system framebuffer without a target has lost its depth attachment; a new depth
    // renderbuffer needs its engine record renewed like the others.
    if (recreateDepth || recreateSystem)
        CreateGLESDepthBuffer(glesSurface);
    // The engine's surfaces are renewed last, after the buffers have been rebuilt.
    if (recreateSystem || recreateTarget || recreateDepth)
        CreateGLESEngineSurfaces(glesSurface);
}

void DisplayConnection::requestRenderingResolution(HostSize size)
{
    // Only notes the request. Of several made before the next present, the last one counts.
    _requestedRenderingSize = size;
    _needRecreateSurface = true;
}

void DisplayConnection::present()
{
    DarevDisplaySurfaceBase* surface = _surface;
    if (surface->api == apiMetal)
    {
        PreparePresentMTL(surfaceMTL());
        PresentMTLSurface(surfaceMTL());
    }
    else
    {
        PreparePresentGLES(surfaceGLES());
        PresentGLESSurface(surfaceGLES());
    }
    // The resize waits until the frame has been presented, so its buffers are not replaced while
    // still needed.
    if (_needRecreateSurface)
    {
        RenderingSurfaceParams params;
        // The sample count, colour and depth settings are carried over from the current surface,
        // so that only the size is asked to change.
        params.msaaSampleCount = surface->sampleCount;
        params.renderW = static_cast<int>(_requestedRenderingSize.width);
        params.renderH = static_cast<int>(_requestedRenderingSize.height);
        params.use32bitColor = surface->use32bitColor != 0;
        params.use24bitDepth = surface->use24bitDepth != 0;
        params.useTextureCache = surface->textureCache != nullptr;
        recreateSurface(params);
        _needRecreateSurface = false;
        // Records the size really used: a request of 0 by 0 on a 1920 by 1080 screen ends as 1920
        // by 1080. The surface pointer from the start of the method is still good, as
        // recreateSurface keeps the record.
        _requestedRenderingSize = {static_cast<double>(surface->targetWidth), static_cast<double>(surface->targetHeight)};
    }
}

DisplayManager::DisplayManager() : _mainDisplay(new DisplayConnection()) {}

DisplayManager::~DisplayManager()
{
    // Clears the shared pointer only if it names this object.
    if (gDisplayManager == this)
        gDisplayManager = nullptr;
}

DisplayManager* DisplayManager::Initialize()
{
    // There may be one manager at a time; a new one can be made after the old one is destroyed.
    DAREV_HOST_ASSERT(gDisplayManager == nullptr, "[DisplayManager Initialize] called after creating handler",
                      kDisplayManagerSource, 389);
    gDisplayManager = new DisplayManager();
    return gDisplayManager;
}

DisplayManager* DisplayManager::Instance()
{
    // Null before Initialize and after the manager's destruction. DarevDisplayCount and
    // DarevDisplayAvailable allow for that; the functions that render or size the display do not.
    return gDisplayManager;
}

void DisplayManager::updateDisplayListInDarev()
{
    DisplayHost().DarevHostUpdateDisplays();
}

void DisplayManager::prepareFrameRendering()
{
    DarevDisplaySurfaceBase* surface = _mainDisplay->surface();
    // Nothing is prepared until a surface has been made.
    if (surface == nullptr)
        return;
    if (surface->api == apiMetal)
    {
        const int32_t frame = IncrementMetalFrameCounter();
        // Colour and depth are chosen as a pair: if either render buffer is missing, both system
        // buffers are used, so the two kinds are never mixed in a frame.
        const bool render = surface->renderColorBuffer != nullptr && surface->renderDepthBuffer != nullptr;
        DisplayHost().DarevHostStartFrameMTL(render ? surface->renderColorBuffer : surface->systemColorBuffer,
                                             render ? surface->renderDepthBuffer : surface->systemDepthBuffer, frame);
        return;
    }
    DarevHostSetBackBufferGLES(_mainDisplay->surfaceGLES(), surface->renderColorBuffer, surface->renderDepthBuffer);
}

void DisplayManager::startFrameRendering()
{
    DarevDisplaySurfaceBase* surface = _mainDisplay->surface();
    if (surface != nullptr && surface->api == apiMetal)
        StartMTLFrame(_mainDisplay->surfaceMTL());
}

void DisplayManager::teardownRendering()
{
    DarevDisplaySurfaceBase* surface = _mainDisplay->surface();
    if (surface == nullptr || surface->api != apiMetal)
        return;
    // The surface's frame is ended before the commit; OpenGL ES has no matching step here.
    EndMTLFrame(_mainDisplay->surfaceMTL());
    CommitMetalFrame();
}

void DisplayManager::present()
{
    if (_mainDisplay->surface() != nullptr)
        _mainDisplay->present();
}

int DarevDisplayCount()
{
    return DisplayManager::Instance() != nullptr ? DisplayManager::Instance()->displayCount() : 0;
}

bool DarevDisplayAvailable(void*)
{
    return DisplayManager::Instance() != nullptr;
}

namespace
{
// Gives the main connection with its view and buffers in place, building what is missing. Later
// calls return early, so the getters below can call it freely. It needs an initialised manager.
DisplayConnection* EnsureDisplayRendering()
{
    DisplayConnection* connection = DisplayManager::Instance()->mainDisplay();
    if (connection->view() == nullptr)
        connection->createView(true, true);
    // A surface alone is not proof of readiness, since initRendering can make one without buffers;
    // the layer or the system framebuffer is checked as well.
    if (connection->surface() != nullptr &&
        (connection->surface()->api == apiMetal ? connection->surfaceMTL()->layer != nullptr
                                                : connection->surfaceGLES()->systemFramebuffer != 0))
        return connection;
    RenderingSurfaceParams params;
    // Minus one on both sides asks for the screen's own size.
    params.renderW = -1;
    params.renderH = -1;
    params.use32bitColor = DisplayHost().DarevHostUse32bitDisplayBuffer();
    params.use24bitDepth = DisplayHost().DarevHostUse24bitDepthBuffer();
    connection->recreateSurface(params);
    // Drawing that follows a fresh build goes to the surface's own context.
    if (connection->surface()->api != apiMetal)
        DarevMakeCurrentContextEAGL(connection->surfaceGLES()->context);
    return connection;
}
} // namespace

void DarevGetDisplayExtent(void*, int* width, int* height)
{
    // May create the view and the surface as a side effect. The answer is the size of the screen,
    // not of the render target.
    DisplayConnection* connection = EnsureDisplayRendering();
    *width = static_cast<int>(connection->surface()->systemWidth);
    *height = static_cast<int>(connection->surface()->systemHeight);
}

void DarevGetDisplayRenderBuffers(void*, void** colorBuffer, void** depthBuffer)
{
    DisplayConnection* connection = EnsureDisplayRendering();
    // The caller may pass null for a buffer it does not want.
    if (colorBuffer != nullptr)
        *colorBuffer = connection->surface()->renderColorBuffer;
    if (depthBuffer != nullptr)
        *depthBuffer = connection->surface()->renderDepthBuffer;
}

void DarevSetDisplayRenderingResolution(void*, int width, int height)
{
    EnsureDisplayRendering();
    // The size goes to the engine as a request; this function does not resize the surface itself.
    DisplayHost().DarevHostRequestResolution(width, height);
}

int DarevHostActivateDisplay(void*)
{
    return 0;
}

void DarevInitMainScreenRendering(int* width, int* height)
{
    DisplayConnection* connection = DisplayManager::Instance()->mainDisplay();
    // The size is the view's if one was created, else the main screen's; the target resolution is
    // worked out from it.
    const HostSize screen = connection->screenSize();
    int requestedW = 0;
    int requestedH = 0;
    iphone::GetTargetRenderingResolution(DisplayHost().DarevHostTargetResolution(), static_cast<int>(screen.width),
                                         static_cast<int>(screen.height), requestedW, requestedH);
    DisplayHost().DarevHostRequestResolution(requestedW, requestedH);
    // Makes the surface record if there is none; its buffers wait for recreateSurface.
    connection->initRendering();
    *width = requestedW;
    *height = requestedH;
    // This makes the app controller's context current, not the surface's own as
    // EnsureDisplayRendering does.
    if (DarevSelectedRenderingAPI() != apiMetal)
        DarevMakeCurrentContextEAGL(GetDarevAppController()->contextEAGL());
}
