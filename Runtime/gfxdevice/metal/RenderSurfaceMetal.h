// Render-surface records on Metal, as the device and the host make them: the records behind
// render textures and the host's drawable, the texture ids they register, and their release.
#pragma once

#include <cstdint>

#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"

class CAMetalDrawable;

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

// ---- the host's records (the engine side of the host's Metal surface functions) -------------

// The host's texture (with its resolve texture, or the stencil texture of a depth record) in a
// record registered under the record's texture id; a null record makes a new one.
RenderSurfaceMetal* CreateHostColorSurfaceMetal(RenderSurfaceMetal* surface, MTLTexture* texture,
                                                MTLTexture* resolveTexture, const MetalSurfaceDescription& description);
RenderSurfaceMetal* CreateHostDepthSurfaceMetal(RenderSurfaceMetal* surface, MTLTexture* depthTexture,
                                                MTLTexture* stencilTexture, const MetalSurfaceDescription& description);
// A record without textures (flags 0x40); an existing one is cleared and its textures released.
RenderSurfaceMetal* CreateHostDummySurfaceMetal(RenderSurfaceMetal* surface, bool isColor,
                                                const MetalSurfaceDescription& description);
// Forgets the record's texture id, releases its textures and frees it; works with or without a device.
void DestroyHostSurfaceMetal(RenderSurfaceMetal* surface);
// The host renders into its own pair: the open pass ends and the pair (one colour) becomes the target.
void SetHostRenderTargetMetal(RenderSurfaceMetal* color, RenderSurfaceMetal* depth);
// Schedules the drawable's presentation on the frame's command buffer.
void PresentDrawableMetal(CAMetalDrawable* drawable);
