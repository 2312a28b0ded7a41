/*
 * Runs the Metal back-end's device life cycle, render passes and frame turnover, all around one
 * global MetalDeviceState that the class methods and the free functions share. Choosing render
 * targets opens nothing: it ends the old pass, records the new setup and marks the encoder as
 * needing a pass. The pass itself begins later, either in Clear, which turns the clear into load
 * actions, or in EnsureRenderPassMetal, which keeps what the targets hold. Viewport and scissor
 * are stored in the shared state, so they can be set before an encoder exists and are sent when it
 * opens. In each frame StartFrameMetal installs the host's back-buffer surfaces as targets, and
 * PresentFrame ends the encoder before the host takes over.
 */
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "Platform/Metal/Metal.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/ClearQuadHook.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/RenderWindowRect.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/metal/MetalHostFunctions.h"
#include "Runtime/gfxdevice/metal/GpuProgramMetal.h"
#include "Runtime/gfxdevice/metal/MetalTextures.h"
#include "Runtime/graphics/image/TextureFormat.h"

// Equality decides in SetRenderTargets whether the running pass may go on, so a field added to the
// setup that affects the pass must be compared here too.
bool MetalRenderTargetSetup::operator==(const MetalRenderTargetSetup& other) const
{
    // Looks at all four slots whatever count says, so slots past count must hold the same value in
    // both setups; SetRenderTargets starts from a fresh setup and leaves them at their defaults.
    for (int i = 0; i < 4; ++i)
        if (colors[i] != other.colors[i])
            return false;
    return depth == other.depth && count == other.count && mipLevel == other.mipLevel && face == other.face;
}

// constinit has the object initialised at compile time, so static constructors elsewhere can use
// it whatever order they run in.
constinit MetalDeviceState gMetalDeviceState;

namespace
{
// The position in this table is the index into MetalDeviceState::classes, so the order has to
// match the kMetalClass constants, such as the one BeginRenderPassMetal uses for the pass
// descriptor.
const char* const kMetalClassNames[kMetalClassCount] = {
    "MTLDepthStencilDescriptor",
    "MTLStencilDescriptor",
    "MTLRenderPipelineDescriptor",
    "MTLRenderPipelineColorAttachmentDescriptor",
    "MTLRenderPassDescriptor",
    "MTLRenderPassAttachmentDescriptor",
    "MTLRenderPassColorAttachmentDescriptor",
    "MTLRenderPassDepthAttachmentDescriptor",
    "MTLRenderPassStencilAttachmentDescriptor",
    "MTLSamplerDescriptor",
    "MTLVertexDescriptor",
    "MTLVertexAttributeDescriptor",
    "MTLVertexBufferLayoutDescriptor",
    "MTLTextureDescriptor",
};


// Copies a host record over one of the back-buffer records, keeping the references straight.
void CopySurfaceRecord(RenderSurfaceMetal& destination, const RenderSurfaceMetal& source)
{
    // Copying a record onto itself has nothing to change, and the early return keeps its
    // references out of the exchange below.
    if (&destination == &source)
        return;
    // The destination's own pointers are saved before the base copy and put back after it, so
    // MTLAssign sees the textures this record really holds and can exchange them for the source's.
    // Without this, the old references could be overwritten unreleased.
    MTLTexture* texture = destination.texture;
    MTLTexture* resolve = destination.resolveTexture;
    static_cast<RenderSurfaceBase&>(destination) = source;
    destination.texture = texture;
    destination.resolveTexture = resolve;
    MTLAssign(destination.texture, source.texture);
    MTLAssign(destination.resolveTexture, source.resolveTexture);
}

void InitBackBufferRecord(RenderSurfaceMetal& surface, bool color)
{
    // The references are given up first, while the record still has its pointers; resetting the
    // fields first could lose them.
    MTLClear(surface.texture);
    MTLClear(surface.resolveTexture);
    static_cast<RenderSurfaceBase&>(surface) = RenderSurfaceBase();
    surface.textureID = 0;
    surface.samples = 1;
    surface.backBuffer = true;
    surface.colorSurface = color;
}

void Identity(float matrix[16])
{
    // In a 16-element matrix the diagonal lies at 0, 5, 10 and 15, the multiples of 5, so the
    // result is the same for row and column order.
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}
} // namespace

GfxDeviceMetal* GetRealGfxDeviceMetal()
{
    // The created check comes first because GetRealGfxDevice hands back a reference and has no
    // null to report. The renderer check is what makes the static_cast valid; with another
    // back-end running, callers get null.
    GfxDevice* device = IsGfxDeviceCreated() ? &GetRealGfxDevice() : nullptr;
    return device != nullptr && device->GetRenderer() == kGfxRendererMetal ? static_cast<GfxDeviceMetal*>(device)
                                                                              : nullptr;
}

// ---- creation ------------------------------------------------------------------------------

void InitMetalCaps(DeviceCapabilities& caps)
{
    PrintConsole("Initializing Metal device caps\n");
    caps.shaderCaps = 30;
    caps.maxLights = 8;
    caps.hasAnisoFilter = true;
    caps.maxMRTs = 4;
    caps.maxAnisoLevel = caps.maxTexUnits = caps.maxTexCoords = caps.maxTexImageUnits = 16;
    caps.maxTextureSize = caps.maxCubeMapSize = caps.maxRenderTextureSize = 4096;
    caps.hasMipLevelBias = caps.hasMipMaxLevel = caps.hasBlendMinMax = true;
    caps.npot = caps.npotRT = 2;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.hasRenderToCubemapDepth = caps.hasTwoSidedStencil = caps.hasStencilInDepthTexture = caps.hasStencil = true;
    caps.hasHalfFloatVertex = caps.hasSRGBReadWrite = caps.hasMultiSample = true;
    caps.rendererID = caps.vendorID = 0;
    MTLDevice* device = HostMetalDevice();
    // Without a device the name stays empty and the other values are still filled in.
    caps.rendererString = device != nullptr ? device->name() : std::string();
    caps.vendorString = "Apple";
    caps.driverLibraryString = "Metal";
    caps.driverVersionString = caps.driverLibraryString;
    caps.fixedVersionString = caps.driverVersionString;
    caps.videoMemoryMB = 128.0f;
    // The defaults announce formats 0 to 14; this device makes no Alpha16 and no DXT textures.
    for (int format = kTexFormatAlpha16; format <= kTexFormatDXT5; ++format)
        caps.supportsTextureFormat[format] = false;
    caps.supportsTextureFormat[kTexFormatBGRA32] = true;
    for (int format = kTexFormatPVRTC_RGB2; format <= kTexFormatPVRTC_RGBA4; ++format)
        caps.supportsTextureFormat[format] = true;
    for (int format = kTexFormatEAC_R; format <= kTexFormatETC2_RGBA8; ++format)
        caps.supportsTextureFormat[format] = true;
    caps.hasNativeDepthTexture = caps.hasNativeShadowMap = true;
    // Switches on formats 0 to 6, 8 and 11 to 19. Formats 7, 9, 10 and whatever lies above 19 are
    // set to false explicitly, so no default survives in this table.
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
        caps.supportsRenderTextureFormat[format] = (format <= 6 || format == 8 || (format >= 11 && format <= 19));
    // The flags every back-end sets, with Metal's values.
    caps.hasSelfColorBlendFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSub = true;
    caps.hasViewportClear = false;
    caps.hasScreenSpaceShadows = false;
    caps.forwardThirdTextureFlag = false;
    caps.hasMipmappedRenderTextures = true;
    caps.has3DTextures = true;
}

GfxDevice* CreateGfxDeviceMetal()
{
    int width = 0;
    int height = 0;
    // The host sets up rendering before it is asked for its device, and the resulting size goes to
    // the window callback even if no device turns up.
    HostInitRendering(width, height);
    PrintConsole("Init: screen size %ix%i\n", width, height);
    if (const auto setWindowRect = GetRenderWindowRectFunction())
        setWindowRect(width, height);
    MTLDevice* device = HostMetalDevice();
    if (device == nullptr)
        return nullptr;
    // The capabilities are filled in before the constructor runs, so they are already in place for
    // code it calls. A null return above leaves them untouched.
    InitMetalCaps(GetDeviceCapabilities());
    return new GfxDeviceMetal(device);
}

void RegisterGfxDeviceMetal()
{
    // Registers the factory function; no device is made until that function is called.
    RegisterGfxDeviceCreateFunction(kGfxRendererMetal, CreateGfxDeviceMetal);
    RegisterGpuProgramMetal();
}

GfxDeviceMetal::GfxDeviceMetal(MTLDevice* device)
{
    ResetCommonState();
    MetalDeviceState& state = GetMetalDeviceState();
    MTLBundle* bundle = HostMetalBundle();
    for (int i = 0; i < kMetalClassCount; ++i)
    {
        // A class that can't be found is logged and left null, and the loop carries on, so one run
        // reports every missing name. Construction continues as well.
        state.classes[i] = bundle != nullptr ? bundle->classNamed(kMetalClassNames[i]) : nullptr;
        if (state.classes[i] == nullptr)
            LogError(std::string("Metal device: no class ") + kMetalClassNames[i] + " in the Metal bundle");
    }
    MTLAssign(state.device, device);
    // The state is global and outlives a device object, so encoder, setup and frame counters are
    // put back to their starting values for this device.
    state.encoder = nullptr;
    state.encoderState = kMetalEncoderNeedsPass;
    state.setup = MetalRenderTargetSetup();
    state.currentFrame.store(0);
    state.completedFrame.store(0);
    InitBackBufferRecord(state.backBufferColor, true);
    InitBackBufferRecord(state.backBufferDepth, false);
    // These handles point at the records inside the global state, which stay at one address. Later
    // frames copy new textures into the records, so the handles remain valid without being
    // updated.
    m_BackBufferColorSurface.object = &state.backBufferColor;
    m_BackBufferDepthSurface.object = &state.backBufferDepth;
    Identity(m_World);
    Identity(m_Projection);
    Identity(m_WorldView);
    Identity(m_BuiltinValues.GetMatrix(kBuiltinMatrixView));
    Identity(m_BuiltinValues.GetMatrix(kBuiltinMatrixProjection));
    m_ConstantRing.StartFrame(0);
    m_HostIsOS81OrNewer = HostIsOS81OrNewer();
    InvalidateState();
    ResetFrameStats();
    // GetRealGfxDeviceMetal recognises this device by the renderer value, so it must be set before
    // that function can return the device.
    m_Renderer = kGfxRendererMetal;
    m_UsesOpenGLTextureCoords = false;
    m_UsesHalfTexelOffset = false;
    m_IsThreadable = true;
    m_SpareSetting = -1;
    m_FramebufferDepthFormat = 2;
    m_NormalizationMode = -1;
    m_NormalizationBackface = false;
    m_UserBackface = false;
    m_Wireframe = false;
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Holds four floats of 1.0, 16 bytes in all.
    m_DefaultAttributeBuffer = MetalNewBuffer(ones, sizeof(ones));
    m_FogBuffer = MetalNewBuffer(nullptr, kFogBufferBytes);
    if (m_FogBuffer != nullptr)
        m_FogBuffer->setLabel("FogConstantBuffer");
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    MetalDeviceState& state = GetMetalDeviceState();
    // Programs, buffers, layouts, cached pipeline states and samplers go first and the device
    // reference goes near the end, so the objects made from the device are given up before it.
    ClearFixedFunctionProgramsMetal();
    ReleaseIndexRings();
    m_DynamicVBO.reset();
    for (auto& entry : m_VertexLayouts)
        MTLClear(entry.second.descriptor);
    m_VertexLayouts.clear();
    for (auto& entry : m_ImmediateLayouts)
        MTLClear(entry.second.descriptor);
    m_ImmediateLayouts.clear();
    for (auto& entry : m_PipelineCache)
        MTLClear(entry.second);
    m_PipelineCache.clear();
    for (auto& entry : m_DepthStencilCache)
        MTLClear(entry.second);
    m_DepthStencilCache.clear();
    m_ConstantRing.Clear();
    MTLClear(m_FogBuffer);
    MTLClear(m_DefaultAttributeBuffer);
    for (auto& entry : m_Samplers)
        entry.second->release();
    m_Samplers.clear();
    m_LastSampler = nullptr;
    // Metal requires an encoder to be ended before it is released, and the command buffer it
    // writes to is released a few lines below. The isEnded test avoids ending it twice.
    if (state.encoder != nullptr && !state.encoder->isEnded())
        state.encoder->endEncoding();
    state.encoder = nullptr;
    state.encoderState = kMetalEncoderNeedsPass;
    MTLClear(state.commandBuffer);
    InitBackBufferRecord(state.backBufferColor, true);
    InitBackBufferRecord(state.backBufferDepth, false);
    state.setup = MetalRenderTargetSetup();
    state.currentFrame.store(0);
    state.completedFrame.store(0);
    ReleasePlaceholderTextureMetal();
    ForgetCachedMetalTextureEntries();
    MTLClear(state.device);
    // The class pointers were looked up in the bundle and not retained here, so they are simply
    // forgotten.
    for (const MTLClass*& cls : state.classes)
        cls = nullptr;
}

// ---- render targets and passes -------------------------------------------------------------

void AcquireCommandBufferMetal()
{
    MetalDeviceState& state = GetMetalDeviceState();
    MTLCommandQueue* queue = HostCommandQueue();
    // An existing buffer is kept, so successive passes collect in one command buffer until
    // TakeCommandBufferMetal removes it.
    if (state.commandBuffer != nullptr)
        return;
    if (queue == nullptr)
    {
        LogError("Metal device: the host has no command queue");
        // The buffer stays null in this case, and BeginRenderPassMetal checks for that before it
        // builds a pass.
        return;
    }
    state.commandBuffer = queue->commandBuffer();
}

void EndRenderEncoderMetal()
{
    MetalDeviceState& state = GetMetalDeviceState();
    // Makes repeated calls harmless: after the first one the state is ended, so mipmaps aren't
    // generated again and the setup isn't touched.
    if (state.encoderState != kMetalEncoderEncoding)
        return;
    if (state.encoder != nullptr)
        state.encoder->endEncoding();
    state.encoder = nullptr;
    // Mipmaps are built from what the pass has just drawn. A command buffer takes one open encoder
    // at a time, so the render encoder has to be ended before the blit encoder is made. The flag
    // test requires all bits of kMetalSurfaceAutoMips, not just one of them.
    RenderSurfaceMetal* first = state.setup.colors[0];
    if (first != nullptr && first->texture != nullptr && (first->flags & kMetalSurfaceAutoMips) == kMetalSurfaceAutoMips &&
        state.commandBuffer != nullptr)
        if (MTLBlitCommandEncoder* blit = state.commandBuffer->blitCommandEncoder())
        {
            blit->generateMipmapsForTexture(first->texture);
            blit->endEncoding();
        }
    state.encoderState = kMetalEncoderEnded;
    // With these slots emptied, asking SetRenderTargets for the same non-null colour or depth
    // target again compares as different and so prepares a new pass instead of returning early.
    state.setup.colors[0] = nullptr;
    state.setup.depth = nullptr;
}

void EndEncoderForReadbackMetal()
{
    // Unlike EndRenderEncoderMetal, this leaves encoderState and the target setup as they are. The
    // state can therefore still read as encoding while the encoder is null, which is why the
    // viewport and scissor setters test both.
    MetalDeviceState& state = GetMetalDeviceState();
    if (state.encoder != nullptr)
    {
        state.encoder->endEncoding();
        state.encoder = nullptr;
    }
    RenderSurfaceMetal* first = state.setup.colors[0];
    if (first != nullptr && first->texture != nullptr && (first->flags & kMetalSurfaceAutoMips) == kMetalSurfaceAutoMips &&
        state.commandBuffer != nullptr)
        if (MTLBlitCommandEncoder* blit = state.commandBuffer->blitCommandEncoder())
        {
            blit->generateMipmapsForTexture(first->texture);
            blit->endEncoding();
        }
}

void ApplyRenderTargetsMetal(const MetalRenderTargetSetup& setup)
{
    // Must come before the setup is replaced, because ending the pass reads the old first colour
    // surface to decide on mipmaps.
    EndRenderEncoderMetal();
    MetalDeviceState& state = GetMetalDeviceState();
    state.setup = setup;
    state.encoderState = kMetalEncoderNeedsPass;
    const RenderSurfaceMetal* first = setup.colors[0];
    // The size is that of the chosen mip level: a 1024 wide surface at level 2 gives 1024 >> 2 =
    // 256. Without a first colour surface both rectangles become empty.
    const int width = first != nullptr ? first->width >> setup.mipLevel : 0;
    const int height = first != nullptr ? first->height >> setup.mipLevel : 0;
    const int rect[4] = {0, 0, width, height};
    // New targets reset viewport and scissor to the whole level. No encoder is open at this point,
    // so BeginRenderPassMetal sends them.
    std::memcpy(state.viewport, rect, sizeof(rect));
    std::memcpy(state.scissor, rect, sizeof(rect));
}

namespace
{
MTLLoadAction LoadActionFor(const RenderSurfaceMetal& surface, bool clear)
{
    // A requested clear wins over the surface's own setting. Otherwise 2 means the old contents
    // may be dropped, and other values load them.
    if (clear)
        return MTLLoadActionClear;
    return surface.loadAction == 2 ? MTLLoadActionDontCare : MTLLoadActionLoad;
}

// Clamped to the target: the driver refuses a scissor rectangle reaching outside it.
MTLScissorRect ScissorOf(const int rect[4], uint32_t width, uint32_t height)
{
    const auto clamp = [](int value, uint32_t limit)
    { return value < 0 ? 0u : (static_cast<uint32_t>(value) > limit ? limit : static_cast<uint32_t>(value)); };
    MTLScissorRect scissor;
    scissor.x = clamp(rect[0], width);
    scissor.y = clamp(rect[1], height);
    // Both edges are clamped and then subtracted, so the cut-off part is lost rather than shifted.
    // With a target 100 wide, x = -10 and width 50 give edges 0 and 40, so width 40; x = 90 and
    // width 50 give edges 90 and 100, so width 10.
    scissor.width = clamp(rect[0] + rect[2], width) - scissor.x;
    scissor.height = clamp(rect[1] + rect[3], height) - scissor.y;
    return scissor;
}

MTLViewport ViewportOf(const int rect[4])
{
    MTLViewport viewport;
    viewport.originX = rect[0];
    viewport.originY = rect[1];
    viewport.width = rect[2];
    viewport.height = rect[3];
    viewport.znear = 0.0;
    viewport.zfar = 1.0;
    return viewport;
}
} // namespace

void BeginRenderPassMetal(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    MetalDeviceState& state = GetMetalDeviceState();
    AcquireCommandBufferMetal();
    if (state.commandBuffer == nullptr)
        return;
    // Adopt takes over the new descriptor's reference, so it is released on every way out of this
    // function.
    MTLRef<MTLRenderPassDescriptor> pass = MTLRef<MTLRenderPassDescriptor>::Adopt(
        MTLNewInstance<MTLRenderPassDescriptor>(state.classes[kMetalClassRenderPassDescriptor]));
    if (!pass)
        return;
    MetalRenderTargetSetup& setup = state.setup;
    const uint32_t face = static_cast<uint32_t>(setup.face);
    for (int i = 0; i < setup.count && i < 4; ++i)
    {
        RenderSurfaceMetal* surface = setup.colors[i];
        // An empty slot is skipped without moving the later ones up, so attachment i stays matched
        // to colour output i.
        if (surface == nullptr || surface->texture == nullptr)
            continue;
        pass->setColorTexture(i, surface->texture);
        MTLRenderPassAttachment& attachment = pass->colorAttachments[i];
        attachment.slice = face;
        attachment.level = static_cast<uint32_t>(setup.mipLevel);
        pass->clearColors[i] = MTLClearColor{color[0], color[1], color[2], color[3]};
        attachment.loadAction = LoadActionFor(*surface, (clearFlags & kGfxClearColor) != 0);
        attachment.storeAction = surface->storeAction == 1 ? MTLStoreActionDontCare : MTLStoreActionStore;
        if (surface->samples > 1)
        {
            // A multisampled surface resolves into its resolve texture at the end of the pass, and
            // this replaces the store action chosen above, even a "don't care".
            attachment.storeAction = MTLStoreActionMultisampleResolve;
            pass->setColorResolveTexture(i, surface->resolveTexture);
        }
        // Load and store requests last for one pass. Back at 0, the next pass on this surface
        // loads and stores its contents unless someone asks otherwise again.
        surface->loadAction = 0;
        surface->storeAction = 0;
    }
    if (RenderSurfaceMetal* surface = setup.depth)
    {
        // Multisampled depth and stencil are dropped when the pass ends, as no resolve is set up
        // for them here.
        const MTLStoreAction store =
            surface->storeAction == 1 || surface->samples > 1 ? MTLStoreActionDontCare : MTLStoreActionStore;
        if (surface->texture != nullptr)
        {
            pass->setDepthTexture(surface->texture);
            pass->depthAttachment.slice = face;
            pass->clearDepth = depth;
            pass->depthAttachment.loadAction = LoadActionFor(*surface, (clearFlags & kGfxClearDepth) != 0);
            pass->depthAttachment.storeAction = store;
        }
        // In a depth surface the resolveTexture field carries the stencil texture, so depth and
        // stencil are attached and cleared independently of each other.
        if (surface->resolveTexture != nullptr)
        {
            pass->setStencilTexture(surface->resolveTexture);
            pass->stencilAttachment.slice = face;
            pass->clearStencil = static_cast<uint32_t>(stencil);
            pass->stencilAttachment.loadAction = LoadActionFor(*surface, (clearFlags & kGfxClearStencil) != 0);
            pass->stencilAttachment.storeAction = store;
        }
        surface->loadAction = 0;
        surface->storeAction = 0;
    }
    state.encoder = state.commandBuffer->renderCommandEncoderWithDescriptor(pass.get());
    // On failure encoderState isn't advanced, so the next EnsureRenderPassMetal tries again.
    if (state.encoder == nullptr)
        return;
    state.encoderState = kMetalEncoderEncoding;
    // A new Metal encoder starts with its own default viewport and scissor, so the stored
    // rectangles have to be sent for each pass.
    state.encoder->setViewport(ViewportOf(state.viewport));
    state.encoder->setScissorRect(ScissorOf(state.scissor, state.encoder->targetWidth(), state.encoder->targetHeight()));
}

void EnsureRenderPassMetal()
{
    // No clear flags are passed, so the colour, depth and stencil values given here go unused and
    // existing contents are loaded, unless a surface is marked with load action 2.
    if (GetMetalDeviceState().encoderState != kMetalEncoderEncoding)
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        BeginRenderPassMetal(0, black, 1.0f, 0);
    }
}

void SetViewportMetal(const int rect[4])
{
    MetalDeviceState& state = GetMetalDeviceState();
    std::memcpy(state.viewport, rect, sizeof(state.viewport));
    if (state.encoderState == kMetalEncoderEncoding && state.encoder != nullptr)
        state.encoder->setViewport(ViewportOf(rect));
}

void SetScissorMetal(const int rect[4])
{
    MetalDeviceState& state = GetMetalDeviceState();
    // The rectangle is stored as requested and clamped just for the encoder, so GetScissorRect
    // returns what the caller set.
    std::memcpy(state.scissor, rect, sizeof(state.scissor));
    if (state.encoderState == kMetalEncoderEncoding && state.encoder != nullptr)
        state.encoder->setScissorRect(ScissorOf(rect, state.encoder->targetWidth(), state.encoder->targetHeight()));
}

void GfxDeviceMetal::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    MetalDeviceState& state = GetMetalDeviceState();
    // With no pass begun yet, the clear becomes the new pass's load action and needs no draw. Such
    // a clear covers the whole attachment, regardless of viewport and scissor.
    if (state.encoderState == kMetalEncoderNeedsPass)
    {
        BeginRenderPassMetal(clearFlags, color, depth, stencil);
        return;
    }
    // A pass is open: the clear is drawn into it.
    if (const ClearWithQuadFunction clearWithQuad = GetClearWithQuadFunction())
        clearWithQuad(clearFlags, color);
    else
        LogError("Metal device: a clear inside an open render pass needs the viewport clear's quad, which is not "
                 "installed");
}

void GfxDeviceMetal::SetViewport(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    SetViewportMetal(rect);
}

void GfxDeviceMetal::GetViewport(int out[4]) const
{
    std::memcpy(out, GetMetalDeviceState().viewport, sizeof(int) * 4);
}

void GfxDeviceMetal::SetScissorRect(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    SetScissorMetal(rect);
}

void GfxDeviceMetal::DisableScissor()
{
    const RenderSurfaceMetal* first = GetMetalDeviceState().setup.colors[0];
    // Uses the full surface size without the mip level; ScissorOf cuts it down to the encoder's
    // target size when it is sent.
    const int rect[4] = {0, 0, first != nullptr ? first->width : 0, first != nullptr ? first->height : 0};
    SetScissorMetal(rect);
}

void GfxDeviceMetal::GetScissorRect(int out[4]) const
{
    std::memcpy(out, GetMetalDeviceState().scissor, sizeof(int) * 4);
}

void GfxDeviceMetal::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      int mipLevel, int face)
{
    MetalRenderTargetSetup setup;
    // A count of 0 still gives one slot, which holds null when colors is null, so a depth-only
    // setup can be expressed.
    setup.count = count < 1 ? 1 : (count > 4 ? 4 : count);
    for (int i = 0; i < setup.count; ++i)
        setup.colors[i] = colors != nullptr ? static_cast<RenderSurfaceMetal*>(colors[i].object) : nullptr;
    setup.depth = static_cast<RenderSurfaceMetal*>(depth.object);
    setup.mipLevel = mipLevel;
    setup.face = face < 0 ? 0 : (face > 5 ? 5 : face);
    // Setting the same targets again leaves the open pass running, which avoids an extra store and
    // load of the attachments.
    if (setup == GetMetalDeviceState().setup)
        return;
    ++m_LiveStats.renderTargetChanges;
    // State set on the old encoder doesn't carry over to the next one, so what the device
    // remembers as set has to be forgotten.
    InvalidateState();
    ApplyRenderTargetsMetal(setup);
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderColorSurface(int index)
{
    RenderSurfaceHandle handle;
    if (index >= 0 && index < 4)
        handle.object = GetMetalDeviceState().setup.colors[index];
    return handle;
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderDepthSurface()
{
    RenderSurfaceHandle handle;
    handle.object = GetMetalDeviceState().setup.depth;
    return handle;
}

int GfxDeviceMetal::GetCurrentTargetWidth() const
{
    // The width is that of the surface's top level, even when a smaller mip level is being drawn
    // to.
    const RenderSurfaceMetal* first = GetMetalDeviceState().setup.colors[0];
    return first != nullptr ? first->width : 0;
}

int GfxDeviceMetal::GetCurrentTargetHeight() const
{
    const RenderSurfaceMetal* first = GetMetalDeviceState().setup.colors[0];
    return first != nullptr ? first->height : 0;
}

void* GfxDeviceMetal::GetNativeGfxDevice()
{
    return HostMetalDevice();
}

// ---- frames --------------------------------------------------------------------------------

void GfxDeviceMetal::SetFrameIndex(int frame)
{
    m_FrameIndex = frame;
    // The rings and the dynamic vertex buffer must agree on the frame number, as they work out
    // from it and completedFrame which buffers can be reused.
    m_ConstantRing.StartFrame(frame);
    SetIndexRingFrame(frame);
    if (m_DynamicVBO)
        m_DynamicVBO->SetFrame(frame);
    GetMetalDeviceState().currentFrame.store(frame);
}

void GfxDeviceMetal::BeginFrame()
{
    // BeginFrame may run several times for one frame index, and the host is told just the first
    // time. SetFrameIndex with a new number makes the next call notify it again.
    if (m_StartedFrameIndex != m_FrameIndex)
    {
        HostStartFrameRendering();
        m_StartedFrameIndex = m_FrameIndex;
    }
    m_InsideFrame = true;
    AcquireCommandBufferMetal();
}

void GfxDeviceMetal::EndFrame()
{
    m_InsideFrame = false;
}

void GfxDeviceMetal::PresentFrame()
{
    // The encoder has to be ended before presenting, since Metal doesn't accept a commit while one
    // is still open.
    EndRenderEncoderMetal();
    PresentThroughHostMetal();
    InvalidateState();
}

void StartFrameMetal(const RenderSurfaceMetal& color, const RenderSurfaceMetal& depth, int frameIndex)
{
    AcquireCommandBufferMetal();
    SetBackBufferSurfacesMetal(color, depth);
    MetalDeviceState& state = GetMetalDeviceState();
    // Set after the copy, which would otherwise overwrite it. The value 2 lets the first pass drop
    // the previous back-buffer contents; BeginRenderPassMetal then resets it, so later passes of
    // the frame load what was drawn.
    state.backBufferColor.loadAction = 2;
    state.backBufferDepth.loadAction = 2;
    RenderSurfaceHandle backColor;
    backColor.object = &state.backBufferColor;
    RenderSurfaceHandle backDepth;
    backDepth.object = &state.backBufferDepth;
    // The records keep their address from frame to frame, so the setup counts as changed thanks to
    // EndRenderEncoderMetal having emptied the slots when the last pass ended.
    GetRealGfxDevice().SetRenderTargets(1, &backColor, backDepth, 0, 0);
    if (GfxDeviceMetal* device = GetRealGfxDeviceMetal())
        device->SetFrameIndex(frameIndex);
}

void SetBackBufferSurfacesMetal(const RenderSurfaceMetal& color, const RenderSurfaceMetal& depth)
{
    MetalDeviceState& state = GetMetalDeviceState();
    CopySurfaceRecord(state.backBufferColor, color);
    CopySurfaceRecord(state.backBufferDepth, depth);
}

MTLCommandBuffer* CurrentCommandBufferMetal()
{
    return GetMetalDeviceState().commandBuffer;
}

MTLCommandBuffer* TakeCommandBufferMetal()
{
    MetalDeviceState& state = GetMetalDeviceState();
    MTLCommandBuffer* buffer = state.commandBuffer;
    // The pointer is handed over without a release, so its reference passes to the caller, and the
    // next AcquireCommandBufferMetal makes a new buffer.
    state.commandBuffer = nullptr;
    return buffer;
}

void FrameCompletedMetal(int frameIndex)
{
    // The completion handler's thread touches only this index: the constant ring and the index
    // rings read it when they reuse a buffer.
    GetMetalDeviceState().completedFrame.store(frameIndex);
}
