/*
 * Turns a texture's settings into device surfaces and binds them as the render target. Activation
 * goes from SetActive through EnsureCreated, which calls Create when no surfaces exist, to
 * SetActiveSurfaces, which resolves the previous target, binds the new one and sets viewport and
 * projection. DestroySurfaces is the shared way back to the uncreated state, used by Release and
 * by Create itself. Settings have to be chosen before creation, because most setters refuse
 * afterwards. The enable switch, the viewport hook and the list of awoken textures are shared by
 * the whole process.
 */
#include "Runtime/textures/RenderTexture.h"

#include <algorithm>

#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/RenderSurfaceBase.h"
#include "Runtime/gfxdevice/DeviceResources.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/ColorSpaceConversion.h"

namespace render_texture
{
// Works together with the device capability in IsEnabled; switching it off sends later activations
// to the back buffer.
bool gRenderTexturesEnabled = true;
BackBufferViewportFunction gBackBufferViewport = nullptr;

// Indexed by colour format, with one entry more than the format count, so the memory computation
// may also look up the index equal to that count.
constexpr int kRenderTextureBytesPerPixel[kRenderTextureFormatCount + 1] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8,
                                                                            16, 8, 4, 4, 2, 1, 16, 8, 4, 4};
constexpr int kRenderTextureDimension2D = 2;
constexpr int kRenderTextureDimension3D = 3;
constexpr int kRenderTextureDimensionCube = 4;

// What SetRenderTargetsWithFlags receives for them; no device of this system reads them.
enum RenderTargetDeviceFlags : uint32_t
{
    kRenderTargetDeviceFlag1 = 1,
    kRenderTargetDeviceFlag2 = 2,
    kRenderTargetAlwaysResolve = 8,
};

bool IsPowerOfTwoSize(int value)
{
    // Subtracting 1 flips the lowest set bit and those below it: 256 & 255 is 0, while 300 & 299
    // is 296. The first test keeps out 0, which would otherwise pass.
    return value > 0 && (value & (value - 1)) == 0;
}

bool IsBackBufferOrNull(RenderSurfaceHandle surface)
{
    // Validity is tested first, so the object is read only through a valid handle.
    return !surface.IsValid() || surface.object->backBuffer;
}

int CountMipLevelsOfSize(int width, int height)
{
    // Counts halvings of the longer side down to 1: 256 x 64 takes 8 halvings and so has 9 levels,
    // numbered 0 to 8. A size of 1 x 1 has one level.
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size >>= 1)
        ++levels;
    return levels;
}

void LogCreateFailure(const char* message)
{
    LogError(message);
}

// The device's reset releases every render texture through the reload table: the device sits
// below the textures.
void InstallDeviceRenderTextureRelease()
{
    // The table is read, changed in one entry and written back whole, so the other reload
    // functions stay installed.
    DeviceResourceReloadFunctions functions = GetDeviceResourceReloadFunctions();
    functions.releaseAllRenderTextures = &RenderTexture::ReleaseAll;
    SetDeviceResourceReloadFunctions(functions);
}

void RemoveDeviceRenderTextureRelease()
{
    DeviceResourceReloadFunctions functions = GetDeviceResourceReloadFunctions();
    functions.releaseAllRenderTextures = nullptr;
    SetDeviceResourceReloadFunctions(functions);
}
}

RenderTexture::RenderTexture(MemLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    // Taken like the texture's own id, device or not: a render texture loaded before the
    // device exists samples its depth under an id of its own once it is created.
    m_SecondaryTexID = IsGfxDeviceCreated() ? GetRealGfxDevice().CreateTextureID() : CreateTextureIDWithoutDevice();
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

RenderTexture::~RenderTexture()
{
    // The surfaces go before the secondary id, since the depth surface may have been created under
    // that id. Release also clears the active pointer if it still names this texture.
    Release();
    m_RenderTexturesNode.RemoveFromList();
    if (m_SecondaryTexID != 0 && IsGfxDeviceCreated())
        GetRealGfxDevice().FreeTextureID(m_SecondaryTexID);
}

void RenderTexture::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &render_texture::InstallDeviceRenderTextureRelease, nullptr,
                             &render_texture::RemoveDeviceRenderTextureRelease);
}

List<RenderTexture>& RenderTexture::GetRenderTextures()
{
    // A function-local static is built at the first call, so its use does not depend on the
    // initialization order of other globals.
    static List<RenderTexture> s_RenderTextures;
    return s_RenderTextures;
}

void RenderTexture::ReleaseAll()
{
    // The back buffer is bound first, so that Release does not find its texture active and log an
    // error for it.
    SetActive(nullptr, 0, -1, 0);
    List<RenderTexture>& textures = GetRenderTextures();
    // Release destroys surfaces but leaves the node linked, which keeps the step to the next node
    // valid.
    for (ListNode<RenderTexture>* node = textures.First(); node != nullptr && node != textures.End();
         node = node->GetNext())
        node->GetOwner()->Release();
}

template <class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the serialized fields. Dimension, volume depth, the
    // discard option and the depth surface flag are not among them, so loading does not set them.
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    // Three single-byte bools precede this point; the alignment pads them before the texture
    // settings.
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

IMPLEMENT_OBJECT_SERIALIZE(RenderTexture)

bool RenderTexture::IsEnabled()
{
    return render_texture::gRenderTexturesEnabled && GetDeviceCapabilities().hasRenderToTexture;
}

void RenderTexture::SetEnabled(bool enabled)
{
    render_texture::gRenderTexturesEnabled = enabled;
}

RenderTexture* RenderTexture::GetActive()
{
    // Null therefore has two meanings for callers: no device yet, or the back buffer as target.
    if (!IsGfxDeviceCreated())
        return nullptr;
    return static_cast<RenderTexture*>(GetGfxDevice().GetActiveRenderTexture());
}

void RenderTexture::UpdateTexelSize()
{
    SetUVScale(1.0f, 1.0f);
    // A zero side would divide by zero, so the previous texel size stays until both sides are
    // nonzero.
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
}

int64_t RenderTexture::GetRuntimeMemorySize() const
{
    return GetRenderTextureMemorySize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat, m_DepthFormat, m_Dimension,
                                      m_MipMap) *
           m_AntiAliasing;
}

bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    // Old surfaces go before the checks, so a texture that fails one of them ends up without
    // surfaces, even if it had some before the call.
    DestroySurfaces();
    GfxDevice& device = GetGfxDevice();
    const DeviceCapabilities& caps = GetDeviceCapabilities();

    if (m_Width < 1 || m_Height < 1)
    {
        render_texture::LogCreateFailure("RenderTexture.Create failed: width & height must be larger than 0");
        return false;
    }
    const bool cube = m_Dimension == render_texture::kRenderTextureDimensionCube;
    const bool volume = m_Dimension == render_texture::kRenderTextureDimension3D;
    if (cube && (!render_texture::IsPowerOfTwoSize(m_Width) || !render_texture::IsPowerOfTwoSize(m_Height) ||
                 m_Width != m_Height))
    {
        render_texture::LogCreateFailure(
            "RenderTexture.Create failed: cube maps must be power of two and width must match height");
        return false;
    }
    // Halves both sides until the device accepts the size, with 4 as the floor: if the limit is
    // 4096, 8192 x 2048 becomes 4096 x 1024, and 8192 x 2 becomes 4096 x 4. The reduced size
    // replaces the stored one, so later queries report it.
    while (!device.IsRenderTargetSizeSupported(m_Width, m_Height))
    {
        // Sizes that are not powers of two are refused instead of halved.
        if (!render_texture::IsPowerOfTwoSize(m_Width) || !render_texture::IsPowerOfTwoSize(m_Height))
        {
            render_texture::LogCreateFailure("RenderTexture.Create failed: requested size is too large.");
            return false;
        }
        // The halving never goes below 4, so with a smaller device limit the loop might not end.
        if (caps.maxRenderTextureSize < 4)
        {
            render_texture::LogCreateFailure("RenderTexture.Create failed: maxRenderTextureSize is too small");
            return false;
        }
        m_Width = std::max(4, m_Width / 2);
        m_Height = std::max(4, m_Height / 2);
    }
    // The range tests stand before the table lookup, because the format may come from loaded data
    // and is used as an index.
    if (m_ColorFormat < 0 || m_ColorFormat >= kRenderTextureFormatCount ||
        !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        render_texture::LogCreateFailure("RenderTexture.Create failed: format unsupported.");
        return false;
    }
    // Computed after the loop above, because the size may have changed there.
    const bool powerOfTwo = render_texture::IsPowerOfTwoSize(m_Width) && render_texture::IsPowerOfTwoSize(m_Height);
    if (!powerOfTwo && caps.npotRT == 0)
    {
        render_texture::LogCreateFailure("RenderTexture.Create failed: non-power-of-two sizes not supported.");
        return false;
    }
    if (cube && (!caps.hasRenderToCubemap || IsDepthRTFormat(m_ColorFormat)))
    {
        render_texture::LogCreateFailure("RenderTexture.Create failed: cubemap not supported.");
        return false;
    }
    if (volume && (!caps.has3DTextures || !caps.hasRenderTo3D))
    {
        render_texture::LogCreateFailure("RenderTexture.Create failed: volume texture not supported.");
        return false;
    }

    // For these formats the depth surface holds the data that is sampled, and the colour surface
    // below is made without storage.
    const bool depthTexture = (m_ColorFormat == kRTFormatShadowMap && caps.hasNativeShadowMap) ||
                              (m_ColorFormat == kRTFormatDepth && caps.hasNativeDepthTexture);
    // Without a depth format such a texture would have no storage at all. The setting itself is
    // changed, so it stays at 16 bits for later creations.
    if (depthTexture && m_DepthFormat == kDepthFormatNone)
    {
        LogWarning("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. Changing "
                   "to a 16 bit depth buffer.",
                   GetInstanceID());
        m_DepthFormat = kDepthFormat16;
    }
    // Multisampling is for 2D targets on capable devices; a cube map asking for 4 samples is made
    // with 1.
    const int samples =
        (m_Dimension == render_texture::kRenderTextureDimension2D && caps.hasMultisampledRenderToTexture)
            ? std::clamp(m_AntiAliasing, 1, 8)
            : 1;
    // An unsupported mip request does not fail the creation: a 300 x 200 or a 4-sample texture is
    // simply made without mip maps.
    const bool mipMap = m_MipMap && caps.hasMipmappedRenderTextures && (!cube || !caps.noMipmappedCubeRenderTextures) &&
                        !volume && powerOfTwo && samples < 2;
    // Multisampled surfaces resolve into a surface of their own unless the device's
    // render-to-texture extension resolves by itself.
    const bool resolvesItself = caps.hasMultisampledRenderToTextureExt;

    // An id of 0 makes a surface without a texture id. The texture's own id goes to the surface
    // that will be read: depth for a single-sampled depth texture, the resolve surface when a
    // separate resolve is needed, otherwise the colour surface.
    TextureID colorID = 0;
    TextureID resolveID = 0;
    TextureID depthID = 0;
    m_SecondaryTexIDUsed = false;
    if (depthTexture)
    {
        depthID = samples < 2 ? m_TexID : 0;
    }
    else
    {
        if (samples > 1 && !resolvesItself)
            resolveID = m_TexID;
        else
            colorID = m_TexID;
        // A single-sampled 2D colour target can have its depth buffer read as well. The main id is
        // already taken by colour, so depth gets the secondary one, and the flag tells
        // ApplySettings to set a sampler for it too.
        if (m_Dimension == render_texture::kRenderTextureDimension2D && samples < 2 &&
            m_DepthFormat != kDepthFormatNone && caps.hasNativeDepthTexture)
        {
            depthID = m_SecondaryTexID;
            m_SecondaryTexIDUsed = true;
        }
    }

    uint32_t colorFlags = 0;
    if (mipMap)
        colorFlags |= kSurfaceMipMaps;
    if (m_GenerateMips)
        colorFlags |= kSurfaceAutoGenerateMips;
    if (m_SRGB)
        colorFlags |= kSurfaceSRGB;
    // The colour surface is still created, because the check below and the binding expect a colour
    // handle beside the depth handle.
    if (depthTexture)
        colorFlags |= kSurfaceNoStorage;
    m_ColorHandle =
        device.CreateRenderColorSurface(colorID, m_Width, m_Height, samples, m_Dimension, m_ColorFormat, colorFlags);
    // The resolve surface has the same size and format but a single sample;
    // ResolveAntiAliasedSurface later copies the multisampled colour into it.
    if (samples >= 2 && !resolvesItself)
        m_ResolvedColorHandle =
            device.CreateRenderColorSurface(resolveID, m_Width, m_Height, 1, m_Dimension, m_ColorFormat, colorFlags);

    uint32_t depthFlags = 0;
    if (m_ColorFormat == kRTFormatShadowMap)
        depthFlags |= kSurfaceDepthCompare;
    if (m_DepthSurfaceFlag)
        depthFlags |= kSurfaceDepthOption;
    // Without a depth format a depth surface is made all the same, just without storage, so a
    // valid handle exists for binding.
    if (depthID == 0 && m_DepthFormat == kDepthFormatNone)
        depthFlags |= kSurfaceNoStorage;
    m_DepthHandle =
        device.CreateRenderDepthSurface(depthID, m_Width, m_Height, samples, m_Dimension, m_DepthFormat, depthFlags);

    // One of the two may have succeeded, so the cleanup runs for both. The registered size is
    // still 0 here, and the statistics are not reduced by memory that was never added.
    if (!m_ColorHandle.IsValid() || !m_DepthHandle.IsValid())
    {
        render_texture::LogCreateFailure("RenderTexture.Create failed");
        DestroySurfaces();
        return false;
    }
    // The amount is remembered, not recomputed on destruction, because settings such as the volume
    // depth can change while the surfaces exist. Adding and subtracting the same number keeps the
    // total balanced.
    m_RegisteredMemorySize = GetRuntimeMemorySize();
    device.GetLiveFrameStats().renderTextureBytes += static_cast<uint64_t>(m_RegisteredMemorySize);
    if (m_DiscardOnReuse)
    {
        device.SetSurfaceFlags(m_ColorHandle, kSurfaceDiscardOnReuse, ~kSurfaceReuseMask);
        device.SetSurfaceFlags(m_DepthHandle, kSurfaceDiscardOnReuse, ~kSurfaceReuseMask);
    }
    SetColorSpaceNoApply(m_SRGB ? 1 : 0);
    ApplySettings();
    // Needed again here because the size may have been halved above.
    UpdateTexelSize();
    return true;
}

void RenderTexture::Release()
{
    // The active pointer is cleared before the surfaces go, so the device does not keep naming a
    // texture without surfaces. The error is only a report; the release continues.
    if (IsGfxDeviceCreated() && GetActive() == this)
    {
        LogError("Releasing render texture that is set to be RenderTexture.active!");
        GetGfxDevice().SetActiveRenderTexture(nullptr);
    }
    DestroySurfaces();
}

void RenderTexture::DestroySurfaces()
{
    // Makes a repeated call harmless: a second one finds no surfaces and subtracts nothing from
    // the statistics.
    if (!IsCreated() || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    device.GetLiveFrameStats().renderTextureBytes -= static_cast<uint64_t>(m_RegisteredMemorySize);
    m_RegisteredMemorySize = 0;
    // Handles are reset after destruction because IsCreated judges by them. The resolve handle is
    // often invalid, hence the test for each.
    for (RenderSurfaceHandle* surface : {&m_ColorHandle, &m_ResolvedColorHandle, &m_DepthHandle})
    {
        if (surface->IsValid())
            device.DestroyRenderSurface(*surface);
        *surface = RenderSurfaceHandle();
    }
}

void RenderTexture::ResolveAntiAliasedSurface()
{
    // Does nothing for textures without a separate resolve surface, such as single-sampled ones or
    // those on devices that resolve by themselves.
    if (m_ResolvedColorHandle.IsValid())
        GetGfxDevice().ResolveColorSurface(m_ColorHandle, m_ResolvedColorHandle);
}

RenderTexture* RenderTexture::EnsureCreated(RenderTexture* texture)
{
    if (!IsEnabled() || texture == nullptr)
        return nullptr;
    if (texture->IsCreated())
        return texture;
    texture->Create();
    // Success is read from the handles after the attempt, so a failed creation gives null.
    return texture->IsCreated() ? texture : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int face, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    // Null, disabled rendering and a failed creation all come out as null here and lead to the
    // back buffer.
    texture = EnsureCreated(texture);
    RenderSurfaceHandle color;
    RenderSurfaceHandle depth;
    if (texture != nullptr)
    {
        color = texture->m_ColorHandle;
        depth = texture->m_DepthHandle;
        // Without mip maps level 0 is the only one, whatever the caller asked for.
        if (!texture->HasMipMap())
            mipLevel = 0;
    }
    else
    {
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        mipLevel = 0;
    }
    return SetActiveSurfaces(1, &color, depth, texture, mipLevel, face, flags);
}

// Returns false when the same render texture surfaces were already bound, and true otherwise.
// Activating the back buffer returns true even when it was bound before, so its viewport is set
// again.
bool RenderTexture::SetActiveSurfaces(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      RenderTexture* texture, int mipLevel, int face, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle colorSurfaces[4] = {};
    // There are four colour slots. A count of 0 is raised to 1, so colors must point to at least
    // one handle; a count of 6 binds the first 4.
    count = std::clamp(count, 1, 4);
    for (int i = 0; i < count; ++i)
        colorSurfaces[i] = colors[i];
    // Also covers direct callers that did not pass through EnsureCreated: the first slot becomes
    // the back buffer and the others are emptied.
    if (!IsEnabled())
    {
        colorSurfaces[0] = device.GetBackBufferColorSurface();
        for (int i = 1; i < count; ++i)
            colorSurfaces[i] = RenderSurfaceHandle();
        depth = device.GetBackBufferDepthSurface();
        texture = nullptr;
    }

    const RenderSurfaceHandle first = colorSurfaces[0];
    const bool renderTextureSurface = !render_texture::IsBackBufferOrNull(first);
    // The size 1 x 1 for the back buffer gives one mip level, which forces the clamp below to 0.
    // For a 256 x 64 surface a requested level 12 becomes 8.
    const int width = renderTextureSurface ? first.object->width : 1;
    const int height = renderTextureSurface ? first.object->height : 1;
    mipLevel = mipLevel < 0 ? 0 : std::min(mipLevel, render_texture::CountMipLevelsOfSize(width, height) - 1);

    const RenderSurfaceHandle activeColor = device.GetActiveRenderColorSurface(0);
    const RenderSurfaceHandle activeDepth = device.GetActiveRenderDepthSurface();
    // Has to happen before the active texture is replaced below, since GetActive still names the
    // previous one here. Skipping it would leave the resolved surface without the latest drawing.
    if (!(activeColor == first) || (flags & kActivationAlwaysResolve) != 0)
    {
        RenderTexture* previous = GetActive();
        if (previous != nullptr && previous->m_AntiAliasing >= 2)
            previous->ResolveAntiAliasedSurface();
    }

    // The two sets of flags use different bits, so they are translated one by one: activation
    // flags 4 and 8 together become 3, and activation flag 2 becomes 8.
    uint32_t deviceFlags = 0;
    if ((flags & kActivationAlwaysResolve) != 0)
        deviceFlags |= render_texture::kRenderTargetAlwaysResolve;
    if ((flags & kActivationDeviceFlag1) != 0)
        deviceFlags |= render_texture::kRenderTargetDeviceFlag1;
    if ((flags & kActivationDeviceFlag2) != 0)
        deviceFlags |= render_texture::kRenderTargetDeviceFlag2;
    // Called before the comparison below, so a different mip level or face of the same surface
    // still reaches the device.
    device.SetRenderTargetsWithFlags(count, colorSurfaces, depth, mipLevel, face, deviceFlags);

    // Active texture, viewport and projection setting stay as they are when colour and depth are
    // unchanged.
    if (activeColor == first && activeDepth == depth && renderTextureSurface)
        return false;

    device.SetActiveRenderTexture(texture);
    if ((flags & kActivationKeepViewport) == 0)
    {
        // The viewport covers the chosen mip level: level 3 of a 256 x 64 surface gives 32 x 8.
        if (renderTextureSurface)
            device.SetViewport(0, 0, width >> mipLevel, height >> mipLevel);
        else if (render_texture::gBackBufferViewport != nullptr)
        {
            const RectInt viewport = render_texture::gBackBufferViewport();
            device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        }
    }
    // Switched on for render textures and off for the back buffer, so it has to follow each change
    // between the two.
    device.SetInvertProjectionMatrix(renderTextureSurface);
    return true;
}

void RenderTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Texture::AwakeFromLoad(mode);
    // Loaded values are not checked by the setters, so they are brought into range here before
    // anything divides by the size or multiplies by the samples.
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    const bool depthFormat = IsDepthRTFormat(m_ColorFormat);
    if (depthFormat)
        m_MipMap = false;
    if (m_Dimension == render_texture::kRenderTextureDimensionCube)
        m_Height = m_Width;
    const bool powerOfTwo = render_texture::IsPowerOfTwoSize(m_Width) && render_texture::IsPowerOfTwoSize(m_Height);
    // Repeat wrapping is kept only for power-of-two sizes, and depth formats are clamped at any
    // size.
    if ((!powerOfTwo && m_TextureSettings.m_WrapMode == kTexWrapRepeat) || depthFormat)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // Without linear filtering of half floats on the device, these formats fall back to point
    // filtering.
    if (IsPointFilterOnlyRTFormat(m_ColorFormat) && !GetDeviceCapabilities().hasHalfFloatLinear)
        m_TextureSettings.m_FilterMode = kTexFilterPoint;
    // ReleaseAll walks this list, so a texture that was never awoken is not reached by a device
    // reset.
    GetRenderTextures().PushFront(m_RenderTexturesNode);
    UpdateTexelSize();
}

void RenderTexture::ApplySettings()
{
    // The stored setting itself is cleared, so the anisotropy does not come back when the depth
    // buffer is no longer sampled.
    if (IsDepthRTFormat(m_ColorFormat) || m_SecondaryTexIDUsed)
        m_TextureSettings.m_Aniso = 0;
    if (IsGfxDeviceCreated())
    {
        const int colorSpace = GetDeviceColorSpace();
        m_TextureSettings.Apply(GetTextureID(), GetDimension(), HasMipMap(), colorSpace);
        if (m_SecondaryTexIDUsed)
            m_TextureSettings.Apply(m_SecondaryTexID, GetDimension(), HasMipMap(), colorSpace);
    }
    // Sent even without a device, because the settings may have changed although no sampler was
    // set.
    NotifyMipBiasChanged();
}

namespace render_texture
{
// Every setter below refuses once the surfaces exist: they were made from the old value.
bool RefuseWhenCreated(const RenderTexture& texture, const char* message)
{
    if (!texture.IsCreated())
        return false;
    LogError(message);
    return true;
}
}

void RenderTexture::SetWidth(int width)
{
    if (render_texture::RefuseWhenCreated(*this, "Resizing of render texture that is loaded not supported!"))
        return;
    // The value is stored unchecked; Create refuses a size below 1, and AwakeFromLoad raises it to
    // 1.
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (render_texture::RefuseWhenCreated(*this, "Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetDepthFormat(int format)
{
    if (render_texture::RefuseWhenCreated(*this, "Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = format;
}

void RenderTexture::SetColorFormat(int format)
{
    if (render_texture::RefuseWhenCreated(*this, "Changing format of render texture that is loaded not supported!"))
        return;
    // The default is replaced by the device's actual format at once. Without a device the
    // placeholder value itself is stored.
    if (format == kRTFormatDefault && IsGfxDeviceCreated())
        format = GetGfxDevice().GetDefaultRTFormat();
    m_ColorFormat = format;
    if (IsDepthRTFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDimension(int dimension)
{
    // Setting the current value again is accepted silently, even on a created texture.
    if (dimension == m_Dimension)
        return;
    if (render_texture::RefuseWhenCreated(*this, "Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // The request is reduced to what the device supports before it is compared, so asking for mip
    // maps on a volume counts as false and logs nothing if they are already off. The result
    // depends on the current dimension, which should be set first.
    mipMap = mipMap && caps.hasMipmappedRenderTextures &&
             (m_Dimension != render_texture::kRenderTextureDimensionCube || !caps.noMipmappedCubeRenderTextures) &&
             m_Dimension != render_texture::kRenderTextureDimension3D;
    if (mipMap == m_MipMap)
        return;
    if (render_texture::RefuseWhenCreated(*this, "Setting mipmap mode of render texture that is loaded not supported!"))
        return;
    m_MipMap = mipMap;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        LogError("Invalid antiAliasing value (must be 1, 2, 4 or 8)");
        return;
    }
    // Comes before the created check, so repeating the current sample count on a created texture
    // is no error.
    if (samples == m_AntiAliasing)
        return;
    if (IsCreated())
    {
        LogError("Setting anti-aliasing of already created render texture is not supported!");
        return;
    }
    m_AntiAliasing = samples;
}

void RenderTexture::SetSRGBReadWrite(bool srgb)
{
    if (IsCreated())
    {
        LogError("Changing srgb mode of render texture that is loaded not supported!");
        return;
    }
    const int hdrFormat = IsGfxDeviceCreated() ? GetGfxDevice().GetDefaultHDRRTFormat() : -1;
    // Uses the colour format of this moment, so the format has to be set before this call. Without
    // a device the HDR format is -1 and excludes no regular format.
    m_SRGB = srgb && GetActiveColorSpace() == kLinearColorSpace && m_ColorFormat != hdrFormat;
}

void RenderTexture::DiscardContents()
{
    // An uncreated texture has nothing to discard, and the guard avoids needless device calls.
    if (IsCreated())
        DiscardSurfaceContents(this, true, true);
}

void RenderTexture::DiscardSurfaceContents(RenderTexture* texture, bool color, bool depth)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle colorSurface =
        texture != nullptr ? texture->m_ColorHandle : device.GetBackBufferColorSurface();
    // The back buffer has no separate resolve handle here, so an empty one is used and skipped
    // below.
    RenderSurfaceHandle resolvedSurface = texture != nullptr ? texture->m_ResolvedColorHandle : RenderSurfaceHandle();
    RenderSurfaceHandle depthSurface = texture != nullptr ? texture->m_DepthHandle : device.GetBackBufferDepthSurface();
    if (color)
    {
        if (colorSurface.IsValid())
            device.DiscardContents(colorSurface);
        if (resolvedSurface.IsValid())
            device.DiscardContents(resolvedSurface);
    }
    if (depth && depthSurface.IsValid())
        device.DiscardContents(depthSurface);
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (!IsCreated())
        Create();
    // Multisampled textures receive the pixels in the resolved surface, the single-sampled one.
    const RenderSurfaceHandle target = m_AntiAliasing > 1 ? m_ResolvedColorHandle : m_ColorHandle;
    if (!target.IsValid())
        return;
    // The part left of the edge is cut off: x = -10 with width 100 becomes x = 0 with width 90.
    // The same follows for y and height.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GfxDevice& device = GetGfxDevice();
    device.GrabIntoRenderTexture(target, m_DepthHandle, x, y, width, height);
    ++device.GetLiveFrameStats().renderTargetChanges;
}

void RenderTexture::SetSRGBWrite(RenderTexture* texture)
{
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    GetGfxDevice().SetSRGBWrite(linear && (texture == nullptr || texture->m_SRGB));
}

int64_t GetRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                   int dimension, bool mipMap)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    int colorBytesPerPixel = (colorFormat >= 0 && colorFormat <= kRenderTextureFormatCount)
                                 ? render_texture::kRenderTextureBytesPerPixel[colorFormat]
                                 : 0;
    // Matches Create, which gives the colour surface of such a texture no storage; its depth bytes
    // are still counted below.
    if ((colorFormat == kRTFormatDepth && caps.hasNativeDepthTexture) ||
        (colorFormat == kRTFormatShadowMap && caps.hasNativeShadowMap))
        colorBytesPerPixel = 0;
    // 64-bit: a 4096 cube of 16-byte pixels with mips is already 2^31 bytes.
    const int64_t pixels = static_cast<int64_t>(width) * height;
    int64_t colorBytes = colorBytesPerPixel * pixels;
    if (dimension == render_texture::kRenderTextureDimensionCube)
        colorBytes *= 6;
    else if (dimension == render_texture::kRenderTextureDimension3D)
        colorBytes *= volumeDepth;
    // Each level has a quarter of the pixels of the one before, and 1/4 + 1/16 + ... approaches
    // 1/3: 262144 bytes gain 87381, rounded down.
    if (caps.hasMipmappedRenderTextures && mipMap)
        colorBytes += colorBytes / 3;
    const int depthBytesPerPixel = depthFormat == kDepthFormat16 ? 2 : depthFormat == kDepthFormat24 ? 4 : 0;
    // Depth is counted once, without cube faces, slices or mip levels. A 256 x 256 texture with
    // 4-byte colour and 24-bit depth takes 262144 + 262144 = 524288 bytes.
    return colorBytes + depthBytesPerPixel * pixels;
}

void SetBackBufferViewportFunction(BackBufferViewportFunction function)
{
    // The pointer is called at each back buffer activation that does not keep the viewport, so the
    // function must stay callable until it is replaced or set to null.
    render_texture::gBackBufferViewport = function;
}

BackBufferViewportFunction GetBackBufferViewportFunction()
{
    return render_texture::gBackBufferViewport;
}
