#include "Runtime/gfxdevice/metal/RenderSurfaceMetal.h"

#include <algorithm>
#include <memory>
#include <new>

#include "Platform/Metal/Metal.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/metal/MetalTextures.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace
{
RenderSurfaceMetal* NewSurfaceRecord()
{
    void* memory = AllocateWithLabel(sizeof(RenderSurfaceMetal), 16, kMemGfxDevice, 0, __FILE__, __LINE__);
    return new (memory) RenderSurfaceMetal();
}

MTLRef<MTLTextureDescriptor> CreateSurfaceTextureMetal(RenderSurfaceMetal& surface, int dimension,
                                                       MTLVaderFormat format)
{
    MTLRef<MTLTextureDescriptor> desc = MTLRef<MTLTextureDescriptor>::Adopt(NewMetalTextureDescriptor());
    if (!desc)
        return desc;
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
    MTLClear(surface.texture);
    surface.texture = GetMetalDeviceState().device->newTextureWithDescriptor(desc.get());
    if (surface.textureID != 0 && surface.texture != nullptr)
        RegisterMetalTexture(static_cast<TextureID>(surface.textureID), surface.texture, false);
    return desc;
}

// The engine's bottom-up rectangle of a surface read into a new buffer (operator new[]), rows
// top-down, and a view over it.
struct ReadPixels
{
    std::unique_ptr<uint8_t[]> pixels;
    ImageView view;
};

ReadPixels ReadPixelsMetal(RenderSurfaceMetal& surface, int left, int bottom, int width, int height)
{
    MetalDeviceState& state = GetMetalDeviceState();
    for (RenderSurfaceMetal* active : {state.setup.depth, state.setup.colors[0]})
        if (active != nullptr)
            active->loadAction = active->storeAction = 0;
    AcquireCommandBufferMetal();
    EndEncoderForReadbackMetal();
    if (state.commandBuffer != nullptr)
    {
        state.commandBuffer->commit();
        state.commandBuffer->waitUntilCompleted();
        MTLClear(state.commandBuffer);
    }
    MTLTexture* source = ReadSourceTextureMetal(surface);
    const int format = source != nullptr ? MetalReadbackFormat(source->vaderFormat()) : kTexFormatBGRA32;
    const int rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    ReadPixels read;
    read.pixels.reset(new uint8_t[static_cast<size_t>(rowBytes) * height]());
    if (source != nullptr)
        source->getBytes(read.pixels.get(), static_cast<uint32_t>(rowBytes),
                         MTLRegionMake2D(static_cast<uint32_t>(left),
                                         static_cast<uint32_t>(surface.height - (bottom + height)),
                                         static_cast<uint32_t>(width), static_cast<uint32_t>(height)),
                         0);
    read.view = ImageView(width, height, rowBytes, format, read.pixels.get());
    return read;
}

// After a readback: the next draw opens a new pass (with Load) on a new command buffer.
void ContinueAfterReadback()
{
    AcquireCommandBufferMetal();
    GetMetalDeviceState().encoderState = kMetalEncoderNeedsPass;
    GetRealGfxDevice().InvalidateState();
}
} // namespace

MTLTexture* ReadSourceTextureMetal(const RenderSurfaceMetal& surface)
{
    return surface.resolveTexture != nullptr ? surface.resolveTexture : surface.texture;
}

RenderSurfaceMetal* InitRenderSurfaceMetal(RenderSurfaceMetal* surface, bool isColor, int, TextureID id,
                                           const MetalSurfaceDescription& description, uint32_t flags)
{
    if (surface == nullptr)
        surface = NewSurfaceRecord();
    static_cast<RenderSurfaceBase&>(*surface) = RenderSurfaceBase();
    surface->textureID = 0;
    surface->samples = 0;
    surface->colorSurface = isColor;
    surface->width = description.width;
    surface->height = description.height;
    surface->backBuffer = description.backBuffer != 0;
    if ((flags & kSurfaceNoStorage) != 0)
    {
        surface->samples = 1;
        surface->flags = kSurfaceNoStorage;
        surface->textureID = 0;
    }
    else
    {
        surface->flags = flags;
        surface->samples = std::clamp(description.samples, 1, 4);
        surface->textureID = id;
    }
    return surface;
}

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
    surface->~RenderSurfaceMetal();
    FreeWithLabel(surface, kMemGfxDevice);
}

void DestroyRenderSurfaceMetal(RenderSurfaceMetal* surface)
{
    if (surface == nullptr)
        return;
    if (surface->textureID != 0)
    {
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
    if ((flags & kSurfaceNoStorage) != 0)
        return handle;
    MTLRef<MTLTextureDescriptor> desc = CreateSurfaceTextureMetal(*surface, dimension, vaderFormat);
    MTLClear(surface->resolveTexture);
    if (desc && surface->samples > 1)
    {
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
    if ((flags & kSurfaceNoStorage) != 0 || depthFormat == kDepthFormatNone)
        return handle;
    MTLRef<MTLTextureDescriptor> desc = CreateSurfaceTextureMetal(*surface, dimension, MTLVaderFormatDepth32Float);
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
    if (surface == nullptr || surface->backBuffer)
        return;
    // A surface still among the active targets must not be used after it goes.
    MetalDeviceState& state = GetMetalDeviceState();
    bool active = state.setup.depth == surface;
    for (RenderSurfaceMetal* color : state.setup.colors)
        active = active || color == surface;
    if (active)
    {
        EndRenderEncoderMetal();
        state.setup = MetalRenderTargetSetup();
        state.encoderState = kMetalEncoderNeedsPass;
    }
    DestroyRenderSurfaceMetal(surface);
    handle.object = nullptr;
}

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    RenderSurfaceMetal* from = static_cast<RenderSurfaceMetal*>(source.object);
    RenderSurfaceMetal* to = static_cast<RenderSurfaceMetal*>(destination.object);
    if (from == nullptr || to == nullptr)
        return;
    MTLAssign(to->texture, from->resolveTexture);
    // A surface without storage has no texture id to register under.
    if (to->textureID != 0)
        RegisterMetalTexture(static_cast<TextureID>(to->textureID), to->texture, false);
}

void GfxDeviceMetal::DiscardContents(RenderSurfaceHandle& surface)
{
    if (surface.object != nullptr)
        surface.object->loadAction = 2;
}

bool GfxDeviceMetal::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    MetalDeviceState& state = GetMetalDeviceState();
    ReadPixels read = ReadPixelsMetal(state.backBufferColor, left, bottom, width, height);
    ImageView destination(width, height, width * 4, kTexFormatRGBA32, rgba32);
    read.view.FlipImageVertically();
    destination.BlitImage(read.view);
    ContinueAfterReadback();
    return true;
}

bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                   int destY)
{
    MetalDeviceState& state = GetMetalDeviceState();
    RenderSurfaceMetal* first = state.setup.colors[0];
    if (first == nullptr)
        return false;
    ReadPixels read = ReadPixelsMetal(*first, left, bottom, width, height);
    ImageView destination(image.width - destX, image.height - destY, image.rowBytes, image.format,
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
    if (state.encoder == nullptr || target == nullptr || first == nullptr)
        return;
    MTLTexture* source = ReadSourceTextureMetal(*first);
    MTLTexture* destination = target->texture;
    if (source == nullptr || destination == nullptr)
        return;
    if (source->vaderFormat() == destination->vaderFormat())
    {
        for (RenderSurfaceMetal* active : {first, state.setup.depth})
            if (active != nullptr)
                active->loadAction = active->storeAction = 0;
        EndEncoderForReadbackMetal();
        // Metal's rows run top-down: the engine's bottom-up rectangle starts at H - (y + h).
        if (MTLBlitCommandEncoder* blit = state.commandBuffer->blitCommandEncoder())
        {
            blit->copyFromTexture(source, 0, 0,
                                  MTLOrigin{static_cast<uint32_t>(x), static_cast<uint32_t>(first->height - (y + height)), 0},
                                  MTLSize{static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1}, destination, 0,
                                  0, MTLOrigin{});
            blit->endEncoding();
        }
    }
    else
    {
        // The pixels come through the CPU, converted to the destination's own format.
        ReadPixels read = ReadPixelsMetal(*first, x, y, width, height);
        const int format = MetalReadbackFormat(destination->vaderFormat());
        ImageBuffer converted(width, height, format);
        converted.BlitImage(read.view);
        destination->replaceRegion(MTLRegionMake2D(0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height)),
                                   0, 0, converted.GetData(), static_cast<uint32_t>(converted.GetRowBytes()), 0);
        AcquireCommandBufferMetal();
    }
    state.encoderState = kMetalEncoderNeedsPass;
    InvalidateState();
}

// ---- the host's records --------------------------------------------------------------------

RenderSurfaceMetal* CreateHostColorSurfaceMetal(RenderSurfaceMetal* surface, MTLTexture* texture,
                                                MTLTexture* resolveTexture, const MetalSurfaceDescription& description)
{
    const TextureID id = GetOrCreateMetalTextureID(surface, texture);
    surface = InitRenderSurfaceMetal(surface, true, 2, id, description, 0);
    MTLAssign(surface->texture, texture);
    MTLAssign(surface->resolveTexture, resolveTexture);
    return surface;
}

RenderSurfaceMetal* CreateHostDepthSurfaceMetal(RenderSurfaceMetal* surface, MTLTexture* depthTexture,
                                                MTLTexture* stencilTexture, const MetalSurfaceDescription& description)
{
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
    EndRenderEncoderMetal();
    MetalRenderTargetSetup setup;
    setup.colors[0] = color;
    setup.depth = depth;
    ApplyRenderTargetsMetal(setup);
}

void PresentDrawableMetal(CAMetalDrawable* drawable)
{
    AcquireCommandBufferMetal();
    if (MTLCommandBuffer* buffer = CurrentCommandBufferMetal(); buffer != nullptr && drawable != nullptr)
        buffer->presentDrawable(drawable);
}
