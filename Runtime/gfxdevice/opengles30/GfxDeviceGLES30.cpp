/*
 * Implements the OpenGL ES 3.0 device on top of the OpenGL ES 2.0 one, with both working on the
 * single record m_State30. Render targets are looked up in a framebuffer cache by their surfaces,
 * and activeFramebuffer remembers the one bound through the device; null makes the next request
 * bind again. Resolves, screenshots and grabs rebind framebuffers for a moment and then restore
 * the recorded one without changing the record. Matrices for uniform blocks are collected in
 * uniformBuffers and uploaded just before a draw. After a lost context, ResetDynamicResources
 * drops dead names first and rebuilds resources afterwards.
 */
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/DeviceResources.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GLESHost.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfxdevice/opengles/TextureUploadGLES30.h"
#include "Runtime/gfxdevice/opengles20/FixedFunctionProgramGLES.h"
#include "Runtime/gfxdevice/opengles20/RenderSurfaceGLES20.h"
#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Runtime/gfxdevice/opengles30/GLES30Capabilities.h"
#include "Runtime/gfxdevice/opengles30/RenderSurfaceGLES30.h"
#include "Runtime/gfxdevice/opengles30/TransformFeedbackSkinningGLES30.h"
#include "Runtime/gfxdevice/opengles30/VBOGLES30.h"
#include "Runtime/gfxdevice/opengles30/VertexAttribsGLES30.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace gfx_device_gles30
{
// Passed as the mip bias when the device binds a texture for its own work; SetTexture of this
// class does not read that argument.
const float kTextureBindMipBiasGLES30 = INFINITY;
// Bits of the flags argument of the two surface creators: 0x40 asks for a dummy surface, 4 selects
// the sRGB colour format, and 8 selects a shadow depth format with depth comparison.
constexpr uint32_t kSurfaceFlagPlaceholder = 0x40;
constexpr uint32_t kSurfaceFlagSRGB = 4;
constexpr uint32_t kSurfaceFlagDepthCompare = 8;

// Has the shape SetGLExtensionStringFunction expects; the cast is needed because glGetString
// returns unsigned characters.
const char* FetchGLES30Extensions()
{
    return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
}

// Answers 0 for a dimension without a target here. SetTexture then skips the bind, and
// SetTextureParams stops before setting parameters.
GLenum TextureTargetGLES30(int dimension)
{
    switch (dimension)
    {
    case 2: return GL_TEXTURE_2D;
    case 3: return GL_TEXTURE_3D;
    case 4: return GL_TEXTURE_CUBE_MAP;
    default: return 0;
    }
}

// The accepted formats are normalized fixed-point ones, which glReadPixels can deliver as RGBA
// bytes. Float and integer formats fall to the default, since they need another read type.
bool IsScreenshotFormatGLES30(GLenum format)
{
    switch (format)
    {
    case GL_RGB8:
    case GL_RGBA4:
    case GL_RGB5_A1:
    case GL_RGBA8:
    case GL_RGB10_A2:
    case GL_R8:
    case GL_RG8:
    case GL_SRGB8:
    case GL_SRGB8_ALPHA8:
    case GL_RGB565: return true;
    default: return false;
    }
}

// Both queries describe the framebuffer bound for drawing at the moment of the call, so callers
// ask only when no framebuffer object is recorded as active.
bool IsDefaultFramebufferMultisampled()
{
    GLint sampleBuffers = 0;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    return sampleBuffers > 0 || samples > 1;
}

// glDrawBuffers wants an array; the address of the by-value parameter serves as an array of one.
void SetDrawBuffer(GLenum buffer)
{
    glDrawBuffers(1, &buffer);
}

// The cast is unchecked, so this may be used only while the real device is an OpenGL ES 3.0 one.
GfxDeviceGLES30& RealDeviceGLES30()
{
    return static_cast<GfxDeviceGLES30&>(GetRealGfxDevice());
}
} // namespace gfx_device_gles30

using namespace gfx_device_gles30;

// State objects are made by the OpenGL ES 2.0 code, compare function 0 included: 0 stands
// for a test that is off, so a stencil face whose function is 0 keeps passing (GL_ALWAYS)
// instead of dropping every fragment as GL_NEVER would.

GfxDevice* CreateGfxDeviceGLES30()
{
    // The order matters: capability detection needs a current context and a way to fetch the
    // extension string, and the device constructor comes after the capabilities are filled.
    InitGLESContextFromHost(2);
    SetGLExtensionStringFunction(FetchGLES30Extensions);
    InitGfxCapsGLES30(GetDeviceCapabilities());
    return new GfxDeviceGLES30();
}

// Only stores function pointers; no context or device is made until the creation function is
// called.
void RegisterGfxDeviceGLES30()
{
    RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES30, CreateGfxDeviceGLES30);
    RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
}

void SetVertexColorPresentGLES30(bool present)
{
    RealDeviceGLES30().GetState30().vertexColorPresent = present ? 1 : 0;
}

// Skips the GL call when the program is already current. This relies on currentGLProgram matching
// GL, so code that calls glUseProgram directly must update the record too.
void UseProgramGLES30(GLuint program)
{
    DeviceStateGLES30& state = RealDeviceGLES30().GetState30();
    if (state.currentGLProgram == program)
        return;
    glUseProgram(program);
    state.currentGLProgram = program;
}

// The base class receives this device's record by reference, so inherited OpenGL ES 2.0 code and
// the overrides here see the same cached state.
GfxDeviceGLES30::GfxDeviceGLES30() : GfxDeviceGLES20(m_State30)
{
    // The record is made current before the resets below, so shared code that looks it up finds
    // the one of this device.
    SetCurrentDeviceStateGLES20(&m_State30);
    PrintConsole("Creating OpenGL ES 3.0 graphics device\n");
    ResetCommonState();
    InvalidateState();
    m_Renderer = kGfxRendererOpenGLES30;
    m_IsThreadable = true;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    m_State30.currentBlendState = nullptr;
    m_State30.currentStencilState = nullptr;
    // The host replaces what they stand for with its own surfaces (SetDefaultFramebufferGLES30).
    SetBackBufferColorSurface({CreateColorPlaceholderGLES30()});
    SetBackBufferDepthSurface({CreateDepthPlaceholderGLES30()});
}

// Caches and helper objects go first and the placeholder surfaces last.
GfxDeviceGLES30::~GfxDeviceGLES30()
{
    ReleaseTFSkinningPrograms();
    ClearFixedFunctionCachesGLES30();
    m_State30.uniformBuffers.Clear();
    delete m_DynamicVBO30;
    m_DynamicVBO30 = nullptr;
    // Framebuffer keys hold raw surface pointers, so the cache is deleted before the placeholder
    // surfaces those keys may name.
    delete m_State30.framebufferCache;
    m_State30.framebufferCache = nullptr;
    ResetImmediateModeGLES30(m_State30.immediate30);
    // Deleted directly, because DestroyRenderSurface refuses the two back-buffer surfaces.
    delete RenderSurfaceGLES30::FromHandle(m_BackBufferColorSurface);
    delete RenderSurfaceGLES30::FromHandle(m_BackBufferDepthSurface);
    m_BackBufferColorSurface.object = m_BackBufferDepthSurface.object = nullptr;
    // A later device may run on another context.
    InvalidateVertexBindingsGLES30();
}

// Makes the record forget what it assumed about GL. With activeFramebuffer null, the equality test
// in SetRenderTargets cannot match, so the next target is really bound.
void GfxDeviceGLES30::InvalidateState()
{
    ResetSharedStateGLES();
    ResetVertexAttribsGLES30();
    ResetImmediateModeGLES30(m_State30.immediate30);
    m_State30.activeFramebuffer = nullptr;
}

// Made on first request and owned by the device, whose destructor deletes it. Code that only wants
// to clean up tests the pointer instead, so that it does not create a cache for nothing.
FramebufferCacheGLES30& GfxDeviceGLES30::GetFramebufferCache()
{
    if (m_State30.framebufferCache == nullptr)
        m_State30.framebufferCache = new FramebufferCacheGLES30();
    return *m_State30.framebufferCache;
}

// Only the record changes here; no GL binding is made until a target is requested.
void GfxDeviceGLES30::SetBackBufferFramebuffer(FramebufferGLES30* framebuffer)
{
    m_State30.defaultFramebuffer = framebuffer;
    // The next target request binds the new back buffer.
    m_State30.activeFramebuffer = nullptr;
}

// Never returns the stale choice of an earlier back buffer: ForgetSurface and
// ResetDynamicResources clear the pointer, and the next call builds the entry again.
FramebufferGLES30* GfxDeviceGLES30::DefaultFramebuffer()
{
    if (m_State30.defaultFramebuffer == nullptr)
    {
        // Until the host hands its surfaces over, the placeholders stand for the context's
        // own framebuffer 0.
        FramebufferKeyGLES30 key;
        key.count = 1;
        key.colors[0] = RenderSurfaceGLES30::FromHandle(m_BackBufferColorSurface);
        key.depth = RenderSurfaceGLES30::FromHandle(m_BackBufferDepthSurface);
        // The explicit 0 is the GL name for this entry, in contrast to the one-argument calls
        // elsewhere, which leave the name to the cache.
        m_State30.defaultFramebuffer = GetFramebufferCache().FindOrCreateFramebuffer(key, 0);
    }
    return m_State30.defaultFramebuffer;
}

// The placeholder objects stay the same, so handles compared with them keep matching; only their
// width and height follow the host's surfaces. A null argument leaves that placeholder's size
// alone.
void GfxDeviceGLES30::UpdatePlaceholderSizes(const RenderSurfaceBase* color, const RenderSurfaceBase* depth)
{
    if (color != nullptr && m_BackBufferColorSurface.object != nullptr)
    {
        m_BackBufferColorSurface.object->width = color->width;
        m_BackBufferColorSurface.object->height = color->height;
    }
    if (depth != nullptr && m_BackBufferDepthSurface.object != nullptr)
    {
        m_BackBufferDepthSurface.object->width = depth->width;
        m_BackBufferDepthSurface.object->height = depth->height;
    }
}

// The GL binding and the record change together here. Passes that merely restore a binding call
// BindFramebufferGLES30 directly, as the record still names the right framebuffer.
void GfxDeviceGLES30::BindFramebuffer(FramebufferGLES30* framebuffer)
{
    BindFramebufferGLES30(*framebuffer);
    m_State30.activeFramebuffer = framebuffer;
}

// Removes each reference to a surface that is about to be deleted. The default framebuffer is
// checked first, so that the rebind below cannot pick one that still holds the surface; the cache
// drops its entries last, once none of them is recorded as active.
void GfxDeviceGLES30::ForgetSurface(RenderSurfaceGLES30* surface)
{
    if (m_State30.defaultFramebuffer != nullptr && m_State30.defaultFramebuffer->key.Holds(surface))
    {
        if (m_State30.activeFramebuffer == m_State30.defaultFramebuffer)
            m_State30.activeFramebuffer = nullptr;
        m_State30.defaultFramebuffer = nullptr;
    }
    if (m_State30.activeFramebuffer != nullptr && m_State30.activeFramebuffer->key.Holds(surface))
        BindFramebuffer(DefaultFramebuffer());
    if (m_State30.framebufferCache != nullptr)
        m_State30.framebufferCache->ForgetSurface(surface);
}

// With nothing bound through the device the target counts as having colour. An active framebuffer
// lacks colour when FirstColorIndex answers -1, as for a depth-only set.
bool GfxDeviceGLES30::TargetHasColor() const
{
    const FramebufferGLES30* active = m_State30.activeFramebuffer;
    return active == nullptr || active->FirstColorIndex() != -1;
}

void GfxDeviceGLES30::ApplyViewportRect(int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
}

void GfxDeviceGLES30::ApplyScissorRect(int x, int y, int width, int height)
{
    glScissor(x, y, width, height);
}

// Binds a texture and updates the unit's record, skipping GL calls the record shows to be
// redundant. An invalid unit, dimension 1 or a texture without a GL name leaves the unit's
// previous binding in place.
void GfxDeviceGLES30::SetTexture(int, int unit, int, TextureID texture, int dimension, float)
{
    DeviceStateGLES30& s = m_State30;
    if (unit < 0 || unit >= kGLESMaxTextureUnits)
        return;
    const GLuint name = static_cast<GLuint>(TextureIdMap::Query(texture));
    if (dimension == 1 || name == 0)
        return;
    // This comes before the early return for an already bound texture on purpose: callers such as
    // SetTextureParams go on to issue GL calls that act on the active unit.
    if (unit != s.activeTextureUnit)
    {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        s.activeTextureUnit = unit;
    }
    TextureUnitStateGLES& state = s.textureUnits[unit];
    // Entries at or beyond textureUnitCount are not trusted as bound. With a count of 2, a request
    // for unit 3 always binds and raises the count to 4.
    if (unit < s.textureUnitCount && name == state.glTexture)
        return;
    if (const GLenum target = TextureTargetGLES30(dimension); target != 0)
        glBindTexture(target, name);
    if (unit >= s.textureUnitCount)
        s.textureUnitCount = unit + 1;
    state.glTexture = name;
    state.dimension = dimension;
    // -1 becomes 0 on the first bind; a mode that was set already is kept.
    if (state.texGenMode == -1)
        state.texGenMode = 0;
    // Each unit owns one bit in both masks, so unit 3 uses the value 8. The bit is set or cleared
    // from the unit's own flags, leaving other units untouched.
    const uint32_t bit = 1u << unit;
    s.texGenPositionUnits = state.texGenNeedsPosition ? s.texGenPositionUnits | bit : s.texGenPositionUnits & ~bit;
    s.texGenNormalUnits = state.texGenNeedsNormal ? s.texGenNormalUnits | bit : s.texGenNormalUnits & ~bit;
}

void GfxDeviceGLES30::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMap, int)
{
    // A texture seen for the first time gets its GL name here; without it SetTexture would return
    // early and the parameters would land on another texture.
    if (TextureIdMap::Query(texture) == 0)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        TextureIdMap::Register(texture, name);
    }
    // glTexParameteri changes the texture bound on the active unit, so the texture is bound on
    // unit 0 first.
    SetTexture(kShaderFragment, 0, 0, texture, dimension, kTextureBindMipBiasGLES30);
    const GLenum target = TextureTargetGLES30(dimension);
    if (target == 0)
        return;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // The parameter exists only with the extension, and a request above the driver's limit is
    // lowered: 16 on a GPU with a limit of 8 sets 8.
    if (caps.hasAnisoFilter)
        glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisoLevel, caps.maxAnisoLevel));
    const GLint wrapMode = wrap == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
    // Filter 2 blends between mip levels, so without mips it falls back to 1, which is plain
    // linear filtering.
    const int effective = filter == 2 && !hasMipMap ? 1 : filter;
    const GLint magnify = effective == 0 ? GL_NEAREST : GL_LINEAR;
    // Without mips the minify filter equals the magnify filter. A mipmap filter on a texture
    // lacking its mip chain would make it incomplete, and it would sample as black.
    GLint minify = magnify;
    if (hasMipMap)
        minify = effective == 0 ? GL_NEAREST_MIPMAP_NEAREST : effective == 1 ? GL_LINEAR_MIPMAP_NEAREST
                                                                             : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minify);
}

void GfxDeviceGLES30::SetConstantBufferInfo(int bufferId, int size)
{
    // No buffer has a negative size: making its CPU copy would fail.
    if (size < 0)
    {
        LogError(FormatString("SetConstantBufferInfo: constant buffer %d of %d bytes", bufferId, size));
        return;
    }
    m_State30.uniformBuffers.Create(bufferId, size);
}

// Null tells the caller that GPU skinning is unavailable; the skinning methods below accept that
// null and do nothing.
GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo()
{
    return GetDeviceCapabilities().hasTransformFeedback ? new TransformFeedbackSkinningInfo() : nullptr;
}

void GfxDeviceGLES30::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    delete info;
}

void GfxDeviceGLES30::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    if (info != nullptr)
        info->SkinOnGPU(lastThisFrame);
}

void GfxDeviceGLES30::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* skin, bool dirty)
{
    if (info != nullptr)
        info->UpdateSourceData(vertices, skin, dirty);
}

void GfxDeviceGLES30::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const float* poses)
{
    if (info != nullptr)
        info->UpdateSourceBones(boneCount, poses);
}

VBO* GfxDeviceGLES30::CreateVBO()
{
    VBO* vbo = new GLES3VBO();
    // The list is what ResetDynamicResources walks after a lost context, so a buffer missing from
    // it would not be recreated.
    AddVBOToList(vbo);
    return vbo;
}

void GfxDeviceGLES30::DeleteVBO(VBO* vbo)
{
    delete vbo;
}

// Made on first use and kept until the device is destroyed.
DynamicVBO& GfxDeviceGLES30::GetDynamicVBO()
{
    if (m_DynamicVBO30 == nullptr)
        m_DynamicVBO30 = new DynamicGLES3VBO();
    return *m_DynamicVBO30;
}

// Picks one of three backings: a dummy for placeholders, the given texture when it is
// single-sampled, or a renderbuffer. A dimension other than 2 or 4 yields an empty handle unless a
// placeholder was asked for.
RenderSurfaceHandle GfxDeviceGLES30::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int dimension, int format, uint32_t flags)
{
    if ((flags & kSurfaceFlagPlaceholder) != 0)
        return {new DummyRenderSurfaceGLES30(width, height, true)};
    // The sRGB flag overrides the requested format altogether.
    const GLenum internalFormat =
        (flags & kSurfaceFlagSRGB) != 0 ? static_cast<GLenum>(GL_SRGB8_ALPHA8) : GetRTInternalFormatGLES30(format);
    RenderSurfaceGLES30* surface = nullptr;
    // A texture with 2 or more samples still takes the renderbuffer path, so its content has to be
    // resolved into a texture separately.
    if (texture != 0 && samples < 2)
    {
        if (dimension == 4)
            surface = new RenderTextureCubeGLES30(texture, internalFormat, width, height);
        else if (dimension == 2)
            surface = new RenderTexture2DGLES30(texture, internalFormat, width, height, false);
    }
    else
    {
        // Keeps the count between 1 and the driver's limit: with a limit of 4, a request for 8
        // gives 4 and one for 0 gives 1. A limit of 0 is treated as 1.
        const int clamped = std::min(std::max(samples, 1), std::max(GetDeviceCapabilities().maxSamples, 1));
        if (dimension == 4)
            surface = new RenderBufferCubeGLES30(internalFormat, width, height, clamped);
        else if (dimension == 2)
            surface = new RenderBufferGLES30(internalFormat, width, height, clamped, 0);
    }
    if (surface != nullptr)
        surface->colorSurface = true;
    return {surface};
}

RenderSurfaceHandle GfxDeviceGLES30::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              int dimension, int depthFormat, uint32_t flags)
{
    // Depth format 0 stands for no depth buffer and gives a dummy as well, so the caller still
    // gets a surface with a size.
    if (depthFormat == 0 || (flags & kSurfaceFlagPlaceholder) != 0)
        return {new DummyRenderSurfaceGLES30(width, height, false)};
    const bool compare = (flags & kSurfaceFlagDepthCompare) != 0;
    const GLenum internalFormat =
        compare ? GetShadowDepthInternalFormatGLES30(depthFormat) : GetDepthInternalFormatGLES30(depthFormat);
    RenderSurfaceGLES30* surface = nullptr;
    if (texture != 0 && samples < 2)
    {
        if (dimension == 4)
            surface = new RenderTextureCubeGLES30(texture, internalFormat, width, height);
        else if (dimension == 2)
            surface = new RenderTexture2DGLES30(texture, internalFormat, width, height, false);
        // Comparison is texture state, so the renderbuffer path has no counterpart. With GL_LEQUAL
        // a shadow lookup passes where the reference depth is not greater than the stored one.
        if (surface != nullptr && compare)
        {
            // The surface's texture is bound on unit 0 right after its creation.
            const GLenum target = TextureTargetGLES30(dimension);
            glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
    }
    else
    {
        // The same clamp as for colour surfaces, so equal requests give equal counts; a
        // framebuffer with differing sample counts would be incomplete.
        const int clamped = std::min(std::max(samples, 1), std::max(GetDeviceCapabilities().maxSamples, 1));
        if (dimension == 4)
            surface = new RenderBufferCubeGLES30(internalFormat, width, height, clamped);
        else if (dimension == 2)
            surface = new RenderBufferGLES30(internalFormat, width, height, clamped, 0);
    }
    return {surface};
}

void GfxDeviceGLES30::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    RenderSurfaceGLES30* record = RenderSurfaceGLES30::FromHandle(surface);
    if (record == nullptr)
        return;
    // The back-buffer placeholders live as long as the device, and the host's display
    // surfaces as long as the host keeps them: it frees them itself.
    if (record->backBuffer || surface == m_BackBufferColorSurface || surface == m_BackBufferDepthSurface)
        return;
    // Must come before the delete, as cached framebuffer keys compare and hold the raw pointer.
    ForgetSurface(record);
    delete record;
    // Clearing the caller's handle makes a repeated destroy of it harmless. Handles kept because
    // of the back-buffer test above are left as they are.
    surface.object = nullptr;
}

// Turns a set of surfaces into a framebuffer and binds it if it differs from the active one.
// Colour and depth must both match the back-buffer handles to select the default framebuffer; any
// other mix goes through the cache.
void GfxDeviceGLES30::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int,
                                       int face)
{
    // Only the colours the count names are read: a depth-only set may pass none.
    const int given = colors != nullptr ? std::clamp(count, 0, 4) : 0;
    const RenderSurfaceHandle firstColor = given > 0 ? colors[0] : RenderSurfaceHandle{};
    FramebufferGLES30* target = nullptr;
    if (firstColor == m_BackBufferColorSurface && depth == m_BackBufferDepthSurface)
        target = DefaultFramebuffer();
    else
    {
        FramebufferKeyGLES30 key;
        // The key counts at least one colour slot. For a depth-only call with count 0, given is 0
        // and key.count is 1, and no colour is written into the slot.
        key.count = std::clamp(count, 1, 4);
        for (int i = 0; i < given; ++i)
            key.colors[i] = RenderSurfaceGLES30::FromHandle(colors[i]);
        key.depth = RenderSurfaceGLES30::FromHandle(depth);
        key.face = face;
        target = GetFramebufferCache().FindOrCreateFramebuffer(key);
    }
    // An unchanged target costs no GL call and is not counted in the statistics.
    if (target == m_State30.activeFramebuffer)
        return;
    BindFramebuffer(target);
    ++GetLiveFrameStats().renderTargetChanges;
}

// Copies one colour surface into another through two single-colour framebuffers, which is how
// multisampled content becomes an ordinary texture.
void GfxDeviceGLES30::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    RenderSurfaceGLES30* from = RenderSurfaceGLES30::FromHandle(source);
    RenderSurfaceGLES30* to = RenderSurfaceGLES30::FromHandle(destination);
    if (from == nullptr || to == nullptr)
        return;
    FramebufferKeyGLES30 key;
    key.count = 1;
    key.colors[0] = from;
    // Both framebuffers are looked up before either is bound, so making a new one cannot disturb
    // the read and draw bindings set afterwards.
    FramebufferGLES30* read = GetFramebufferCache().FindOrCreateFramebuffer(key);
    key.colors[0] = to;
    FramebufferGLES30* draw = GetFramebufferCache().FindOrCreateFramebuffer(key);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read->name);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw->name);
    // Source and destination rectangles are identical because GL demands that when the source is
    // multisampled; the destination's size decides the area.
    glBlitFramebuffer(0, 0, to->width, to->height, 0, 0, to->width, to->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The record was not touched, so it still tells which framebuffer to put back; binding
    // GL_FRAMEBUFFER sets the read and draw sides at once.
    const FramebufferGLES30* active = m_State30.activeFramebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, active != nullptr ? active->name : 0);
}

// Tells the driver that a surface's content is no longer needed, which spares tile-based GPUs from
// storing it.
void GfxDeviceGLES30::DiscardContents(RenderSurfaceHandle& surface)
{
    RenderSurfaceGLES30* record = RenderSurfaceGLES30::FromHandle(surface);
    if (record == nullptr)
        return;
    // Six entries cover the largest case: four colours plus separate depth and stencil names.
    GLenum attachments[6];
    GLsizei count = 0;
    if (const FramebufferGLES30* active = m_State30.activeFramebuffer)
    {
        // GL uses other names for the buffers of framebuffer 0 than for the attachment points of a
        // framebuffer object, hence the two sets of enums.
        const bool hostDefault = active->name == 0;
        for (int i = 0; i < std::clamp(active->key.count, 0, 4); ++i)
            if (active->key.colors[i] == record)
                attachments[count++] = hostDefault ? GL_COLOR : GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        if (active->key.depth == record)
        {
            // Framebuffer 0 names its depth and stencil buffers apart.
            if (hostDefault)
            {
                attachments[count++] = GL_DEPTH;
                attachments[count++] = GL_STENCIL;
            }
            else
                attachments[count++] = GL_DEPTH_STENCIL_ATTACHMENT;
        }
    }
    // Invalidation acts on the bound framebuffer only. A surface that is not attached there just
    // gets its lowest state bit set.
    if (count > 0)
        glInvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
    else
        record->stateBits |= 1u;
}

// Copies depth from the active framebuffer into the given depth surface. The colour handle only
// completes the framebuffer key; no colour is blitted.
void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle)
{
    RenderSurfaceGLES30* depth = RenderSurfaceGLES30::FromHandle(depthHandle);
    if (depth == nullptr)
        return;
    FramebufferKeyGLES30 key;
    key.count = 1;
    key.colors[0] = RenderSurfaceGLES30::FromHandle(colorHandle);
    key.depth = depth;
    FramebufferGLES30* set = GetFramebufferCache().FindOrCreateFramebuffer(key);
    glBindFramebuffer(GL_FRAMEBUFFER, set->name);
    // The read buffer is state of the bound framebuffer object, so it is set while this one is
    // bound on both sides; the next lines then point the read side at the active framebuffer.
    glReadBuffer(GL_NONE);
    const GLuint active = m_State30.activeFramebuffer != nullptr ? m_State30.activeFramebuffer->name : 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, active);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, set->name);
    // Depth can only be blitted with GL_NEAREST, and the rectangles match, so no scaling takes
    // place.
    glBlitFramebuffer(0, 0, depth->width, depth->height, 0, 0, depth->width, depth->height, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, active);
}

// An index outside 0 to 3, or no active framebuffer, gives an empty handle.
RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderColorSurface(int index)
{
    const FramebufferGLES30* active = m_State30.activeFramebuffer;
    return {active != nullptr && index >= 0 && index < 4 ? active->GetColor(index) : nullptr};
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderDepthSurface()
{
    const FramebufferGLES30* active = m_State30.activeFramebuffer;
    return {active != nullptr ? active->GetDepth() : nullptr};
}

// The unnamed parameters of the common device interface play no part here; the shared OpenGL ES
// 3.0 upload code receives the rest.
void GfxDeviceGLES30::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int, int width, int height,
                                      int format, int mipCount, uint32_t, int masterTextureLimit, int, int colorSpace,
                                      int)
{
    UploadTexture2DGLES30(texture, dimension, data, width, height, format, mipCount, masterTextureLimit, colorSpace);
}

void GfxDeviceGLES30::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int mipLevel, int x, int y,
                                             int width, int height, int format, int colorSpace)
{
    UploadTextureSubData2DGLES30(texture, data, mipLevel, x, y, width, height, format, colorSpace);
}

void GfxDeviceGLES30::UploadTextureCube(TextureID texture, const uint8_t* data, int, int faceDataSize, int size,
                                        int format, int mipCount, uint32_t, int colorSpace)
{
    UploadTextureCubeGLES30(texture, data, faceDataSize, size, format, mipCount, colorSpace);
}

void GfxDeviceGLES30::UploadTexture3D(TextureID texture, const uint8_t* data, int, int width, int height, int depth,
                                      int format, int mipCount, uint32_t)
{
    UploadTexture3DGLES30(texture, data, width, height, depth, format, mipCount);
}

void GfxDeviceGLES30::DeleteTexture(TextureID texture)
{
    // Looked up before the base class deletes the texture, since afterwards the map may no longer
    // know it.
    const bool known = TextureIdMap::Query(texture) != 0;
    GfxDeviceGLES20::DeleteTexture(texture);
    if (known && GetDeviceCapabilities().isMaliEmulator)
    {
        // The emulator hands a deleted name out again too early; taking one keeps it away.
        GLuint spare = 0;
        glGenTextures(1, &spare);
    }
}

// Opens the frame and, where clearInsteadOfReload is set, clears the whole back buffer so that a
// tile-based GPU need not load its old content.
void GfxDeviceGLES30::BeginFrame()
{
    m_InsideFrame = true;
    if (!GetDeviceCapabilities().clearInsteadOfReload)
        return;
    FramebufferGLES30* target = DefaultFramebuffer();
    if (target != m_State30.activeFramebuffer)
    {
        BindFramebuffer(target);
        ++GetLiveFrameStats().renderTargetChanges;
    }
    // glClear respects the scissor rectangle, so the test is switched off for a full clear. The
    // record keeps saying enabled, which is true again once the test is switched back on below.
    const bool scissor = m_State30.scissorEnabled == 1;
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, 4096, 4096);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The large viewport above was set behind the record's back, so the recorded rectangle is put
    // back here.
    const int* viewport = m_State30.viewport;
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

// Closes the frame: drops depth that nobody reads afterwards, then lets the buffer pool move on.
void GfxDeviceGLES30::EndFrame()
{
    if (m_State30.activeFramebuffer == nullptr)
    {
        // Framebuffer 0 names its depth buffer GL_DEPTH; an object its attachment point.
        GLint bound = 0;
        // With no framebuffer recorded, the host may still have bound an object of its own, so GL
        // is asked which naming applies.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        const GLenum depth = bound == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    }
    // Called once per frame because the pool counts frames to decide when released buffers may be
    // reused or deleted.
    GetBufferManagerGLES30().AdvanceFrame();
    m_InsideFrame = false;
}

// Judges by the first colour surface, so a depth-only framebuffer counts as not multisampled.
// Without an active framebuffer GL is asked about the bound one.
bool GfxDeviceGLES30::IsSourceMultisampled() const
{
    if (const FramebufferGLES30* active = m_State30.activeFramebuffer)
    {
        const int index = active->FirstColorIndex();
        return index >= 0 && active->key.colors[index]->samples > 1;
    }
    return IsDefaultFramebufferMultisampled();
}

namespace gfx_device_gles30
{
// A read the driver refuses (a negative size, a rectangle it cannot read) must not answer
// success: earlier errors are taken off first (a driver keeps a few error flags; the bound
// stops a lost context that keeps answering), so the read's own error shows afterwards.
void ClearPendingGLErrors()
{
    for (int flag = 0; flag < 8 && glGetError() != GL_NO_ERROR; ++flag)
    {
    }
}

// Reads from whichever framebuffer and read buffer are selected, and writes width * height * 4
// bytes. The caller clears old errors first, as a leftover one would make a good read look failed.
bool ReadPixelsGLES30(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return glGetError() == GL_NO_ERROR;
}
} // namespace gfx_device_gles30

// Reads a rectangle as RGBA bytes, by one of three routes: directly, through a resolve of the
// active multisampled framebuffer, or through a resolve of a multisampled back buffer. The resolve
// routes restore the previous binding before returning.
bool GfxDeviceGLES30::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    if (rgba32 == nullptr)
        return false;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    ClearPendingGLErrors();
    FramebufferGLES30* active = m_State30.activeFramebuffer;
    // A back buffer on framebuffer 0 reads like the default framebuffer.
    if (active != nullptr && active->name != 0)
    {
        // Index -1 means there is no colour to read; it leaves color null and ends in the error
        // below.
        const int index = active->FirstColorIndex();
        RenderSurfaceGLES30* color = index >= 0 ? active->key.colors[index] : nullptr;
        if (color == nullptr || !IsScreenshotFormatGLES30(color->internalFormat))
        {
            LogError("Active FBO is not compatible with screenshots");
            return false;
        }
        // glReadPixels fails on a multisampled framebuffer, so the samples are first resolved into
        // a single-sampled one of the same format.
        if (color->samples > 1)
        {
            FramebufferGLES30* resolve =
                GetFramebufferCache().FramebufferForFormats(color->internalFormat, 0, color->width, color->height);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve->name);
            SetDrawBuffer(GL_COLOR_ATTACHMENT0);
            glReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index));
            // The blit starts at the origin rather than at left and bottom, so both rectangles
            // match and the pixels keep their coordinates. For left 10 and width 100 it covers x
            // from 0 to 110, and the read below still starts at 10.
            glBlitFramebuffer(0, 0, left + width, bottom + height, 0, 0, left + width, bottom + height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve->name);
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            // The result is kept in a variable so that the binding is restored whether the read
            // succeeded or not.
            const bool read = ReadPixelsGLES30(left, bottom, width, height, rgba32);
            BindFramebufferGLES30(*active);
            return read;
        }
        glReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index));
    }
    else if (IsDefaultFramebufferMultisampled())
    {
        // No surface size is used for this case, so the temporary framebuffer is made just large
        // enough to reach the rectangle's far corner.
        FramebufferGLES30* resolve = GetFramebufferCache().FramebufferForFormats(GetBackBufferInternalFormatGLES30(),
                                                                                 0, left + width, bottom + height);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve->name);
        SetDrawBuffer(GL_COLOR_ATTACHMENT0);
        glBlitFramebuffer(0, 0, left + width, bottom + height, 0, 0, left + width, bottom + height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve->name);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        const bool read = ReadPixelsGLES30(left, bottom, width, height, rgba32);
        if (active != nullptr)
            BindFramebufferGLES30(*active);
        else
            BindDefaultFramebufferGLES30();
        return read;
    }
    return ReadPixelsGLES30(left, bottom, width, height, rgba32);
}

// Reads into an image of any format, either straight into its memory or through a temporary RGBA
// copy that is then converted. False means that nothing was to be read or that the read failed.
bool GfxDeviceGLES30::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    if (image.data == nullptr || !ClipReadbackToImageGLES(image, width, height, destX, destY))
        return false;
    // The direct route needs RGBA32 pixels and rows without gaps, as the read writes rows back to
    // back. At width 256 that means rowBytes is exactly 1024; a wider image takes the route below.
    if (image.format == kTexFormatRGBA32 && destX == 0 && image.rowBytes == 4 * width)
        return CaptureScreenshot(left, bottom, width, height, image.data + destY * image.rowBytes);
    // Negative sizes are raised to 0 before the conversion to size_t, which would otherwise turn
    // them into a huge allocation.
    std::vector<uint8_t> rgba(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4);
    if (!CaptureScreenshot(left, bottom, width, height, rgba.data()))
        return false;
    const ImageView source(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    // The view starts destY rows and destX pixels into the image and keeps the image's own row
    // size, so the blit leaves pixels outside the rectangle alone.
    ImageView target(width, height, image.rowBytes, image.format, image.data + destY * image.rowBytes + destX * GetBytesFromTextureFormat(image.format));
    target.BlitImage(source);
    return true;
}

// Copies a rectangle of the current target to the origin of a render texture. The simple case
// copies straight into the texture; the others blit, with a temporary framebuffer where one blit
// cannot do the job.
void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width,
                                            int height)
{
    RenderSurfaceGLES30* destination = RenderSurfaceGLES30::FromHandle(color);
    if (destination == nullptr)
        return;
    // GL does not allow a blit into a multisampled framebuffer, so such a destination is refused
    // up front.
    if (destination->samples >= 2)
    {
        LogError("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    FramebufferGLES30* active = m_State30.activeFramebuffer;
    const bool multisampled = IsSourceMultisampled();
    if (destination->kind == kSurfaceTexture2D && active == nullptr && !multisampled)
    {
        // glCopyTexSubImage2D writes to the texture bound on the active unit, and SetTexture
        // leaves unit 0 active even if the texture was bound there before.
        SetTexture(kShaderFragment, 0, 0, static_cast<TextureID>(destination->textureID), 2, kTextureBindMipBiasGLES30);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }
    FramebufferKeyGLES30 key;
    key.count = 1;
    key.colors[0] = destination;
    FramebufferGLES30* target = GetFramebufferCache().FindOrCreateFramebuffer(key);

    GLenum sourceFormat = 0;
    // These sizes serve for a back buffer and reach just to the rectangle's far corner; a
    // framebuffer object replaces them with its surface's full size.
    int sourceWidth = x + width;
    int sourceHeight = y + height;
    GLenum sourceReadBuffer = GL_COLOR_ATTACHMENT0;
    const int index = active != nullptr ? active->FirstColorIndex() : -1;
    if (active != nullptr && active->name != 0 && index >= 0)
    {
        const RenderSurfaceGLES30* source = active->key.colors[index];
        sourceFormat = source->internalFormat;
        sourceWidth = source->width;
        sourceHeight = source->height;
        sourceReadBuffer = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index);
    }
    else
    {
        sourceFormat = GetBackBufferInternalFormatGLES30();
        // Framebuffer 0 reads from its back buffer.
        if (active == nullptr || active->name == 0)
        {
            // GL is asked because a null record does not prove that framebuffer 0 is bound: the
            // host may use an object of its own, which has no GL_BACK.
            GLint bound = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            if (bound == 0)
                sourceReadBuffer = GL_BACK;
        }
    }

    // A multisampled source can only be blitted between equal formats and equal rectangles.
    // Matching formats at offset 0, 0 meet both conditions, so one blit is enough.
    if (sourceFormat == destination->internalFormat && x == 0 && y == 0)
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
        SetDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(sourceReadBuffer);
    }
    else
    {
        // Otherwise the source is first copied unchanged into a single-sampled framebuffer of its
        // own format, which resolves it. The second blit is then free to shift the rectangle and
        // convert the format.
        FramebufferGLES30* temporary =
            GetFramebufferCache().FramebufferForFormats(sourceFormat, 0, sourceWidth, sourceHeight);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, temporary->name);
        glReadBuffer(sourceReadBuffer);
        SetDrawBuffer(GL_COLOR_ATTACHMENT0);
        glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, sourceWidth, sourceHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, temporary->name);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        SetDrawBuffer(GL_COLOR_ATTACHMENT0);
    }
    // Moves the rectangle to the origin without scaling: x 16 and width 64 copy columns 16 to 79
    // into columns 0 to 63.
    glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (active != nullptr)
        BindFramebufferGLES30(*active);
    else
        BindDefaultFramebufferGLES30();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // The read buffer belongs to each framebuffer and may have been changed above, so the restored
    // one gets its usual choice back. Framebuffer 0 accepts GL_BACK but no attachment name.
    glReadBuffer(bound == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
}

// Rebuilds the device's GL objects after a lost context, whose names mean nothing in the new one.
// Old names are dropped before anything is recreated.
void GfxDeviceGLES30::ResetDynamicResources()
{
    // The context was lost: what the vertex binder knew of it holds no more.
    InvalidateVertexBindingsGLES30();
    // Must precede the recreation below: otherwise a rebuilt vertex buffer could be served a
    // pooled buffer whose GL name died with the old context.
    GetBufferManagerGLES30().ForgetAll();
    // Each buffer rebuilds its GL buffers from its own copies.
    for (VBOListNode* node = m_VertexBuffers.next; node != nullptr && node != &m_VertexBuffers; node = node->next)
        static_cast<VBO*>(node)->Recreate();
    // GetDynamicVBO makes the dynamic buffer if there was none, so this call needs no null test.
    static_cast<GfxDeviceGLES30&>(GetRealGfxDevice()).GetDynamicVBO().Recreate();
    ReloadDeviceResources(kReloadAllDeviceResources);
    ClearFixedFunctionCachesGLES30();
    if (m_State30.framebufferCache != nullptr)
    {
        // The default framebuffer is an entry of this cache, so its pointer is cleared together
        // with the entries; the active one is cleared by InvalidateState below.
        m_State30.framebufferCache->ForgetAll();
        m_State30.defaultFramebuffer = nullptr;
    }
    // Runs last so that state recorded while resources were being reloaded is forgotten too, and
    // the next draw sets everything afresh.
    InvalidateState();
}

FixedFunctionProgramGLES& GfxDeviceGLES30::FixedFunctionProgramFor(const FixedFunctionState& key)
{
    // Uniform-block programs bind their buffers afresh: the set forgets the last program's.
    m_State30.uniformBuffers.ResetBindIndices();
    return FindOrCreateFixedFunctionProgramGLES30(key);
}

// Routes a built-in matrix either to a plain uniform or into the CPU copy of a uniform block,
// which reaches GL later in AfterDrawPreparation.
void GfxDeviceGLES30::SetBuiltinMatrix(const ProgramParamList& params, const BuiltinMatrixParamIndex& entry,
                                       const float* values, int rows)
{
    // A buffer index of -1 marks a uniform outside any block, which the OpenGL ES 2.0 code sets
    // directly.
    if (entry.bufferIndex == -1)
    {
        GfxDeviceGLES20::SetBuiltinMatrix(params, entry, values, rows);
        return;
    }
    // Built-in entries inside a block carry the block's name id.
    for (const ConstantBuffer& block : params.GetConstantBuffers())
    {
        if (block.nameId != entry.bufferIndex)
            continue;
        // Find answers a negative index when there is no buffer for this block; the matrix is then
        // dropped without an error.
        const int buffer = m_State30.uniformBuffers.Find(block.nameId, block.bindIndex, block.size);
        // The matrix is square, so the size is 4 * rows * rows bytes: 64 for four rows and 36 for
        // three.
        if (buffer >= 0)
            m_State30.uniformBuffers.Write(buffer, entry.gpuIndex, values,
                                           static_cast<int>(sizeof(float)) * rows * rows);
        return;
    }
}

// Sends the block values gathered since the last upload. It has to run after the matrices are
// written and before the draw, or the shader would read old values.
void GfxDeviceGLES30::AfterDrawPreparation()
{

    m_State30.uniformBuffers.Upload();
}
