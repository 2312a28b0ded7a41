/*
 * Keeps two process-wide lists, the devices callers add and the sessions that enter themselves on
 * construction and leave on destruction. DeliverDeviceFrame joins the two: it offers a frame to
 * the sessions whose device is the given object, and DeliverFrame passes it on when the session
 * runs and has a handler.
 */
#include "Platform/Camera/CaptureDevice.h"

#include <algorithm>

namespace capture_device
{
std::vector<std::shared_ptr<CaptureDevice>>& Devices()
{
    static std::vector<std::shared_ptr<CaptureDevice>> devices;
    return devices;
}

std::vector<CaptureSession*>& Sessions()
{
    static std::vector<CaptureSession*> sessions;
    return sessions;
}
}

CaptureSession::CaptureSession()
{
    // This also builds the list before the session is complete, so a session with static lifetime
    // is destroyed before the list it leaves.
    capture_device::Sessions().push_back(this);
}

CaptureSession::~CaptureSession()
{
    auto& sessions = capture_device::Sessions();
    sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
}

bool CaptureSession::CanSetPreset(int width) const
{
    return device != nullptr &&
           std::find(device->presetWidths.begin(), device->presetWidths.end(), width) != device->presetWidths.end();
}

bool CaptureSession::DeliverFrame(std::shared_ptr<const CaptureFrame> frame) const
{
    if (!running || !frameHandler)
        return false;
    frameHandler(std::move(frame));
    return true;
}

const std::vector<std::shared_ptr<CaptureDevice>>& GetCaptureDevices()
{
    return capture_device::Devices();
}

void AddCaptureDevice(std::shared_ptr<CaptureDevice> device)
{
    capture_device::Devices().push_back(std::move(device));
}

void RemoveAllCaptureDevices()
{
    capture_device::Devices().clear();
}

int DeliverDeviceFrame(const CaptureDevice& device, std::shared_ptr<const CaptureFrame> frame)
{
    // A handler may stop its session (and so end it): walk a copy, skipping sessions gone since.
    const std::vector<CaptureSession*> sessions = capture_device::Sessions();
    int delivered = 0;
    for (CaptureSession* session : sessions)
    {
        // Looked up anew for each session, as an earlier handler may have destroyed it: if the
        // first of two ends the second, the result is 1.
        const auto& live = capture_device::Sessions();
        if (std::find(live.begin(), live.end(), session) == live.end())
            continue;
        if (session->device.get() == &device && session->DeliverFrame(frame))
            ++delivered;
    }
    return delivered;
}
