#include "Platform/Camera/CaptureDevice.h"

#include <algorithm>

namespace capture_device
{
std::vector<std::shared_ptr<CaptureDevice>>& Devices()
{
    static std::vector<std::shared_ptr<CaptureDevice>> devices;
    return devices;
}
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
