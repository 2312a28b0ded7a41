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
    // The temporary pool's depth-surface option, passed on at creation; no device reads it.
    kSurfaceDepthOption = 0x20,
    kSurfaceNoStorage = 0x40,
    kSurfaceAutoGenerateMips = 0x80,
};

// GfxDevice::SetSurfaceFlags: bits 0 and 1 say what happens to the content when the surface is
// bound again; every other bit is kept.
enum RenderSurfaceReuseFlags : uint32_t
{
    kSurfaceReuseMask = 3,
    kSurfaceDiscardOnReuse = 2,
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
