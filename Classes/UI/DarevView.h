// The main view the engine renders into: its size in points, reported to the engine in pixels
// with its content orientation; it decides when the main display's surface must be rebuilt and
// rebuilds it, announces rotations and forwards every touch to the engine. DarevRenderingView is its base: it gives the view the
// drawing layer of the selected rendering API (EAGL for OpenGL ES).
#pragma once

#include "Platform/Host/EAGL.h"
#include "Platform/Host/HostViews.h"
#include "Platform/Touch/PlatformTouch.h"

// Three integers and three one-byte flags, in this order.
struct RenderingSurfaceParams
{
    int32_t msaaSampleCount = 0;
    int32_t renderW = 0;
    int32_t renderH = 0;
    bool use32bitColor = false;
    bool use24bitDepth = false;
    bool useTextureCache = false;
};

class DarevRenderingView
{
public:
    virtual ~DarevRenderingView() = default;
    // The layer kind for the API: EAGL for OpenGL ES 2 and 3; other values leave it unchanged.
    static void InitializeForAPI(int api);
    static bool HasEAGLLayer();

    HostView view;
    EAGLLayer layer;
};

class DarevView : public DarevRenderingView, public TouchResponder
{
public:
    DarevView(HostSize frame, double scaleFactor);
    // Frame and scale of the main screen.
    static DarevView* initFromMainScreen();

    void onUpdateSurfaceSize(HostSize size);
    void layoutSubviews();
    void willRotateTo(int orientation);
    void didRotate();
    int contentOrientation() const { return _curOrientation; }
    void recreateGLESSurfaceIfNeeded();
    void recreateGLESSurface();
    bool recreateView() const { return _recreateView; }

    void TouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) override;
    void TouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) override;
    void TouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) override;
    void TouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) override;

private:
    HostSize _surfaceSize;
    int _curOrientation = 0;
    bool _recreateView = false;
};

extern const char* const kDarevViewWillRotate;
extern const char* const kDarevViewDidRotate;
