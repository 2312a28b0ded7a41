/*
 * Runs camera capture behind the engine's host callbacks, which pass the controller around as an
 * untyped handle. DarevInitCameraCapture builds a controller whose session hands its frames to
 * captureOutput; that uploads the frame, notes its size and passes the texture to the web-camera
 * callback. Reading to memory uses the frame the sampling still holds, so it needs a frame to have
 * arrived. Stopping deletes the controller, after which the handle must not be used.
 */
#include "Classes/Darev/CameraCapture.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Classes/HostAssert.h"
#include "Platform/Host/HostCallbacks.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/WebCamFrames.h"

namespace camera_capture
{
constexpr const char* kCameraCaptureSource = "Classes/Darev/CameraCapture";
// The session presets in the order they are tried, by the width each stands for.
constexpr int kPresetWidths[] = {352, 640, 1280, 1920};
constexpr int kCaptureDeviceVideo = 1;
constexpr int kAuthorizationDenied = 2;
}

int DarevCameraAuthorizationStatus(int kind)
{
    // Linux asks no permission for capture devices: video and audio are authorized.
    return kind == 1 || kind == 2 ? 1 : camera_capture::kAuthorizationDenied;
}

CameraCaptureController::~CameraCaptureController()
{
    // After stop, or when initCapture failed before making a session, there is nothing to release.
    if (_captureSession != nullptr)
        stop();
}

bool CameraCaptureController::initCapture(std::shared_ptr<CaptureDevice> device, int width, int height, int fps)
{
    if (DarevCameraAuthorizationStatus(camera_capture::kCaptureDeviceVideo) == camera_capture::kAuthorizationDenied)
        return false;
    _captureDevice = std::move(device);
    if (_captureDevice == nullptr)
        return false;
    // Made before the preset is picked, because pickPresetFromWidth asks the session which presets
    // it can use.
    _captureSession = std::make_unique<CaptureSession>();
    _captureSession->device = _captureDevice;
    if (_captureDevice->lockableForConfiguration)
    {
        if (const FrameRateRange* range = pickFrameRateRange(fps))
        {
            // Durations are the inverse of rates, so the highest rate gives the shortest: a range
            // of 15 to 30 frames a second becomes 1/30 to 1/15 of a second.
            _captureDevice->activeMinFrameDuration = 1.0 / range->maxFrameRate;
            _captureDevice->activeMaxFrameDuration = 1.0 / range->minFrameRate;
        }
        else if (fps > 0)
            _captureSession->outputMinFrameDuration = 1.0 / fps;
        // A rate of 0 or less (the web-camera texture's default) has no duration of 1 / rate:
        // the output keeps the device's own rate rather than an infinite or negative one.
    }
    // The handler holds a bare pointer to the controller. That works because the controller owns
    // the session, and its unique_ptr member keeps it from being copied.
    _captureSession->frameHandler = [this](std::shared_ptr<const CaptureFrame> frame) { captureOutput(frame); };
    _captureSession->presetWidth = pickPresetFromWidth(width, height);
    // Creates the textures, so a GL context must be current here.
    CMVideoSamplingInitialize(&_cmVideoSampling);
    // The size stays 0 by 0 until the first frame brings its own.
    _width = _height = 0;
    return true;
}

int CameraCaptureController::pickPresetFromWidth(int width, int) const
{
    // The start value lies far below the presets, so for ordinary widths the first usable preset
    // beats it.
    int bestWidth = -10000;
    bool picked = false;
    // Distances in 64 bits: a requested width near either end of the int range would overflow.
    const auto distance = [width](int presetWidth) { return std::abs(int64_t(width) - presetWidth); };
    for (int presetWidth : camera_capture::kPresetWidths)
    {
        // A width of 700 is 348 from 352, 60 from 640 and 580 from 1280, so 640 wins if usable.
        // The comparison is strict, so a tie keeps the smaller preset: 496 is 144 from both 352
        // and 640 and gives 352.
        if (distance(presetWidth) < distance(bestWidth) && _captureSession->CanSetPreset(presetWidth))
        {
            bestWidth = presetWidth;
            picked = true;
        }
    }
    if (!picked)
    {
        std::printf("Cannot pick capture preset\n");
        return 0;
    }
    return bestWidth;
}

// Clamps fps into each range and takes the range that moves it least. For 60, a range of 2 to 30
// clamps to 30 (distance 30) and one of 30 to 120 keeps 60 (distance 0), so the second wins; on a
// tie the earlier range stays. A rate of 0 goes to the range with the lowest minimum.
const FrameRateRange* CameraCaptureController::pickFrameRateRange(int fps) const
{
    if (!_captureDevice->hasActiveFormat)
        return nullptr;
    const FrameRateRange* best = nullptr;
    double bestDistance = 0.0;
    for (const FrameRateRange& range : _captureDevice->frameRateRanges)
    {
        const double clamped = fps > range.maxFrameRate ? range.maxFrameRate
                               : fps > range.minFrameRate ? fps
                                                          : range.minFrameRate;
        const double distance = std::fabs(clamped - fps);
        if (best == nullptr || distance < bestDistance)
        {
            // The result points into the device's own list, so it holds only while that list is
            // unchanged; initCapture uses it at once.
            best = &range;
            bestDistance = distance;
        }
    }
    // An active format without ranges: the output's minimum frame duration serves instead.
    if (best == nullptr)
        std::printf("Cannot pick frame rate range\n");
    return best;
}

void CameraCaptureController::captureOutput(std::shared_ptr<const CaptureFrame> frame)
{
    // Sampling writes the new size before the callback runs, so a callback that asks for the
    // extents gets those of this frame.
    const uintptr_t texture = CMVideoSamplingSampleBuffer(&_cmVideoSampling, std::move(frame), &_width, &_height);
    if (WebCamFrameCallback callback = GetWebCamFrameCallback())
        callback(texture, _userData);
}

void CameraCaptureController::start()
{
    // Needs the session made by initCapture; neither start nor pause may follow stop.
    _captureSession->running = true;
}

void CameraCaptureController::pause()
{
    _captureSession->running = false;
}

void CameraCaptureController::stop()
{
    // The session goes first and takes its frame handler with it, so no frame is sampled through
    // it into textures that are already deleted.
    _captureSession.reset();
    _captureDevice.reset();
    CMVideoSamplingUninitialize(&_cmVideoSampling);
}

void DarevEnumVideoCaptureDevices(void* list, DarevVideoCaptureDeviceCallback callback)
{
    // The order of this list gives the device index that DarevInitCameraCapture expects.
    for (const std::shared_ptr<CaptureDevice>& device : GetCaptureDevices())
        callback(list, device->localizedName.c_str(), device->frontFacing);
}

CameraCaptureController* DarevInitCameraCapture(int deviceIndex, int width, int height, int fps, void* userData)
{
    const auto& devices = GetCaptureDevices();
    if (deviceIndex < 0 || deviceIndex >= static_cast<int>(devices.size()))
        return nullptr;
    // The unique_ptr frees the controller when initCapture fails. On success release gives it to
    // the caller, who ends it with DarevStopCameraCapture.
    auto controller = std::make_unique<CameraCaptureController>();
    if (!controller->initCapture(devices[deviceIndex], width, height, fps))
        return nullptr;
    controller->_userData = userData;
    return controller.release();
}

void DarevStartCameraCapture(CameraCaptureController* controller)
{
    controller->start();
}

void DarevPauseCameraCapture(CameraCaptureController* controller)
{
    controller->pause();
}

void DarevStopCameraCapture(CameraCaptureController* controller)
{
    controller->stop();
    delete controller;
}

void DarevCameraCaptureExtents(CameraCaptureController* controller, int* width, int* height)
{
    *width = controller->_width;
    *height = controller->_height;
}

void DarevCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height)
{
    DAREV_HOST_ASSERT(width == controller->_width && height == controller->_height,
                      "w == controller->_width && h == controller->_height", camera_capture::kCameraCaptureSource,
                      __LINE__);
    // The sampling keeps its last frame, which makes this copy possible without reading the
    // texture back; the local reference holds the frame during the copy.
    const std::shared_ptr<const CaptureFrame> frame = controller->_cmVideoSampling.vaderBuffer;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    uint8_t* target = static_cast<uint8_t*>(destination);
    // Rows are flipped while copying: at height 3, target row 0 comes from source row 2 and target
    // row 2 from source row 0. The source offset uses the frame's stride, which may be wider than
    // the packed target row.
    for (int row = 0; row < height; ++row)
        std::memcpy(target + row * rowBytes,
                    frame->bgra.data() + static_cast<size_t>(height - 1 - row) * frame->bytesPerRow, rowBytes);
}

int DarevCameraCaptureVideoRotationDeg(CameraCaptureController* controller)
{
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    // Without a host callback the orientation counts as 0, which falls to the default case below.
    const int orientation = host.DarevCurrentOrientation != nullptr ? host.DarevCurrentOrientation() : 0;
    const bool front = controller->captureDevice() != nullptr && controller->captureDevice()->frontFacing;
    // Orientations 1 and 2 give the same angle for both kinds of camera, while for 3 and 4 the
    // front and back cameras differ by half a turn.
    switch (orientation)
    {
    case 1:
        return 90;
    case 2:
        return 270;
    case 3:
        return front ? 180 : 0;
    case 4:
        return front ? 0 : 180;
    default:
        DAREV_HOST_ASSERT(false, "false && \"bad orientation returned from DarevCurrentOrientation()\"",
                          camera_capture::kCameraCaptureSource, __LINE__);
        return 0;
    }
}

bool DarevCameraCaptureVerticallyMirrored(CameraCaptureController*)
{
    return false;
}

namespace camera_capture
{
CameraCaptureController* Controller(void* capture)
{
    // Valid only for handles from DarevCameraCaptureCreate, which converts the same controller
    // type to void*.
    return static_cast<CameraCaptureController*>(capture);
}
}

void InstallCameraCaptureCallbacks(DarevHostCallbacks& callbacks)
{
    // The lambdas capture nothing; the state they need travels in the handle.
    callbacks.DarevCameraCaptureEnumerateDevices = [](void* list, void (*callback)(void*, const char*, bool)) {
        DarevEnumVideoCaptureDevices(list, callback);
    };
    callbacks.DarevCameraCaptureCreate = [](int deviceIndex, int width, int height, int frameRate, void* userData) {
        return static_cast<void*>(DarevInitCameraCapture(deviceIndex, width, height, frameRate, userData));
    };
    callbacks.DarevCameraCaptureStart = [](void* capture) { DarevStartCameraCapture(camera_capture::Controller(capture)); };
    callbacks.DarevCameraCapturePause = [](void* capture) { DarevPauseCameraCapture(camera_capture::Controller(capture)); };
    callbacks.DarevCameraCaptureStop = [](void* capture) { DarevStopCameraCapture(camera_capture::Controller(capture)); };
    callbacks.DarevCameraCaptureGetSize = [](void* capture, int* width, int* height) {
        DarevCameraCaptureExtents(camera_capture::Controller(capture), width, height);
    };
    callbacks.DarevCameraCaptureIsFlipped = [](void* capture) {
        return DarevCameraCaptureVerticallyMirrored(camera_capture::Controller(capture));
    };
    callbacks.DarevCameraCaptureReadToMemory = [](void* capture, void* destination, int width, int height) {
        DarevCameraCaptureReadToMemory(camera_capture::Controller(capture), destination, width, height);
    };
    callbacks.DarevCameraCaptureVideoRotationDeg = [](void* capture) {
        return DarevCameraCaptureVideoRotationDeg(camera_capture::Controller(capture));
    };
    callbacks.DarevCameraCaptureTextureCacheSupported = [] { return false; };
}
