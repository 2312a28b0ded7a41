// What the device asks of the host: the rendering interface it selected (the host's
// DarevSelectedRenderingAPI, called directly), and the device facts (processor count, physical
// memory, device generation, system version), which the engine's device information answers
// from above the device: a table the engine side of the host interface installs while it
// lives. Until then the creation sees no interface (0), one processor and unknown memory (0),
// and the workarounds generation 0 and no version in range.
#pragma once

#include <cstdint>

struct GfxHostQueries
{
    int32_t (*processorCount)() = nullptr;
    int32_t (*physicalMemoryMB)() = nullptr;
    int32_t (*deviceGeneration)() = nullptr;
    bool (*systemVersionInRange)(const char* low, const char* high) = nullptr;
};

// Installs the host's functions; null members keep the defaults above.
void SetGfxHostQueries(const GfxHostQueries& queries);
const GfxHostQueries& GetGfxHostQueries();

// 2 OpenGL ES 2.0, 3 OpenGL ES 3.0, 4 Metal.
int32_t GfxHostSelectedRenderingAPI();
int32_t GfxHostProcessorCount();
int32_t GfxHostPhysicalMemoryMB();
