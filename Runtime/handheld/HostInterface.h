// Where the host and the engine meet, and nowhere else: one interface each way. The engine side's
// entry points, which the host calls, are one interface object (DarevHostInterface; the engine's
// own is made by CreateEngineHostInterface, host tests use a recording one). The host side's
// functions, which the engine calls, are one table the host installs (DarevHostCallbacks, in
// Platform/Host/HostCallbacks.h so that every engine layer, the graphics device included, calls
// it directly). Booleans, sizes and orientation numbers are as the host sees them; engine surface
// records and host contexts cross as opaque pointers. Everything is called on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Host/HostCallbacks.h"
#include "Platform/Touch/PlatformTouch.h"

class CAMetalDrawable;
class MTLCommandBuffer;
class MTLTexture;

class DarevHostInterface
{
public:
    virtual ~DarevHostInterface() = default;

    // Lifecycle and frame. The start-up calls end the process with status 1 on failure after
    // printing why; a quit request ends it with status 0 after the engine's shutdown.
    virtual bool DarevHostParseArguments(int argc, char** argv) = 0;
    virtual void DarevHostInitEngine(const char* bundlePath) = 0;
    virtual void DarevHostInitGraphics() = 0;
    virtual void DarevHostLoadFirstScene() = 0;
    virtual void DarevHostRunFrame() = 0;
    virtual void DarevHostRunFrameForced() = 0;
    virtual void DarevHostProcessInput() = 0;
    virtual void DarevHostSetFocus(bool focused) = 0;
    virtual void DarevHostSetPaused(bool paused) = 0;
    virtual bool DarevHostIsPaused() = 0;
    virtual void DarevHostShutdown() = 0;
    virtual int DarevHostTargetFrameRate() = 0;
    // Scripted runs: every later frame advances the engine's time by exactly this many seconds
    // instead of the time that passed (0: the clock again). Called once the engine is up.
    virtual void DarevHostSetFrameTimeStep(float seconds) = 0;

    // Settings and screen state.
    virtual bool DarevHostIsRenderingAPIAllowed(int api) = 0;
    virtual int DarevHostRequestedOrientation() = 0;
    virtual bool DarevHostIsOrientationAllowed(int bits) = 0;
    virtual bool DarevHostUse32bitDisplayBuffer() = 0;
    virtual bool DarevHostUse24bitDepthBuffer() = 0;
    virtual bool DarevHostUseOSAutorotation() = 0;
    virtual int DarevHostTargetResolution() = 0;
    virtual int DarevHostAntiAliasingLevel() = 0;
    virtual void DarevHostGetRenderingResolution(int* width, int* height) = 0;
    virtual void DarevHostGetSystemResolution(int* width, int* height) = 0;
    virtual void DarevHostUpdateSurfaceSize(int width, int height, int orientation) = 0;
    virtual void DarevHostSetMainDisplayBackBuffer(void* colorSurface, void* depthSurface) = 0;
    virtual void DarevHostRequestResolution(int width, int height) = 0;
    virtual void DarevHostFinishRendering() = 0;
    virtual void DarevHostUpdateDisplays() = 0;

    // Input forwarders of the game-controller poll; out-of-range indices are ignored.
    virtual void DarevHostSetJoystickAxis(int joystick, int axis, float value) = 0;
    virtual void DarevHostSetKeyState(int key, bool down) = 0;
    // 0 for a name without a key code.
    virtual int DarevHostKeyCodeFromName(const char* name) = 0;

    // Motion sensors, values already in the interface orientation. DarevHostAddAcceleration is
    // the one call that may come from any thread (the sensor queue's).
    virtual int DarevHostAccelerometerFrequency() = 0;
    virtual void DarevHostAddAcceleration(float x, float y, float z, double timestamp) = 0;
    virtual void DarevHostSetGyroRotationRate(float x, float y, float z) = 0;
    virtual void DarevHostSetGyroRotationRateUnbiased(float x, float y, float z) = 0;
    virtual void DarevHostSetGravity(float x, float y, float z) = 0;
    virtual void DarevHostSetUserAcceleration(float x, float y, float z) = 0;
    virtual void DarevHostSetAttitude(float x, float y, float z, float w) = 0;
    virtual int DarevHostMainGyroIndex() = 0;

    // Notifications: the platform's notification objects and payloads as JSON, the device token's
    // bytes, a registration failure's description (null when it has none).
    virtual void DarevHostReceiveLocalNotification(const nlohmann::json& notification) = 0;
    virtual void DarevHostReceiveRemoteNotification(const nlohmann::json& payload) = 0;
    virtual void DarevHostRegisterDeviceToken(const void* data, size_t length) = 0;
    virtual void DarevHostRegisterDeviceTokenFailed(const char* localizedDescription) = 0;

    // Advert events; scripts hear of them at the next frame.
    virtual void DarevHostBannerClicked(void* banner, bool flag) = 0;
    virtual void DarevHostBannerLoaded(void* banner) = 0;
    virtual void DarevHostInterstitialLoaded(void* interstitial) = 0;
    // Touches: the main view's four touch callbacks pass the changed touches and every touch of
    // the event (the phase is read from each touch). Mode 0 keeps a view's touches out of the
    // engine, mode 1 measures them in the main view; other modes, and removal, forget the view.
    virtual void DarevHostSendTouches(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) = 0;
    virtual void DarevHostSetTouchViewMode(const HostView* view, int mode) = 0;
    virtual void DarevHostRemoveTouchView(const HostView* view) = 0;

    // OpenGL ES surfaces. api is the context's own API number (2 or 3).
    virtual bool DarevHostHasGLExtension(const char* name) = 0;
    virtual void* DarevHostCreateColorSurfaceGLES(int api, void* surface, unsigned texture, unsigned renderbuffer,
                                                  int width, int height, bool is32bit, int samples,
                                                  bool hostBuffer) = 0;
    virtual void* DarevHostCreateDepthSurfaceGLES(int api, void* surface, unsigned renderbuffer, int width,
                                                  int height, bool is24bit, int samples, bool hostBuffer) = 0;
    virtual void DarevHostDestroyColorSurfaceGLES(int api, void* surface) = 0;
    virtual void DarevHostDestroyDepthSurfaceGLES(int api, void* surface) = 0;
    virtual void DarevHostSetSurfaceFramebufferGLES(int api, void* colorSurface, void* depthSurface,
                                                    unsigned framebuffer) = 0;
    virtual void DarevHostSetBackBufferGLES(int api, void* colorSurface, void* depthSurface) = 0;
    virtual void DarevHostBlitToSystemGLES(unsigned texture, int targetWidth, int targetHeight, int systemWidth,
                                           int systemHeight) = 0;
    virtual bool DarevHostIsScreenshotRequested() = 0;
    virtual void DarevHostCaptureScreenshot() = 0;

    // Metal surfaces: engine records of the host's textures (a null record makes a new one; the
    // size is width, height, samples and the host-buffer flag), the frame start with the frame
    // number, the present of a drawable on the frame's command buffer, the command buffer handed
    // over for the commit (+1, null when none), the completion report (any thread), the back
    // buffer and the host's own render target.
    virtual void* DarevHostCreateColorSurfaceMTL(void* surface, MTLTexture* texture, MTLTexture* resolveTexture,
                                                 int width, int height, int samples, bool hostBuffer) = 0;
    virtual void* DarevHostCreateDepthSurfaceMTL(void* surface, MTLTexture* depthTexture, MTLTexture* stencilTexture,
                                                 int width, int height, int samples, bool hostBuffer) = 0;
    virtual void* DarevHostCreateDummySurfaceMTL(void* surface, bool color, int width, int height,
                                                 bool hostBuffer) = 0;
    virtual void DarevHostDestroySurfaceMTL(void* surface) = 0;
    virtual void DarevHostStartFrameMTL(void* colorSurface, void* depthSurface, int frame) = 0;
    virtual void DarevHostPresentDrawableMTL(CAMetalDrawable* drawable) = 0;
    virtual MTLCommandBuffer* DarevHostCurrentCommandBufferMTL() = 0;
    virtual void DarevHostFrameCompletedMTL(int frame) = 0;
    virtual void DarevHostSetBackBufferMTL(void* colorSurface, void* depthSurface) = 0;
    virtual void DarevHostSetRenderTargetMTL(void* colorSurface, void* depthSurface) = 0;
    // Copies the lower-resolution target onto the current render target, as the ES blit does.
    virtual void DarevHostBlitToSystemMTL(MTLTexture* texture, int targetWidth, int targetHeight, int systemWidth,
                                          int systemHeight) = 0;

    // Web-request events of the host's connection; udata is the engine's request the connection
    // was started for. Every engine side takes them into that request the same way.
    virtual void DarevHostWWWReceivedResponse(void* udata, int status, int expectedLength, const char* headers);
    virtual void DarevHostWWWStatusError(void* udata, int status, const char* statusText);
    virtual void DarevHostWWWReceivedData(void* udata, int received, int expected);
    virtual void DarevHostWWWSentBodyData(void* udata, int totalWritten, int totalExpected);
    virtual void DarevHostWWWFailed(void* udata, const char* error);
    virtual void DarevHostWWWFinished(void* udata);
};

// The interface the host talks to; null until the program (or a test) installs one.
void SetDarevHostInterface(DarevHostInterface* host);
DarevHostInterface* GetDarevHostInterface();

// The stored target frame rate as the display link's creation reads it: 0 or less gives 30,
// above 60 gives 60.
inline int ClampHostTargetFrameRate(int stored)
{
    return stored <= 0 ? 30 : (stored > 60 ? 60 : stored);
}
