#include "Runtime/gfxdevice/GfxHostQueries.h"

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/core/device/DeviceInfo.h"

int32_t GfxHostSelectedRenderingAPI()
{
    const auto selected = GetDarevHostCallbacks().DarevSelectedRenderingAPI;
    return selected != nullptr ? selected() : 0;
}

int32_t GfxHostProcessorCount()
{
    return iphone::GetProcessorCount();
}

int32_t GfxHostPhysicalMemoryMB()
{
    return iphone::GetPhysicalMemoryMB();
}
