// What the device asks of the host: the rendering interface it selected (the host's
// DarevSelectedRenderingAPI; 0 without a host), and the device facts of the device information
// (Runtime/core/device), both called directly.
#pragma once

#include <cstdint>

// 2 OpenGL ES 2.0, 3 OpenGL ES 3.0, 4 Metal.
int32_t GfxHostSelectedRenderingAPI();
int32_t GfxHostProcessorCount();
int32_t GfxHostPhysicalMemoryMB();
