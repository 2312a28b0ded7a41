// The platform's video capture: devices, their capture sessions and the frames they deliver.
// Linux has no capture devices here: the list is empty unless a caller (the tests) adds
// devices, each with the session presets it can use, the frame-rate ranges of its active format
// and the frames it delivers as 32-bit BGRA pixels (DeliverDeviceFrame). Includes nothing of the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One decoded frame: rows of bytesPerRow bytes, the first row at the top.
struct CaptureFrame
{
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<uint8_t> bgra;
};

// Frames per second; the durations are their inverses.
struct FrameRateRange
{
    double minFrameRate = 0.0;
    double maxFrameRate = 0.0;
};

struct CaptureDevice
{
    std::string localizedName;
    bool frontFacing = false;
    // The session preset widths (352, 640, 1280, 1920) a session with this device can use.
    std::vector<int> presetWidths;
    // The ranges of the active format; a device without an active format answers none.
    bool hasActiveFormat = true;
    std::vector<FrameRateRange> frameRateRanges;
    bool lockableForConfiguration = true;
    // Set by configuration, in seconds; 0 until set.
    double activeMinFrameDuration = 0.0;
    double activeMaxFrameDuration = 0.0;
};

// A session over one device: its preset, whether it runs, and where its frames go. Every live
// session is known, so a device's frames reach the sessions running over it.
struct CaptureSession
{
    CaptureSession();
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    std::shared_ptr<CaptureDevice> device;
    int presetWidth = 0;
    bool running = false;
    // The output's minimum frame duration in seconds when the device's could not be set.
    double outputMinFrameDuration = 0.0;
    // Called for each frame while running (on the main queue).
    std::function<void(std::shared_ptr<const CaptureFrame>)> frameHandler;

    bool CanSetPreset(int width) const;
    // Hands a frame to the handler when running; false when not delivered.
    bool DeliverFrame(std::shared_ptr<const CaptureFrame> frame) const;
};

// The video capture devices in the platform's order.
const std::vector<std::shared_ptr<CaptureDevice>>& GetCaptureDevices();
void AddCaptureDevice(std::shared_ptr<CaptureDevice> device);
void RemoveAllCaptureDevices();
// The device captured a frame: every running session over it gets it, in the order the sessions
// were made. The number of sessions that took it.
int DeliverDeviceFrame(const CaptureDevice& device, std::shared_ptr<const CaptureFrame> frame);
