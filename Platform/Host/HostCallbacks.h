// The host side of the host interface: the functions the engine calls, one table the host
// installs before the engine starts (the engine side, which the host calls, is DarevHostInterface
// in Runtime/handheld/HostInterface.h). It sits below the engine so that every engine layer calls it
// directly. Missing members answer nothing, 0 or null. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MTLBundle;
class MTLCommandQueue;
class MTLDevice;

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

// The host side, installed by the host before the engine starts. Missing members answer
// nothing, 0 or null.
struct DarevHostCallbacks
{
    // Tears the host's objects down before the engine ends the process with exit() (a failed
    // start, a quit request), so that none is destroyed after the engine's static tables.
    void (*DarevReleaseHostBeforeExit)() = nullptr;
    // A quit request from the scripts, handed to the host so that it ends the run the way its
    // other ends go (its loop's last turn, the termination step, the engine's shut-down there).
    // Without it the engine shuts down and ends the process itself.
    void (*DarevQuitRequested)() = nullptr;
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
    // Metal (borrowed objects): the framework bundle and the device the rendering-API selection
    // loaded, the main display's command queue, and the start of frame rendering on every display
    // (each takes its next drawable; the main one becomes the device's back buffer).
    MTLBundle* (*DarevGetMetalBundle)() = nullptr;
    MTLDevice* (*HostMetalDevice)() = nullptr;
    MTLCommandQueue* (*DarevGetMetalCommandQueue)() = nullptr;
    void (*DarevStartFrameRendering)() = nullptr;

    // The screen: the rotation re-check after the allowed orientations change, and the idle
    // timer (the screen saver under SDL). Without them rotation is never re-checked and the idle
    // timer counts as enabled and unchangeable.
    void (*AttemptRotationToDeviceOrientation)() = nullptr;
    bool (*IsIdleTimerEnabled)() = nullptr;
    void (*SetIdleTimerEnabled)(bool enabled) = nullptr;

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
    // Vibration: a device without a vibrator answers so itself (the Linux host says so in its
    // log); the engine never decides that silently on the host's behalf.
    void (*DarevVibrate)() = nullptr;
    // The system's font folders, in the order the engine's font lookup searches them.
    void (*DarevGetSystemFontFolders)(std::vector<std::string>& folders) = nullptr;
    // The number of connected displays; without the member the engine counts one.
    int (*DarevDisplayCount)() = nullptr;
    // The displays for scripts: the native handles of the connected screens, in the platform's
    // order (the main one first); a screen's rendering-surface extent and colour and depth
    // buffers; a rendering-resolution request (the main screen's is the main request).
    void (*DarevGetDisplayHandles)(std::vector<void*>& screens) = nullptr;
    void (*DarevGetDisplayExtent)(void* screen, int* width, int* height) = nullptr;
    void (*DarevGetDisplayRenderBuffers)(void* screen, void** colorBuffer, void** depthBuffer) = nullptr;
    void (*DarevSetDisplayRenderingResolution)(void* screen, int width, int height) = nullptr;
    // The device's physical orientation (DeviceOrientation codes); the first read starts the
    // platform's orientation notifications, StopDeviceOrientationNotifications ends them.
    int (*DarevDeviceOrientation)() = nullptr;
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
    // Camera capture for the web-camera texture: the cameras in the platform's order (name as
    // UTF-8, facing the user), a capture of one by index at a requested width, height and frame
    // rate (null when none can be made; it keeps userData for the frames it hands to the
    // texture), its start, pause and stop (which releases it), the latest frame's size, whether
    // its texture is flipped, the frame copied into memory rows bottom to top (the size must be
    // the capture's), the video rotation in degrees, and whether frames come through a texture
    // cache. Without members there are no cameras.
    void (*DarevCameraCaptureEnumerateDevices)(void* list,
                                               void (*callback)(void* list, const char* name, bool frontFacing)) = nullptr;
    void* (*DarevCameraCaptureCreate)(int deviceIndex, int width, int height, int frameRate, void* userData) = nullptr;
    void (*DarevCameraCaptureStart)(void* capture) = nullptr;
    void (*DarevCameraCapturePause)(void* capture) = nullptr;
    void (*DarevCameraCaptureStop)(void* capture) = nullptr;
    void (*DarevCameraCaptureGetSize)(void* capture, int* width, int* height) = nullptr;
    bool (*DarevCameraCaptureIsFlipped)(void* capture) = nullptr;
    void (*DarevCameraCaptureReadToMemory)(void* capture, void* destination, int width, int height) = nullptr;
    int (*DarevCameraCaptureVideoRotationDeg)(void* capture) = nullptr;
    bool (*DarevCameraCaptureTextureCacheSupported)() = nullptr;
};

void SetDarevHostCallbacks(const DarevHostCallbacks& callbacks);
const DarevHostCallbacks& GetDarevHostCallbacks();
