/*
 * Creates, reuses, reads back and destroys the records that stand for Metal render targets, both
 * those the engine asks for and those wrapped around textures the host supplies. A record has a
 * main texture and a second one in resolveTexture, which is the single-sample image of a
 * multisampled colour surface but the stencil plane of a depth surface. A nonzero textureID ties
 * the record to the texture registry, so code that swaps a texture registers it again. CPU
 * readbacks go through ReadPixelsMetal, which finishes the GPU's work and gives up the command
 * buffer; its callers must then acquire a new one and ask for a new pass. Encoder, command buffer
 * and active targets are shared through GetMetalDeviceState.
 */
#include "Runtime/gfxdevice/metal/RenderSurfaceMetal.h"

#include <algorithm>
#include <memory>
#include <new>

#include "Platform/Metal/Metal.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/metal/MetalTextures.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace
{
RenderSurfaceMetal* NewSurfaceRecord()
{
    // The record is built by placement new in labelled memory, so it must end in
    // FreeRenderSurfaceMetal, which uses the same label; a plain delete would not match.
    void* memory = AllocateWithLabel(sizeof(RenderSurfaceMetal), 16, kMemGfxDevice, 0, __FILE__, __LINE__);
    return new (memory) RenderSurfaceMetal();
}

// Makes the main texture from the record's size, samples and flags, which must be set beforehand.
// The descriptor is returned so that the caller can copy it for a matching second texture; it is
// null when no descriptor could be made, and the record's texture is then left as it was.
MTLRef<MTLTextureDescriptor> CreateSurfaceTextureMetal(RenderSurfaceMetal& surface, int dimension,
                                                       MTLVaderFormat format)
{
    MTLRef<MTLTextureDescriptor> desc = MTLRef<MTLTextureDescriptor>::Adopt(NewMetalTextureDescriptor());
    if (!desc)
        return desc;
    // A cube is chosen before the sample count is looked at; the multisample type is for other
    // surfaces with two or more samples.
    desc->textureType = dimension == 4 ? MTLTextureTypeCube
                                       : (surface.samples >= 2 ? MTLTextureType2DMultisample : MTLTextureType2D);
    desc->width = static_cast<uint32_t>(surface.width);
    desc->height = static_cast<uint32_t>(surface.height);
    desc->depth = 1;
    desc->vaderFormat = format;
    desc->arrayLength = 1;
    desc->mipmapLevelCount =
        (surface.flags & kSurfaceMipMaps) != 0
            ? static_cast<uint32_t>(CountMipLevels(static_cast<uint32_t>(surface.width),
                                                   static_cast<uint32_t>(surface.height), 1))
            : 1;
    desc->sampleCount = static_cast<uint32_t>(std::min(surface.samples, 4));
    // The record's previous reference is dropped before the pointer is overwritten, or it would
    // leak. The new texture arrives already owned, so it is stored without another retain.
    MTLClear(surface.texture);
    surface.texture = GetMetalDeviceState().device->newTextureWithDescriptor(desc.get());
    // Id 0 means the surface has no entry in the registry, and a texture that could not be created
    // is not registered either.
    if (surface.textureID != 0 && surface.texture != nullptr)
        RegisterMetalTexture(static_cast<TextureID>(surface.textureID), surface.texture, false);
    return desc;
}

// The engine's bottom-up rectangle of a surface read into a new buffer (operator new[]), rows
// top-down, and a view over it.
struct ReadPixels
{
    // Owns the memory that view points into. Moving the struct leaves the heap block in place, so
    // the view holds for as long as the pixels do.
    std::unique_ptr<uint8_t[]> pixels;
    ImageView view;
};

// The rectangle must already lie inside the surface; callers check it with RectInsideMetal or cut
// it with ClipGrabMetal. The calling thread blocks until the GPU is done, and on return there is
// no current command buffer.
ReadPixels ReadPixelsMetal(RenderSurfaceMetal& surface, int left, int bottom, int width, int height)
{
    MetalDeviceState& state = GetMetalDeviceState();
    // Reset before the encoder is ended, so that what was drawn so far is kept and the pass opened
    // after the readback carries on from it.
    for (RenderSurfaceMetal* active : {state.setup.depth, state.setup.colors[0]})
        if (active != nullptr)
            active->loadAction = active->storeAction = 0;
    AcquireCommandBufferMetal();
    EndEncoderForReadbackMetal();
    if (state.commandBuffer != nullptr)
    {
        // getBytes copies on the CPU and does not wait for the GPU, so the draws must be committed
        // and completed first. A committed buffer takes no more encoders, which is why it is
        // dropped here.
        state.commandBuffer->commit();
        state.commandBuffer->waitUntilCompleted();
        MTLClear(state.commandBuffer);
    }
    MTLTexture* source = ReadSourceTextureMetal(surface);
    // Without a source texture the format falls back to BGRA32 and nothing is read; the buffer
    // below is zero-initialised, so the caller gets zeros, not stray memory.
    const int format = source != nullptr ? MetalReadbackFormat(source->vaderFormat()) : kTexFormatBGRA32;
    const int rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    ReadPixels read;
    read.pixels.reset(new uint8_t[static_cast<size_t>(rowBytes) * height]());
    // The region's top row is counted from the upper edge: with a surface 100 high, bottom 10 and
    // height 30, it starts at row 100 - 40 = 60 and ends at row 89.
    if (source != nullptr)
        source->getBytes(read.pixels.get(), static_cast<uint32_t>(rowBytes),
                         MTLRegionMake2D(static_cast<uint32_t>(left),
                                         static_cast<uint32_t>(surface.height - (bottom + height)),
                                         static_cast<uint32_t>(width), static_cast<uint32_t>(height)),
                         0);
    read.view = ImageView(width, height, rowBytes, format, read.pixels.get());
    return read;
}

// A bottom-up rectangle wholly inside a width x height area, summed in 64 bits so that no
// corner wraps. Metal reads and writes only inside a texture's level.
bool RectInsideMetal(int left, int bottom, int width, int height, int64_t areaWidth, int64_t areaHeight)
{
    // Empty and negative sizes fail. Touching the far edge is allowed: left 90 with width 10 fits
    // an area 100 wide, width 11 does not.
    return width > 0 && height > 0 && left >= 0 && bottom >= 0 && left + static_cast<int64_t>(width) <= areaWidth &&
           bottom + static_cast<int64_t>(height) <= areaHeight;
}

void LogReadOutsideMetal(const char* operation, int left, int bottom, int width, int height, int areaWidth,
                         int areaHeight)
{
    LogError(FormatString("Metal: %s of (%d, %d, %d x %d) does not lie inside %d x %d", operation, left, bottom, width,
                          height, areaWidth, areaHeight));
}

// The part of a grab that both textures hold: the source rectangle (top-down) and where it
// lands in the destination, whose top-left takes the grab's top-left.
struct GrabRegionMetal
{
    int sourceX = 0;
    int sourceTop = 0;
    int destinationX = 0;
    int destinationTop = 0;
    int width = 0;
    int height = 0;
};

// Example: x -10, y 20, 50 x 40 from a 100 x 100 source into a 30 x 64 destination. The top is 100
// - 60 = 40, columns 0 to 40 survive, and the 10 lost on the left become destinationX 10. That
// leaves 30 - 10 = 20 columns, so 20 x 40 pixels go from (0, 40) to (10, 0). The region is written
// only when the result is true.
bool ClipGrabMetal(int x, int y, int width, int height, int64_t sourceWidth, int64_t sourceHeight,
                   int64_t destinationWidth, int64_t destinationHeight, GrabRegionMetal& region)
{
    // Negative when the grab reaches above the source; the rows cut off there turn into toTop
    // below.
    const int64_t top = sourceHeight - (static_cast<int64_t>(y) + height);
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + width, sourceWidth);
    const int64_t first = std::max<int64_t>(top, 0);
    const int64_t last = std::min<int64_t>(top + height, sourceHeight);
    // What was cut from the left and top becomes an offset in the destination, so the remaining
    // pixels land where they would have without clipping.
    const int64_t toX = left - x;
    const int64_t toTop = first - top;
    const int64_t w = std::min(right - left, destinationWidth - toX);
    const int64_t h = std::min(last - first, destinationHeight - toTop);
    // A grab wholly outside the source gives right < left or last < first, and an offset past the
    // destination's edge also makes w or h negative, so this one test covers every case without
    // overlap.
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0)
        return false;
    // By now the offsets and sizes are bounded by the grab and the textures, so narrowing to int
    // loses nothing.
    region = GrabRegionMetal{static_cast<int>(left), static_cast<int>(first), static_cast<int>(toX),
                             static_cast<int>(toTop), static_cast<int>(w), static_cast<int>(h)};
    return true;
}

// After a readback: the next draw opens a new pass (with Load) on a new command buffer.
void ContinueAfterReadback()
{
    // ReadPixelsMetal left no command buffer, so one is acquired before the state asks for a pass.
    // A new encoder starts without pipeline, buffers or textures, hence the cached state is
    // invalidated too.
    AcquireCommandBufferMetal();
    GetMetalDeviceState().encoderState = kMetalEncoderNeedsPass;
    GetRealGfxDevice().InvalidateState();
}
} // namespace

MTLTexture* ReadSourceTextureMetal(const RenderSurfaceMetal& surface)
{
    // A multisampled texture cannot be read directly, so its resolved image is preferred. This
    // suits colour surfaces; in a depth surface the same field holds the stencil.
    return surface.resolveTexture != nullptr ? surface.resolveTexture : surface.texture;
}

// Passing an existing record refills it in place, so pointers to it stay valid; null makes a new
// one. The old textureID is wiped here, so a caller that wants to keep it must read it first, as
// the host functions do through GetOrCreateMetalTextureID.
RenderSurfaceMetal* InitRenderSurfaceMetal(RenderSurfaceMetal* surface, bool isColor, int, TextureID id,
                                           const MetalSurfaceDescription& description, uint32_t flags)
{
    if (surface == nullptr)
        surface = NewSurfaceRecord();
    // Assigning through the base reference resets the base part alone; members of the derived
    // record keep their values unless set below.
    static_cast<RenderSurfaceBase&>(*surface) = RenderSurfaceBase();
    surface->textureID = 0;
    surface->samples = 0;
    surface->colorSurface = isColor;
    surface->width = description.width;
    surface->height = description.height;
    surface->backBuffer = description.backBuffer != 0;
    // Without storage the id passed in and all other flags are dropped, which keeps the later
    // registry calls away from this surface.
    if ((flags & kSurfaceNoStorage) != 0)
    {
        surface->samples = 1;
        surface->flags = kSurfaceNoStorage;
        surface->textureID = 0;
    }
    else
    {
        surface->flags = flags;
        // Brings the count into 1 to 4: a request for 0 gives 1, a request for 8 gives 4.
        surface->samples = std::clamp(description.samples, 1, 4);
        surface->textureID = id;
    }
    return surface;
}

// An existing record keeps its id, even when that is 0, so a host texture that is replaced stays
// reachable under the same id. A new id is made only when there is no record yet and a texture is
// given.
TextureID GetOrCreateMetalTextureID(RenderSurfaceMetal* surface, MTLTexture* texture)
{
    TextureID id = 0;
    if (surface != nullptr)
        id = static_cast<TextureID>(surface->textureID);
    else if (texture != nullptr)
        id = GetRealGfxDevice().CreateTextureID();
    if (id != 0)
        RegisterMetalTexture(id, texture, false);
    return id;
}

// Makes a record with size and kind but no textures, for a target slot that must be described
// without being stored.
RenderSurfaceMetal* InitDummyRenderSurfaceMetal(bool isColor, const MetalSurfaceDescription& description)
{
    RenderSurfaceMetal* surface = NewSurfaceRecord();
    surface->samples = 1;
    surface->colorSurface = isColor;
    surface->width = description.width;
    surface->height = description.height;
    surface->backBuffer = description.backBuffer != 0;
    surface->flags = kSurfaceNoStorage;
    surface->textureID = 0;
    return surface;
}

void FreeRenderSurfaceMetal(RenderSurfaceMetal* surface)
{
    if (surface == nullptr)
        return;
    // Placement new calls for an explicit destructor call before the memory goes back. Both
    // destroy functions release the textures before they come here.
    surface->~RenderSurfaceMetal();
    FreeWithLabel(surface, kMemGfxDevice);
}

void DestroyRenderSurfaceMetal(RenderSurfaceMetal* surface)
{
    if (surface == nullptr)
        return;
    if (surface->textureID != 0)
    {
        // The engine's own surfaces also give up the device's texture under this id;
        // DestroyHostSurfaceMetal only removes the registry entry.
        GetRealGfxDevice().DeleteTexture(static_cast<TextureID>(surface->textureID));
        UnregisterMetalTexture(static_cast<TextureID>(surface->textureID));
    }
    MTLClear(surface->texture);
    MTLClear(surface->resolveTexture);
    FreeRenderSurfaceMetal(surface);
}

// ---- device slots --------------------------------------------------------------------------

RenderSurfaceHandle GfxDeviceMetal::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                             int dimension, int format, uint32_t flags)
{
    const MTLVaderFormat vaderFormat = MetalVaderFormatForRenderTexture(format, (flags & kSurfaceSRGB) != 0);
    RenderSurfaceMetal* surface =
        InitRenderSurfaceMetal(nullptr, true, dimension, texture, MetalSurfaceDescription{width, height, samples, 0}, flags);
    RenderSurfaceHandle handle;
    handle.object = surface;
    // A surface without storage is complete as a bare record; the handle is still valid and must
    // be destroyed like any other.
    if ((flags & kSurfaceNoStorage) != 0)
        return handle;
    MTLRef<MTLTextureDescriptor> desc = CreateSurfaceTextureMetal(*surface, dimension, vaderFormat);
    MTLClear(surface->resolveTexture);
    // With one sample resolveTexture stays null and the main texture is read directly.
    if (desc && surface->samples > 1)
    {
        // Copying the descriptor keeps size, format and mip count equal to the multisampled
        // texture, as a resolve target needs; only sample count and type change.
        MTLRef<MTLTextureDescriptor> single = MTLRef<MTLTextureDescriptor>::Adopt(desc->copy());
        single->sampleCount = 1;
        single->textureType = MTLTextureType2D;
        surface->resolveTexture = GetMetalDeviceState().device->newTextureWithDescriptor(single.get());
    }
    return handle;
}

RenderSurfaceHandle GfxDeviceMetal::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                             int dimension, int depthFormat, uint32_t flags)
{
    RenderSurfaceMetal* surface = InitRenderSurfaceMetal(nullptr, false, dimension, texture,
                                                         MetalSurfaceDescription{width, height, samples, 0}, flags);
    RenderSurfaceHandle handle;
    handle.object = surface;
    // With no depth format the record keeps its id and sample count but gets no texture.
    if ((flags & kSurfaceNoStorage) != 0 || depthFormat == kDepthFormatNone)
        return handle;
    MTLRef<MTLTextureDescriptor> desc = CreateSurfaceTextureMetal(*surface, dimension, MTLVaderFormatDepth32Float);
    // Depth is stored as 32-bit float whichever format was asked for. kDepthFormat24 also gets a
    // stencil plane, a separate texture of the same size and sample count kept in resolveTexture.
    if (desc && depthFormat == kDepthFormat24)
    {
        MTLRef<MTLTextureDescriptor> stencil = MTLRef<MTLTextureDescriptor>::Adopt(desc->copy());
        stencil->vaderFormat = MTLVaderFormatStencil8;
        MTLClear(surface->resolveTexture);
        surface->resolveTexture = GetMetalDeviceState().device->newTextureWithDescriptor(stencil.get());
    }
    return handle;
}

void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    RenderSurfaceMetal* surface = static_cast<RenderSurfaceMetal*>(handle.object);
    // Back-buffer records are left alone and their handle stays set.
    if (surface == nullptr || surface->backBuffer)
        return;
    // A surface still among the active targets must not be used after it goes.
    MetalDeviceState& state = GetMetalDeviceState();
    bool active = state.setup.depth == surface;
    for (RenderSurfaceMetal* color : state.setup.colors)
        active = active || color == surface;
    // The encoder is ended while the surface still exists, then the whole target setup is dropped,
    // not just the matching slot, since it holds raw pointers. Targets must be set again before
    // further drawing.
    if (active)
    {
        EndRenderEncoderMetal();
        state.setup = MetalRenderTargetSetup();
        state.encoderState = kMetalEncoderNeedsPass;
    }
    DestroyRenderSurfaceMetal(surface);
    // Clearing the handle makes a second destroy through it do nothing.
    handle.object = nullptr;
}

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    RenderSurfaceMetal* from = static_cast<RenderSurfaceMetal*>(source.object);
    RenderSurfaceMetal* to = static_cast<RenderSurfaceMetal*>(destination.object);
    if (from == nullptr || to == nullptr)
        return;
    // No pixels are copied: the destination takes the source's resolved texture as its own, and
    // both records then refer to one texture. Its id must be registered again, or lookups would
    // still lead to the previous texture.
    MTLAssign(to->texture, from->resolveTexture);
    // A surface without storage has no texture id to register under.
    if (to->textureID != 0)
        RegisterMetalTexture(static_cast<TextureID>(to->textureID), to->texture, false);
}

void GfxDeviceMetal::DiscardContents(RenderSurfaceHandle& surface)
{
    // Changes the record alone; no GPU work is issued here.
    if (surface.object != nullptr)
        surface.object->loadAction = 2;
}

// The caller's buffer must hold width * height * 4 bytes, rows packed without padding. It is
// filled bottom row first.
bool GfxDeviceMetal::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    MetalDeviceState& state = GetMetalDeviceState();
    const RenderSurfaceMetal& back = state.backBufferColor;
    if (rgba32 == nullptr || !RectInsideMetal(left, bottom, width, height, back.width, back.height))
    {
        LogReadOutsideMetal("a screenshot", left, bottom, width, height, back.width, back.height);
        return false;
    }
    ReadPixels read = ReadPixelsMetal(state.backBufferColor, left, bottom, width, height);
    ImageView destination(width, height, width * 4, kTexFormatRGBA32, rgba32);
    // The pixels were read top row first, while the engine's images start at the bottom, so they
    // are flipped in place before the blit converts them to RGBA32.
    read.view.FlipImageVertically();
    destination.BlitImage(read.view);
    ContinueAfterReadback();
    return true;
}

bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                   int destY)
{
    // Reads the first colour target, not the back buffer as CaptureScreenshot does. Both
    // rectangles are checked before any GPU work is ended, so a refused call leaves the current
    // pass running.
    MetalDeviceState& state = GetMetalDeviceState();
    RenderSurfaceMetal* first = state.setup.colors[0];
    if (first == nullptr)
        return false;
    if (!RectInsideMetal(left, bottom, width, height, first->width, first->height))
    {
        LogReadOutsideMetal("a readback", left, bottom, width, height, first->width, first->height);
        return false;
    }
    if (image.data == nullptr || !RectInsideMetal(destX, destY, width, height, image.width, image.height))
    {
        LogReadOutsideMetal("a readback's destination", destX, destY, width, height, image.width, image.height);
        return false;
    }
    ReadPixels read = ReadPixelsMetal(*first, left, bottom, width, height);
    // The view starts at the destination pixel but keeps the image's full row stride, so pixels
    // beside the rectangle are untouched. With 4 bytes a pixel, 256 a row, destX 3 and destY 2, it
    // starts at 512 + 12 = 524.
    ImageView destination(width, height, image.rowBytes, image.format,
                          image.data + static_cast<size_t>(destY) * image.rowBytes +
                              CalculateImageSize(destX, 1, image.format));
    read.view.FlipImageVertically();
    destination.BlitImage(read.view);
    ContinueAfterReadback();
    return true;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width,
                                           int height)
{
    MetalDeviceState& state = GetMetalDeviceState();
    RenderSurfaceMetal* target = static_cast<RenderSurfaceMetal*>(color.object);
    RenderSurfaceMetal* first = state.setup.colors[0];
    // Needs an open encoder; without one the call returns and the target keeps its contents.
    if (state.encoder == nullptr || target == nullptr || first == nullptr)
        return;
    MTLTexture* source = ReadSourceTextureMetal(*first);
    MTLTexture* destination = target->texture;
    if (source == nullptr || destination == nullptr)
        return;
    // Only what lies inside both textures is copied (the caller keeps the rectangle to the
    // destination's size, not to the target's): Metal copies nothing from outside a level.
    GrabRegionMetal region;
    if (!ClipGrabMetal(x, y, width, height, first->width, first->height,
                       destination->width(), destination->height(), region))
        return;
    // A blit between textures needs equal formats. It is then recorded in the current command
    // buffer, after the draws made so far, and the CPU does not wait.
    if (source->vaderFormat() == destination->vaderFormat())
    {
        for (RenderSurfaceMetal* active : {first, state.setup.depth})
            if (active != nullptr)
                active->loadAction = active->storeAction = 0;
        // A command buffer has one open encoder at a time, so the render encoder must end before
        // the blit encoder is made.
        EndEncoderForReadbackMetal();
        // Metal's rows run top-down: the engine's bottom-up rectangle starts at H - (y + h).
        if (MTLBlitCommandEncoder* blit = state.commandBuffer->blitCommandEncoder())
        {
            const MTLOrigin from{static_cast<uint32_t>(region.sourceX), static_cast<uint32_t>(region.sourceTop), 0};
            const MTLOrigin to{static_cast<uint32_t>(region.destinationX), static_cast<uint32_t>(region.destinationTop),
                               0};
            blit->copyFromTexture(source, 0, 0, from,
                                  MTLSize{static_cast<uint32_t>(region.width), static_cast<uint32_t>(region.height), 1},
                                  destination, 0, 0, to);
            blit->endEncoding();
        }
    }
    else
    {
        // The pixels come through the CPU, converted to the destination's own format.
        ReadPixels read = ReadPixelsMetal(*first, region.sourceX, first->height - (region.sourceTop + region.height),
                                          region.width, region.height);
        // The bottom handed to ReadPixelsMetal undoes the clip's top-down row: height 100,
        // sourceTop 40 and 40 rows give bottom 20, which it turns back into row 40.
        const int format = MetalReadbackFormat(destination->vaderFormat());
        ImageBuffer converted(region.width, region.height, format);
        // No flip here, unlike the other readbacks: both the pixels read and the destination
        // texture run top-down.
        converted.BlitImage(read.view);
        destination->replaceRegion(MTLRegionMake2D(static_cast<uint32_t>(region.destinationX),
                                                   static_cast<uint32_t>(region.destinationTop),
                                                   static_cast<uint32_t>(region.width),
                                                   static_cast<uint32_t>(region.height)),
                                   0, 0, converted.GetData(), static_cast<uint32_t>(converted.GetRowBytes()), 0);
        // Only this path lost its command buffer in the readback; the blit path goes on with the
        // one it had.
        AcquireCommandBufferMetal();
    }
    // Both paths ended the render encoder, so the next draw must open a new pass.
    state.encoderState = kMetalEncoderNeedsPass;
    InvalidateState();
}

// ---- the host's records --------------------------------------------------------------------

RenderSurfaceMetal* CreateHostColorSurfaceMetal(RenderSurfaceMetal* surface, MTLTexture* texture,
                                                MTLTexture* resolveTexture, const MetalSurfaceDescription& description)
{
    // Taken before the record is refilled, because InitRenderSurfaceMetal wipes the id it would be
    // read from.
    const TextureID id = GetOrCreateMetalTextureID(surface, texture);
    surface = InitRenderSurfaceMetal(surface, true, 2, id, description, 0);
    MTLAssign(surface->texture, texture);
    MTLAssign(surface->resolveTexture, resolveTexture);
    return surface;
}

RenderSurfaceMetal* CreateHostDepthSurfaceMetal(RenderSurfaceMetal* surface, MTLTexture* depthTexture,
                                                MTLTexture* stencilTexture, const MetalSurfaceDescription& description)
{
    // The id stands for the depth texture; the stencil is reachable through the record alone.
    const TextureID id = GetOrCreateMetalTextureID(surface, depthTexture);
    surface = InitRenderSurfaceMetal(surface, false, 2, id, description, 0);
    MTLAssign(surface->texture, depthTexture);
    MTLAssign(surface->resolveTexture, stencilTexture);
    return surface;
}

RenderSurfaceMetal* CreateHostDummySurfaceMetal(RenderSurfaceMetal* surface, bool isColor,
                                                const MetalSurfaceDescription& description)
{
    if (surface == nullptr)
        return InitDummyRenderSurfaceMetal(isColor, description);
    // Turns a live record into one without storage, in place. The registry entry goes first, while
    // the id is still known and the texture still held.
    if (surface->textureID != 0)
        UnregisterMetalTexture(static_cast<TextureID>(surface->textureID));
    MTLClear(surface->texture);
    MTLClear(surface->resolveTexture);
    static_cast<RenderSurfaceBase&>(*surface) = RenderSurfaceBase();
    surface->samples = 1;
    surface->colorSurface = isColor;
    surface->width = description.width;
    surface->height = description.height;
    surface->backBuffer = description.backBuffer != 0;
    surface->flags = kSurfaceNoStorage;
    surface->textureID = 0;
    return surface;
}

// Does not look at the active targets as DestroyRenderSurface does, so the host must have moved to
// other targets before calling this.
void DestroyHostSurfaceMetal(RenderSurfaceMetal* surface)
{
    if (surface == nullptr)
        return;
    if (surface->textureID != 0)
        UnregisterMetalTexture(static_cast<TextureID>(surface->textureID));
    MTLClear(surface->texture);
    MTLClear(surface->resolveTexture);
    FreeRenderSurfaceMetal(surface);
}

void SetHostRenderTargetMetal(RenderSurfaceMetal* color, RenderSurfaceMetal* depth)
{
    // The open encoder belongs to the old targets and is ended before the new setup is applied.
    // Only the first colour slot and depth are filled in.
    EndRenderEncoderMetal();
    MetalRenderTargetSetup setup;
    setup.colors[0] = color;
    setup.depth = depth;
    ApplyRenderTargetsMetal(setup);
}

void PresentDrawableMetal(CAMetalDrawable* drawable)
{
    AcquireCommandBufferMetal();
    // Presentation is recorded on the command buffer, so this must come before that buffer is
    // committed; the commit is left to others. With a null drawable nothing is presented.
    if (MTLCommandBuffer* buffer = CurrentCommandBufferMetal(); buffer != nullptr && drawable != nullptr)
        buffer->presentDrawable(drawable);
}
