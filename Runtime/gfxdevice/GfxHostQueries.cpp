#include "Runtime/gfxdevice/GfxHostQueries.h"

namespace
{
GfxHostQueries gGfxHostQueries;
}

void SetGfxHostQueries(const GfxHostQueries& queries)
{
    gGfxHostQueries = queries;
}

const GfxHostQueries& GetGfxHostQueries()
{
    return gGfxHostQueries;
}

int32_t GfxHostSelectedRenderingAPI()
{
    return gGfxHostQueries.selectedRenderingAPI != nullptr ? gGfxHostQueries.selectedRenderingAPI() : 0;
}

int32_t GfxHostProcessorCount()
{
    return gGfxHostQueries.processorCount != nullptr ? gGfxHostQueries.processorCount() : 1;
}

int32_t GfxHostPhysicalMemoryMB()
{
    return gGfxHostQueries.physicalMemoryMB != nullptr ? gGfxHostQueries.physicalMemoryMB() : 0;
}
