// Render-surface records on Metal, as the device and the host make them: the records behind
// render textures and the host's drawable, the texture ids they register, and their release.
#pragma once

#include <cstdint>

#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"

// Width, height, samples and the host-buffer flag of a surface.
struct MetalSurfaceDescription
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t samples = 1;
    int32_t backBuffer = 0;
};

// Null surface: a new zeroed record. The head is (re)set; textures of an existing record stay.
RenderSurfaceMetal* InitRenderSurfaceMetal(RenderSurfaceMetal* surface, bool isColor, int dimension, TextureID id,
                                           const MetalSurfaceDescription& description, uint32_t flags);
// The surface's id when given; else 0 without a texture, else a new id. A non-zero id gets the
// texture registered under it.
TextureID GetOrCreateMetalTextureID(RenderSurfaceMetal* surface, MTLTexture* texture);
// A new record without textures of its own (flags 0x40).
RenderSurfaceMetal* InitDummyRenderSurfaceMetal(bool isColor, const MetalSurfaceDescription& description);
// Frees the record only: no Metal object is released and the id stays registered.
void FreeRenderSurfaceMetal(RenderSurfaceMetal* surface);
// Deletes the id's texture on the real device, releases both textures and frees the record.
void DestroyRenderSurfaceMetal(RenderSurfaceMetal* surface);
