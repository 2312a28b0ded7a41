// Camera capture for the engine's web-camera texture: list the cameras, open one at a requested
// width and frame rate, start, pause, stop, and read the latest frame's size, rotation,
// mirroring or pixels. Frames arrive from the capture session (Platform/Camera, where Linux has
// no devices of its own), go through CMVideoSampling into a texture and on to the callback the
// web-camera texture installs (Runtime/handheld/WebCamFrames.h). Main thread only.
#pragma once

#include <memory>

#include "Classes/Darev/CMVideoSampling.h"
#include "Platform/Camera/CaptureDevice.h"

class CameraCaptureController
{
public:
    ~CameraCaptureController();

    // False when camera access is denied or the device gives no input.
    bool initCapture(std::shared_ptr<CaptureDevice> device, int width, int height, int fps);
    void captureOutput(std::shared_ptr<const CaptureFrame> frame);
    void start();
    void pause();
    // Releases the session, the device and the sampling textures.
    void stop();
    // The session preset nearest to the width that the session can use; 0 for the platform's
    // high preset when none can be used.
    int pickPresetFromWidth(int width, int height) const;
    // The active format's range whose clamped rate is nearest to fps; null without one.
    const FrameRateRange* pickFrameRateRange(int fps) const;

    const std::shared_ptr<CaptureDevice>& captureDevice() const { return _captureDevice; }
    CaptureSession* captureSession() const { return _captureSession.get(); }

    CMVideoSampling _cmVideoSampling;
    void* _userData = nullptr;
    int _width = 0;
    int _height = 0;

private:
    std::shared_ptr<CaptureDevice> _captureDevice;
    std::unique_ptr<CaptureSession> _captureSession;
};

// The callback of DarevEnumVideoCaptureDevices: the engine's list, the device's name, whether it
// faces the user.
using DarevVideoCaptureDeviceCallback = void (*)(void* list, const char* name, bool frontFacing);

// 0 not determined, 1 authorized, 2 denied or restricted; kind 1 video, 2 audio, others 2.
int DarevCameraAuthorizationStatus(int kind);
void DarevEnumVideoCaptureDevices(void* list, DarevVideoCaptureDeviceCallback callback);
// Null when the index names no device or the capture cannot be set up.
CameraCaptureController* DarevInitCameraCapture(int deviceIndex, int width, int height, int fps, void* userData);
void DarevStartCameraCapture(CameraCaptureController* controller);
void DarevPauseCameraCapture(CameraCaptureController* controller);
// Stops and releases the controller.
void DarevStopCameraCapture(CameraCaptureController* controller);
void DarevCameraCaptureExtents(CameraCaptureController* controller, int* width, int* height);
// Writes the last frame bottom-up as tightly packed rows of width * 4 bytes; the size must be
// the controller's own.
void DarevCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height);
int DarevCameraCaptureVideoRotationDeg(CameraCaptureController* controller);
// No cache textures here, so frames are never flipped.
bool DarevCameraCaptureVerticallyMirrored(CameraCaptureController* controller);

struct DarevHostCallbacks;
// Fills the camera members of the host's callbacks with the functions above (no texture cache).
void InstallCameraCaptureCallbacks(DarevHostCallbacks& callbacks);
