// What device creation asks of the host: the rendering interface it selected (the host's
// DarevSelectedRenderingAPI, called directly), the processor count and the physical memory
// (a table the engine side of the host interface installs at start-up). Until then the
// creation sees no interface (0), one processor and unknown memory (0).
#pragma once

#include <cstdint>

struct GfxHostQueries
{
    int32_t (*processorCount)() = nullptr;
    int32_t (*physicalMemoryMB)() = nullptr;
};

// Installs the host's functions; null members keep the defaults above.
void SetGfxHostQueries(const GfxHostQueries& queries);
const GfxHostQueries& GetGfxHostQueries();

// 2 OpenGL ES 2.0, 3 OpenGL ES 3.0, 4 Metal.
int32_t GfxHostSelectedRenderingAPI();
int32_t GfxHostProcessorCount();
int32_t GfxHostPhysicalMemoryMB();
