/*
 * Builds the Metal half of a display surface and runs each frame on it. Buffers come first and
 * engine surface records after, since the records are made from the textures. Whether
 * targetColorTexture is null then steers the rest: with one, the engine draws into it and
 * PreparePresentMTL copies it to the drawable; without one, the drawable's texture is drawn to or
 * resolved into directly. A frame runs StartMTLFrame, PreparePresentMTL, PresentMTLSurface,
 * EndMTLFrame, and CommitMetalFrame sends the engine's command buffer to the GPU under the current
 * frame number.
 */
#include "Classes/Darev/MetalHelper.h"

#include <atomic>
#include <cstdio>

#include "Classes/Darev/CVTextureCache.h"
#include "Classes/DarevAppController.h"
#include "Classes/HostAssert.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/Host/HostViews.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/handheld/HostInterface.h"

namespace
{
std::atomic<int32_t> gMetalFrameCounter{0};

// Does not check the controller, so whatever goes through here needs the app controller to exist,
// teardown of the engine surfaces included.
DarevHostInterface& MetalHost()
{
    return GetDarevAppController()->host();
}

// The caller owns the returned texture and gives it up with MTLClear.
MTLTexture* NewTexture(MTLDevice* device, MTLTextureType type, unsigned width, unsigned height, MTLVaderFormat format,
                       int samples)
{
    MTLRef<MTLTextureDescriptor> desc = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor());
    desc->textureType = type;
    desc->width = width;
    desc->height = height;
    desc->depth = 1;
    desc->vaderFormat = format;
    desc->arrayLength = 1;
    desc->mipmapLevelCount = 1;
    // Only a multisample texture may have more than one sample, so callers can pass the surface's
    // sampleCount whatever the type: a plain 2D texture asked for with 0 or 4 still gets 1.
    desc->sampleCount = type == MTLTextureType2DMultisample ? static_cast<uint32_t>(samples) : 1;
    return device->newTextureWithDescriptor(desc.get());
}

// The delegate is optional and may not implement the callback, so both are checked.
// PreparePresentMTL calls this once on either of its paths.
void NotifyFrameResolved()
{
    RenderPluginDelegate* delegate = GetDarevAppController()->renderDelegate();
    if (delegate != nullptr && delegate->AnswersOnFrameResolved())
        delegate->onFrameResolved();
}
} // namespace

// Without a Metal device the surface is still returned, but no queue is made, and the target and
// depth creators return early on it.
DarevDisplaySurfaceMTL* CreateDisplaySurfaceMTL()
{
    DarevDisplaySurfaceMTL* surface = new DarevDisplaySurfaceMTL();
    surface->layer = new CAMetalLayer();
    MTLAssign(surface->device, GetLoadedMetalDevice());
    if (surface->device != nullptr)
        surface->commandQueue = surface->device->newCommandQueue();
    surface->api = apiMetal;
    return surface;
}

// Accepts null. The frame's drawable and the textures go before the layer, queue and device they
// came from, and the struct itself last.
void DestroyDisplaySurfaceMTL(DarevDisplaySurfaceMTL* surface)
{
    if (surface == nullptr)
        return;
    EndMTLFrame(surface);
    DestroyMTLSystemBuffers(surface);
    DestroyMTLTargetBuffers(surface);
    DestroyMTLDepthBuffer(surface);
    DestroyMTLEngineSurfaces(surface);
    MTLClear(surface->layer);
    MTLClear(surface->commandQueue);
    MTLClear(surface->device);
    delete surface;
}

// Only configures the layer. No texture is allocated here, because the screen's colour texture
// arrives with each drawable in StartMTLFrame. A changed systemWidth or systemHeight reaches the
// layer only when this runs again.
void CreateMTLSystemBuffers(DarevDisplaySurfaceMTL* surface)
{
    MTLClear(surface->systemColorTexture);
    CAMetalLayer* layer = surface->layer;
    layer->presentsWithTransaction = false;
    layer->drawsAsynchronously = true;
    layer->setDevice(surface->device);
    // Same format as the target and multisample textures. Metal needs that when the multisample
    // texture resolves straight into the drawable.
    layer->setVaderFormat(MTLVaderFormatBGRA8Unorm);
    // The drawable's texture is read back and blitted from.
    layer->setFramebufferOnly(false);
    layer->setDrawableSize(surface->systemWidth, surface->systemHeight);
    surface->colorFormat = MTLVaderFormatBGRA8Unorm;
}

void DestroyMTLSystemBuffers(DarevDisplaySurfaceMTL* surface)
{
    MTLClear(surface->systemColorTexture);
}

// Makes up to two textures, independently of each other. Drawing 1280x720 for a 1920x1080 screen
// needs the intermediate one; equal sizes without the texture cache leave targetColorTexture null,
// and the frame goes straight to the drawable.
void CreateMTLTargetBuffers(DarevDisplaySurfaceMTL* surface)
{
    DestroyMTLTargetBuffers(surface);
    if (surface->device == nullptr)
        return;
    if (surface->targetWidth != surface->systemWidth || surface->targetHeight != surface->systemHeight ||
        surface->useTextureCache != 0)
    {
        if (surface->useTextureCache != 0)
            surface->textureCache = DarevCreateCVTextureCache();
        // Tests the cache itself rather than the setting, so when the cache cannot be created an
        // ordinary texture is made instead.
        if (surface->textureCache != nullptr)
        {
            surface->textureCacheTexture = DarevCreateCVTextureWithImageBuffer(
                surface->textureCache, surface->targetWidth, surface->targetHeight, &surface->imageBuffer);
            // The cache owns the texture; the surface keeps its own reference like any target.
            surface->targetColorTexture = static_cast<MTLTexture*>(
                GetMetalTextureFromCVTextureCache(surface->textureCacheTexture));
            if (surface->targetColorTexture != nullptr)
                surface->targetColorTexture->retain();
        }
        else
            surface->targetColorTexture = NewTexture(surface->device, MTLTextureType2D, surface->targetWidth,
                                                     surface->targetHeight, MTLVaderFormatBGRA8Unorm, 1);
        if (surface->targetColorTexture != nullptr)
            surface->targetColorTexture->setLabel("targetColorRT");
    }
    // With 4 samples and equal sizes this is the only texture made, and StartMTLFrame gives it the
    // drawable's texture to resolve into.
    if (surface->sampleCount > 1)
    {
        surface->targetAAColorTexture = NewTexture(surface->device, MTLTextureType2DMultisample, surface->targetWidth,
                                                   surface->targetHeight, MTLVaderFormatBGRA8Unorm, surface->sampleCount);
        if (surface->targetAAColorTexture != nullptr)
            surface->targetAAColorTexture->setLabel("targetAAColorRT");
    }
}

// Leaves the fields null, not just released: the create path tests textureCache afterwards, and
// the frame methods choose their path by targetColorTexture.
void DestroyMTLTargetBuffers(DarevDisplaySurfaceMTL* surface)
{
    MTLClear(surface->targetColorTexture);
    MTLClear(surface->targetAAColorTexture);
    surface->textureCacheTexture = nullptr;
    surface->imageBuffer = nullptr;
    surface->textureCache = nullptr;
}

// Depth and stencil take the target's size and sample count, because Metal wants the same sample
// count on all attachments of a pass. One sample gives plain 2D textures, 4 give multisample ones.
void CreateMTLDepthBuffer(DarevDisplaySurfaceMTL* surface)
{
    DestroyMTLDepthBuffer(surface);
    if (surface->device == nullptr)
        return;
    const bool multisample = surface->sampleCount > 1;
    const MTLTextureType type = multisample ? MTLTextureType2DMultisample : MTLTextureType2D;
    surface->depthTexture = NewTexture(surface->device, type, surface->targetWidth, surface->targetHeight,
                                       MTLVaderFormatDepth32Float, surface->sampleCount);
    surface->stencilTexture = NewTexture(surface->device, type, surface->targetWidth, surface->targetHeight,
                                         MTLVaderFormatStencil8, surface->sampleCount);
}

void DestroyMTLDepthBuffer(DarevDisplaySurfaceMTL* surface)
{
    MTLClear(surface->depthTexture);
    MTLClear(surface->stencilTexture);
}

// Run this after the target and depth buffers are made. Each call hands the host the old record
// and stores the one it returns, so the field must hold either a live record or null.
void CreateMTLEngineSurfaces(DarevDisplaySurfaceMTL* surface)
{
    DarevHostInterface& host = MetalHost();
    const int targetW = static_cast<int>(surface->targetWidth);
    const int targetH = static_cast<int>(surface->targetHeight);
    const int systemW = static_cast<int>(surface->systemWidth);
    const int systemH = static_cast<int>(surface->systemHeight);
    const int samples = surface->sampleCount;
    // The multisample texture is tested first because it is what gets drawn to when present, with
    // the target as its resolve texture. If there is no target, the resolve is null here and
    // StartMTLFrame fills in the drawable's texture.
    if (surface->targetAAColorTexture != nullptr)
        surface->renderColorBuffer =
            host.DarevHostCreateColorSurfaceMTL(surface->renderColorBuffer, surface->targetAAColorTexture,
                                                surface->targetColorTexture, targetW, targetH, samples, true);
    else if (surface->targetColorTexture != nullptr)
        surface->renderColorBuffer = host.DarevHostCreateColorSurfaceMTL(
            surface->renderColorBuffer, surface->targetColorTexture, nullptr, targetW, targetH, samples, true);
    else
        // It gets the drawable at each frame start.
        surface->renderColorBuffer =
            host.DarevHostCreateDummySurfaceMTL(surface->renderColorBuffer, true, systemW, systemH, true);
    surface->renderDepthBuffer = host.DarevHostCreateDepthSurfaceMTL(
        surface->renderDepthBuffer, surface->depthTexture, surface->stencilTexture, targetW, targetH, samples, true);
    // A separate screen pair is needed only when the picture is copied from a target. Both start
    // as dummies; StartMTLFrame gives the colour one its drawable texture, while the depth one
    // stays a dummy.
    if (surface->targetColorTexture != nullptr)
    {
        surface->systemColorBuffer =
            host.DarevHostCreateDummySurfaceMTL(surface->systemColorBuffer, true, systemW, systemH, true);
        surface->systemDepthBuffer =
            host.DarevHostCreateDummySurfaceMTL(surface->systemDepthBuffer, false, systemW, systemH, true);
    }
    else
    {
        host.DarevHostDestroySurfaceMTL(surface->systemColorBuffer);
        host.DarevHostDestroySurfaceMTL(surface->systemDepthBuffer);
        surface->systemColorBuffer = nullptr;
        surface->systemDepthBuffer = nullptr;
    }
}

// Walks the addresses of the fields so each can be nulled after its record is destroyed. A stale
// value would be passed back to the host by the next create call and would pass the null checks in
// the frame methods.
void DestroyMTLEngineSurfaces(DarevDisplaySurfaceMTL* surface)
{
    DarevHostInterface& host = MetalHost();
    for (void** record : {&surface->renderColorBuffer, &surface->renderDepthBuffer, &surface->systemColorBuffer,
                          &surface->systemDepthBuffer})
    {
        host.DarevHostDestroySurfaceMTL(*record);
        *record = nullptr;
    }
}

void StartMTLFrame(DarevDisplaySurfaceMTL* surface)
{
    if (surface->layer == nullptr)
        return;
    // The last drawable is let go before asking for another, as a layer has only a few and
    // nextDrawable waits while they are all held.
    MTLClear(surface->drawable);
    MTLClear(surface->systemColorTexture);
    surface->drawable = surface->layer->nextDrawable();
    // The surface is left without a drawable, the engine's records and back buffer stay unchanged,
    // and PresentMTLSurface then presents nothing.
    if (surface->drawable == nullptr)
    {
        std::fprintf(stderr, "brambleton: the Metal layer gave no drawable\n");
        return;
    }
    MTLAssign(surface->systemColorTexture, surface->drawable->texture());
    DarevHostInterface& host = MetalHost();
    const int systemW = static_cast<int>(surface->systemWidth);
    const int systemH = static_cast<int>(surface->systemHeight);
    // Puts this frame's texture in the one record that reaches the screen: the system record when
    // there is a target, otherwise the render record, as resolve texture with multisampling or as
    // the colour texture itself without.
    if (surface->targetColorTexture != nullptr)
        surface->systemColorBuffer = host.DarevHostCreateColorSurfaceMTL(
            surface->systemColorBuffer, surface->systemColorTexture, nullptr, systemW, systemH, 1, true);
    else if (surface->targetAAColorTexture != nullptr)
        surface->renderColorBuffer = host.DarevHostCreateColorSurfaceMTL(
            surface->renderColorBuffer, surface->targetAAColorTexture, surface->systemColorTexture,
            static_cast<int>(surface->targetWidth), static_cast<int>(surface->targetHeight), surface->sampleCount, true);
    else
        surface->renderColorBuffer =
            host.DarevHostCreateColorSurfaceMTL(surface->renderColorBuffer, surface->systemColorTexture, nullptr,
                                                static_cast<int>(surface->targetWidth), static_cast<int>(surface->targetHeight),
                                                1, true);
    // Needed each frame, since PreparePresentMTL leaves the system pair as back buffer when there
    // is a target.
    if (surface->renderColorBuffer != nullptr && surface->renderDepthBuffer != nullptr)
        host.DarevHostSetBackBufferMTL(surface->renderColorBuffer, surface->renderDepthBuffer);
    else
        host.DarevHostSetBackBufferMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
}

// Call it after PresentMTLSurface, which needs the drawable still held.
void EndMTLFrame(DarevDisplaySurfaceMTL* surface)
{
    MTLClear(surface->systemColorTexture);
    MTLClear(surface->drawable);
}

void PreparePresentMTL(DarevDisplaySurfaceMTL* surface)
{
    DarevHostInterface& host = MetalHost();
    // The capture comes before the copy to the screen and reads the render pair if both its
    // records exist, so it is taken at target size, not screen size.
    if (surface->screenshotAllowed != 0 && host.DarevHostIsScreenshotRequested())
    {
        const bool render = surface->renderColorBuffer != nullptr && surface->renderDepthBuffer != nullptr;
        host.DarevHostSetRenderTargetMTL(render ? surface->renderColorBuffer : surface->systemColorBuffer,
                                         render ? surface->renderDepthBuffer : surface->systemDepthBuffer);
        host.DarevHostCaptureScreenshot();
    }
    // With no target there is nothing to copy: the picture was drawn or resolved into the
    // drawable's texture already.
    if (surface->targetColorTexture == nullptr)
    {
        NotifyFrameResolved();
        return;
    }
    DAREV_HOST_ASSERT(surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0,
                      "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0", "Classes/Darev/MetalHelper",
                      203);
    // The system pair must be bound before the blit so that it lands in the drawable, scaling for
    // instance 1280x720 up to 1920x1080.
    host.DarevHostSetBackBufferMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
    host.DarevHostSetRenderTargetMTL(surface->systemColorBuffer, surface->systemDepthBuffer);
    host.DarevHostBlitToSystemMTL(surface->targetColorTexture, static_cast<int>(surface->targetWidth),
                                  static_cast<int>(surface->targetHeight), static_cast<int>(surface->systemWidth),
                                  static_cast<int>(surface->systemHeight));
    NotifyFrameResolved();
}

void PresentMTLSurface(DarevDisplaySurfaceMTL* surface)
{
    if (surface->drawable != nullptr)
        MetalHost().DarevHostPresentDrawableMTL(surface->drawable);
}

// Returns the new value: fetch_add gives the old one, so the first call returns 1.
int32_t IncrementMetalFrameCounter()
{
    return gMetalFrameCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

int32_t GetMetalFrameCounter()
{
    return gMetalFrameCounter.load(std::memory_order_seq_cst);
}

void CommitMetalFrame()
{
    DarevHostInterface& host = MetalHost();
    MTLCommandBuffer* buffer = host.DarevHostCurrentCommandBufferMTL();
    if (buffer == nullptr)
        return;
    // Read now and captured by value, because the handler runs once the GPU is done, when the
    // counter may have moved on. A buffer committed at frame 7 reports 7 even if the counter is
    // then 9.
    const int32_t frame = GetMetalFrameCounter();
    DarevHostInterface* engine = &host;
    // Metal takes completion handlers only before commit. The host is captured as a plain pointer,
    // so it has to outlive the buffers in flight.
    buffer->addCompletedHandler([engine, frame](MTLCommandBuffer*) { engine->DarevHostFrameCompletedMTL(frame); });
    buffer->commit();
    buffer->release();
}

// Returns the surface's own queue without an added reference, or null when there is no controller,
// display or surface yet.
MTLCommandQueue* DarevGetMetalCommandQueue()
{
    DarevAppController* controller = GetDarevAppController();
    DisplayConnection* display = controller != nullptr ? controller->mainDisplay() : nullptr;
    // The api check has to precede the cast, as the display's surface may be an OpenGL ES one with
    // a different layout.
    if (display == nullptr || display->surface() == nullptr || display->surface()->api != apiMetal)
        return nullptr;
    return static_cast<DarevDisplaySurfaceMTL*>(display->surface())->commandQueue;
}
