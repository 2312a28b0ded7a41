// The head of every device's render surface record: what the texture and size are, how
// the surface was created, and the pending load, discard and clear requests. Back-ends
// append their own storage fields after it.
#pragma once

#include <cstdint>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"

enum RenderSurfaceFlags : uint32_t
{
    kSurfaceMipMaps = 2,
    kSurfaceSRGB = 4,
    kSurfaceDepthCompare = 8,
    kSurfaceNoStorage = 0x40,
    kSurfaceAutoGenerateMips = 0x80,
};

struct RenderSurfaceBase
{
    // 0: the storage is a renderbuffer, not a texture.
    uint64_t textureID = 0;
    int32_t width = 0;
    int32_t height = 0;
    // 1 or less: not multisampled.
    int32_t samples = 1;
    uint32_t flags = 0;
    uint8_t loadAction = 0;
    uint8_t storeAction = 0;
    bool colorSurface = false;
    // Storage the host owns; the device never destroys it.
    bool backBuffer = false;
    bool shouldDiscard = false;
    bool shouldClear = false;
};
