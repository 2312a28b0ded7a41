// The display manager and its connections. This platform has one screen, so one connection:
// its view (the main DarevView), its surface record (OpenGL ES or Metal) and the per-frame
// surface operations (prepare, start, present, tear down). Script-side display functions land here too.
#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Host/HostViews.h"

class DarevView;
class EAGLContext;
struct RenderingSurfaceParams;

// The rendering-surface record of one display; the OpenGL ES record extends it.
struct DarevDisplaySurfaceBase
{
    void* renderColorBuffer = nullptr;
    void* renderDepthBuffer = nullptr;
    void* systemColorBuffer = nullptr;
    void* systemDepthBuffer = nullptr;
    void* textureCache = nullptr;
    void* textureCacheTexture = nullptr;
    void* imageBuffer = nullptr;
    unsigned targetWidth = 0;
    unsigned targetHeight = 0;
    unsigned systemWidth = 0;
    unsigned systemHeight = 0;
    int32_t sampleCount = 0;
    int32_t useTextureCache = 0;
    int32_t use32bitColor = 0;
    int32_t use24bitDepth = 0;
    int32_t screenshotAllowed = 0;
    int32_t api = 0;
};

struct DarevDisplaySurfaceGLES;
struct DarevDisplaySurfaceMTL;

class DisplayConnection
{
public:
    DisplayConnection();
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    void updateScreenSize();
    DisplayConnection* createView(bool useForRendering, bool showRightAway);
    void initRendering();
    void recreateSurface(const RenderingSurfaceParams& params);
    void requestRenderingResolution(HostSize size);
    void present();

    DarevView* view() const { return _view; }
    HostSize screenSize() const { return _screenSize; }
    DarevDisplaySurfaceBase* surface() const { return _surface; }
    DarevDisplaySurfaceGLES* surfaceGLES() const;
    DarevDisplaySurfaceMTL* surfaceMTL() const;

private:
    bool _needRecreateSurface = false;
    HostSize _requestedRenderingSize{-1, -1};
    DarevView* _view = nullptr;
    HostSize _screenSize;
    DarevDisplaySurfaceBase* _surface = nullptr;
};

class DisplayManager
{
public:
    // The instance lives while the application controller does; a second one fails the assertion.
    static DisplayManager* Initialize();
    static DisplayManager* Instance();
    ~DisplayManager();

    DisplayConnection* mainDisplay() const { return _mainDisplay.get(); }
    int displayCount() const { return 1; }
    void updateDisplayListInDarev();
    void prepareFrameRendering();
    // Metal: the main display takes its next drawable (the device's frame start asks for it);
    // after the frame, it lets the drawable go and commits the frame's command buffer.
    void startFrameRendering();
    void teardownRendering();
    void present();

private:
    DisplayManager();

    std::unique_ptr<DisplayConnection> _mainDisplay;
};

// Host functions behind the script-side display type; the screen is always the main one here.
int DarevDisplayCount();
bool DarevDisplayAvailable(void* screen);
void DarevGetDisplayExtent(void* screen, int* width, int* height);
void DarevGetDisplayRenderBuffers(void* screen, void** colorBuffer, void** depthBuffer);
void DarevSetDisplayRenderingResolution(void* screen, int width, int height);
int DarevHostActivateDisplay(void* screen);
// The initial rendering size from targetResolution and the screen, requested; the main display's
// surface record made. Answers that size.
void DarevInitMainScreenRendering(int* width, int* height);
