/*
 * Answers the device's questions to the host from a process-wide function table, or from the host
 * callbacks for the rendering interface, with a fixed value where the function is null.
 */
#include "Runtime/gfxdevice/GfxHostQueries.h"

#include "Platform/Host/HostCallbacks.h"

namespace
{
GfxHostQueries gGfxHostQueries;
}

void SetGfxHostQueries(const GfxHostQueries& queries)
{
    // A null member also drops a function installed earlier.
    gGfxHostQueries = queries;
}

const GfxHostQueries& GetGfxHostQueries()
{
    return gGfxHostQueries;
}

int32_t GfxHostSelectedRenderingAPI()
{
    const auto selected = GetDarevHostCallbacks().DarevSelectedRenderingAPI;
    return selected != nullptr ? selected() : 0;
}

int32_t GfxHostProcessorCount()
{
    return gGfxHostQueries.processorCount != nullptr ? gGfxHostQueries.processorCount() : 1;
}

int32_t GfxHostPhysicalMemoryMB()
{
    return gGfxHostQueries.physicalMemoryMB != nullptr ? gGfxHostQueries.physicalMemoryMB() : 0;
}
