/*
 * Wraps each host callback in a plain function that tests the pointer before calling it, so device
 * code needs no null checks of its own.
 */
#include "Runtime/gfxdevice/metal/MetalHostFunctions.h"

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/core/device/DeviceInfo.h"

MTLBundle* HostMetalBundle()
{
    const auto bundle = GetDarevHostCallbacks().DarevGetMetalBundle;
    return bundle != nullptr ? bundle() : nullptr;
}

MTLDevice* HostMetalDevice()
{
    const auto device = GetDarevHostCallbacks().HostMetalDevice;
    return device != nullptr ? device() : nullptr;
}

MTLCommandQueue* HostCommandQueue()
{
    const auto queue = GetDarevHostCallbacks().DarevGetMetalCommandQueue;
    return queue != nullptr ? queue() : nullptr;
}

bool HostInitRendering(int& width, int& height)
{
    // Without the callback, width and height are left as the caller set them.
    const auto init = GetDarevHostCallbacks().DarevInitMainScreenRendering;
    if (init == nullptr)
        return false;
    init(&width, &height);
    return true;
}

void HostStartFrameRendering()
{
    if (const auto start = GetDarevHostCallbacks().DarevStartFrameRendering)
        start();
}

void PresentThroughHostMetal()
{
    if (const auto present = GetDarevHostCallbacks().DarevPresentCallback)
        present(DarevFrameStats());
}

bool HostIsOS81OrNewer()
{
    // The upper version is far beyond 8.1, so the range works as a plain minimum.
    return iphone::IsSystemVersionInRange("8.1", "1000000");
}
