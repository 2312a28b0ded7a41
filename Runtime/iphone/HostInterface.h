// Where the host and the engine meet, and nowhere else. The engine side's entry points, which the
// host calls, are one interface object (DarevHostInterface; the engine's own is made by
// CreateEngineHostInterface, host tests use a recording one). The host side's functions, which the
// engine calls, are a table the host installs (DarevHostCallbacks). Booleans, sizes and orientation
// numbers are as the host sees them; engine surface records and host contexts cross as opaque
// pointers. Everything is called on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Touch/PlatformTouch.h"

// What the engine hands the host with each present; the host passes it on without reading it.
struct DarevFrameStats
{
    int64_t playerLoopTimes[7] = {};
    int64_t deviceFrameTimes[2] = {};
    int32_t playerLoopFrameCount = 0;
    int64_t deviceCounter0 = 0;
    int32_t deviceCounters1[3] = {};
    int64_t deviceCounter4 = 0;
    int32_t deviceCounters5[3] = {};
};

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

    // Web-request events of the host's connection; udata is the engine's request the connection
    // was started for. Every engine side takes them into that request the same way.
    virtual void DarevHostWWWReceivedResponse(void* udata, int status, int expectedLength, const char* headers);
    virtual void DarevHostWWWStatusError(void* udata, int status, const char* statusText);
    virtual void DarevHostWWWReceivedData(void* udata, int received, int expected);
    virtual void DarevHostWWWSentBodyData(void* udata, int totalWritten, int totalExpected);
    virtual void DarevHostWWWFailed(void* udata, const char* error);
    virtual void DarevHostWWWFinished(void* udata);
};

// A location fix as scripts read it: seconds since 1970, degrees, metres.
struct DarevLocationInfo
{
    double timestamp = 0.0;
    float latitude = 0.0f;
    float longitude = 0.0f;
    float altitude = 0.0f;
    float horizontalAccuracy = 0.0f;
    float verticalAccuracy = 0.0f;
};

// The interface the host talks to; null until the program (or a test) installs one.
void SetDarevHostInterface(DarevHostInterface* host);
DarevHostInterface* GetDarevHostInterface();

// The host side, installed by the host before the engine starts. Missing members answer
// nothing, 0 or null.
struct DarevHostCallbacks
{
    void (*DarevGfxInitedCallback)() = nullptr;
    void (*DarevPresentCallback)(const DarevFrameStats& stats) = nullptr;
    void (*DarevFramerateChangeCallback)(int targetFrameRate) = nullptr;
    int (*DarevSelectedRenderingAPI)() = nullptr;
    // The EAGL context of the rendering-API selection and the main display's own.
    void* (*DarevGetContextEAGL)() = nullptr;
    void* (*DarevGetMainScreenContextGLES)() = nullptr;
    void (*DarevMakeCurrentContextEAGL)(void* context) = nullptr;
    // The initial resolution request and the main display's surface record (its context made).
    void (*DarevInitMainScreenRendering)(int* width, int* height) = nullptr;
    int (*DarevCurrentOrientation)() = nullptr;

    // The host's input steps: the motion sensors' start (with graphics) and per-frame read, and
    // the game controllers' poll at the end of the frame's input update.
    void (*StartMotionSensors)() = nullptr;
    void (*UpdateMotionSensors)() = nullptr;
    void (*PollGameControllers)() = nullptr;
    // Ends the platform's device-orientation notifications at the input shut-down.
    void (*StopDeviceOrientationNotifications)() = nullptr;
    // The controllers' names for scripts, one per connected controller.
    void (*GetJoystickNames)(std::vector<std::string>& names) = nullptr;

    // The on-screen keyboard. Type 0-7 as the script enumeration numbers them; text may be null.
    void (*DarevKeyboardShow)(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                              const char* placeholder) = nullptr;
    void (*DarevKeyboardHide)() = nullptr;
    void (*DarevKeyboardSetText)(const char* text) = nullptr;
    void (*DarevKeyboardGetText)(std::string& text) = nullptr;
    bool (*DarevKeyboardIsActive)() = nullptr;
    bool (*DarevKeyboardIsDone)() = nullptr;
    bool (*DarevKeyboardWasCanceled)() = nullptr;
    void (*DarevKeyboardSetInputHidden)(bool hidden) = nullptr;

    // The location service: status 0 stopped, 1 initializing, 2 running, 3 failed.
    void (*StartLocationService)(float desiredAccuracy, float distanceFilter) = nullptr;
    void (*StopLocationService)() = nullptr;
    int (*GetLocationServiceStatus)() = nullptr;
    DarevLocationInfo (*GetLastLocation)() = nullptr;
    // Plays a full-screen movie (path, background r, g, b, a bytes, control and scaling modes);
    // always true.
    bool (*DarevPlayFullScreenMovie)(const char* path, const uint8_t color[4], int controlMode,
                                     int scalingMode) = nullptr;
    // Web requests: a connection started for the engine's request (udata) comes back as an opaque
    // pointer, owned by the engine until DarevDestroyWWWConnection; its data and URL are read in
    // place. Without a start function a request fails at once.
    void* (*DarevStartWWWConnectionGet)(void* udata, const std::map<std::string, std::string>& headers,
                                        const char* url) = nullptr;
    void* (*DarevStartWWWConnectionPost)(void* udata, const std::map<std::string, std::string>& headers,
                                         const char* url, const void* body, int length) = nullptr;
    void (*DarevDestroyWWWConnection)(void* connection) = nullptr;
    const void* (*DarevGetWWWData)(void* connection) = nullptr;
    int (*DarevGetWWWDataLength)(void* connection) = nullptr;
    const char* (*DarevGetWWWURL)(void* connection) = nullptr;
    void (*DarevAbortWWWConnection)(void* connection) = nullptr;
};

void SetDarevHostCallbacks(const DarevHostCallbacks& callbacks);
const DarevHostCallbacks& GetDarevHostCallbacks();

// The stored target frame rate as the display link's creation reads it: 0 or less gives 30,
// above 60 gives 60.
inline int ClampHostTargetFrameRate(int stored)
{
    return stored <= 0 ? 30 : (stored > 60 ? 60 : stored);
}
