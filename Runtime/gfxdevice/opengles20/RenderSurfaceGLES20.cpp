/*
 * Keeps the render surfaces of the ES 2.0 device and decides which framebuffer is bound. A target
 * change is recorded as the requested set; BindPendingRenderTargetsGLES20 later makes it the bound
 * set, finds or builds its framebuffer, applies the stored viewport and scissor and carries out
 * clears and mipmap generation. Framebuffers are cached in a map keyed by the set of surfaces, so
 * destroying a surface also has to remove the entries that use it. The state sits in one global
 * layer record, which InitBackBufferSurfacesGLES20 must fill before targets are used.
 */
#include "Runtime/gfxdevice/opengles20/RenderSurfaceGLES20.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"

namespace
{
// State of the one surface layer. requested is what the device asked for last and bound what GL
// was last switched to; they differ between SetRenderTargetsGLES20 and the next bind. Both hold
// plain pointers and own nothing.
struct RenderSurfaceLayerGLES20
{
    RenderTargetSetGLES20 requested;
    RenderTargetSetGLES20 bound;
    RenderTargetSetGLES20 backBufferSet;
    // The two placeholders stand for a missing colour or depth surface, so that a set has a key
    // without a null. They have no texture or renderbuffer, and FindOrCreateFramebufferGLES20
    // attaches nothing for them.
    RenderSurfaceGLES20 colorPlaceholder;
    RenderSurfaceGLES20 depthPlaceholder;
    RenderSurfaceGLES20 backBufferColor;
    RenderSurfaceGLES20 backBufferDepth;
    int backBufferColorFormat = 0;
    int backBufferDepthFormat = 0;
    int viewport[4] = {};
    int scissor[4] = {};
    // Set once the host's framebuffer and bit depths are known, so the queries are not repeated
    // and a framebuffer bound later is not mistaken for the back buffer.
    bool backBufferInfoRead = false;
    bool requestedSetBound = false;
    // One framebuffer per distinct set. Keys contain surface pointers, so an entry must not
    // outlive the surfaces it names.
    std::map<RenderTargetSetGLES20, GLuint> framebuffers;
};

RenderSurfaceLayerGLES20 gSurfaceLayerGLES20;

const float kUnbindMipBiasGLES20 = INFINITY;

GLuint GLTextureNameOf(uint64_t texture)
{
    return static_cast<GLuint>(TextureIdMap::Query(static_cast<int64_t>(texture)));
}

void EnsureGLTextureNameGLES20(uint64_t texture)
{
    if (GLTextureNameOf(texture) != 0)
        return;
    GLuint name = 0;
    glGenTextures(1, &name);
    TextureIdMap::Register(static_cast<int64_t>(texture), name);
}

GLenum TextureTargetOfDimension(int dimension)
{
    return dimension == 2 ? GL_TEXTURE_2D : dimension == 4 ? GL_TEXTURE_CUBE_MAP : 0;
}

// The vader format and type of a colour render-texture format.
void GetColorFormatGLES20(int format, uint32_t flags, GLenum& vaderFormat, GLenum& type)
{
    const GLenum halfFloat = GetDeviceCapabilities().halfFloatTypeEnum;
    switch (format)
    {
    case kRTFormatARGB32:
        vaderFormat = (flags & kSurfaceSRGB) != 0 ? GL_SRGB_ALPHA_EXT : GL_RGBA;
        type = GL_UNSIGNED_BYTE;
        return;
    case kRTFormatARGBHalf: vaderFormat = GL_RGBA; type = halfFloat; return;
    case kRTFormatRGB565: vaderFormat = GL_RGB; type = GL_UNSIGNED_SHORT_5_6_5; return;
    case kRTFormatARGB4444: vaderFormat = GL_RGBA; type = GL_UNSIGNED_SHORT_4_4_4_4; return;
    case kRTFormatARGB1555: vaderFormat = GL_RGBA; type = GL_UNSIGNED_SHORT_5_5_5_1; return;
    case kRTFormatARGBFloat: vaderFormat = GL_RGBA; type = GL_FLOAT; return;
    case kRTFormatRGFloat: vaderFormat = GL_RG_EXT; type = GL_FLOAT; return;
    case kRTFormatRGHalf: vaderFormat = GL_RG_EXT; type = halfFloat; return;
    case kRTFormatRFloat: vaderFormat = GL_RED_EXT; type = GL_FLOAT; return;
    case kRTFormatRHalf: vaderFormat = GL_RED_EXT; type = halfFloat; return;
    case kRTFormatR8: vaderFormat = GL_RED_EXT; type = GL_UNSIGNED_BYTE; return;
    default: vaderFormat = 0; type = 0; return;
    }
}

// Creates the renderbuffer and leaves it bound. Multisampled storage needs a count of 2 or more,
// the capability and the entry point; otherwise the storage is single-sampled, whatever
// surface.samples says.
void MakeRenderbufferStorageGLES20(RenderSurfaceGLES20& surface, GLenum storage)
{
    glGenRenderbuffers(1, &surface.renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, surface.renderbuffer);
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC multisample = GetGLES2ExtensionTable().renderbufferStorageMultisample;
    if (surface.samples >= 2 && GetDeviceCapabilities().hasMultiSample && multisample != nullptr)
        multisample(GL_RENDERBUFFER, surface.samples, storage, surface.width, surface.height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, storage, surface.width, surface.height);
}

// Binds through the device rather than with glBindTexture, so that its cache of bound textures
// stays in step with GL. Texture 0 unbinds.
void BindSurfaceTextureGLES20(uint64_t texture, int dimension)
{
    GetRealGfxDevice().SetTexture(kShaderFragment, 0, 0, static_cast<TextureID>(texture), dimension,
                                  kUnbindMipBiasGLES20);
}

void MakeColorStorageGLES20(RenderSurfaceGLES20& surface)
{
    GLenum vaderFormat = 0;
    GLenum type = 0;
    GetColorFormatGLES20(surface.format, surface.flags, vaderFormat, type);
    if (surface.textureID == 0)
    {
        const GLenum storage = surface.format == kRTFormatARGB32   ? GL_RGBA8_OES
                               : surface.format == kRTFormatRGB565 ? GL_RGB565
                                                                   : 0;
        MakeRenderbufferStorageGLES20(surface, storage);
        return;
    }
    BindSurfaceTextureGLES20(surface.textureID, surface.dimension);
    if (surface.dimension == 4)
    {
        // A cube map is incomplete until all six faces have storage of the same size and format.
        for (int face = 0; face < 6; ++face)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, static_cast<GLint>(vaderFormat), surface.width,
                         surface.height, 0, vaderFormat, type, nullptr);
    }
    else
    {
        // The default minification filter reads mipmaps, and a texture without them would then be
        // incomplete and could not be sampled. Clamping is also what ES 2.0 demands for sizes that
        // are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(vaderFormat), surface.width, surface.height, 0, vaderFormat,
                     type, nullptr);
    }
    if ((surface.flags & kSurfaceMipMaps) != 0)
        glGenerateMipmap(TextureTargetOfDimension(surface.dimension));
}

// Picks the storage by what the device has: a 24-bit request becomes packed depth and stencil with
// stencil support, plain 24-bit depth with that capability alone, and 16-bit depth otherwise.
// surface.format keeps the value asked for in each case.
void MakeDepthStorageGLES20(RenderSurfaceGLES20& surface)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    GLenum storage = caps.hasNVDepthNonlinear ? GL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
    GLenum vaderFormat = GL_DEPTH_COMPONENT;
    GLenum type = GL_UNSIGNED_SHORT;
    if (surface.format == kDepthFormat24 && caps.hasStencil)
    {
        storage = GL_DEPTH24_STENCIL8_OES;
        vaderFormat = GL_DEPTH_STENCIL_OES;
        type = GL_UNSIGNED_INT_24_8_OES;
        surface.packedDepthStencil = true;
    }
    else if (surface.format == kDepthFormat24 && caps.hasDepth24)
    {
        storage = GL_DEPTH_COMPONENT24_OES;
        type = GL_UNSIGNED_INT;
    }
    if (surface.textureID != 0 && GLTextureNameOf(surface.textureID) != 0)
    {
        BindSurfaceTextureGLES20(surface.textureID, 2);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(vaderFormat), surface.width, surface.height, 0, vaderFormat,
                     type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, sampling returns the result of testing a reference against the
        // stored depth (less or equal passes), as shadow maps need, rather than the depth itself.
        if ((surface.flags & kSurfaceDepthCompare) != 0)
        {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, GL_COMPARE_REF_TO_TEXTURE_EXT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, GL_LEQUAL);
        }
        // Leaves the unit empty, so the texture is not still bound for sampling when it is
        // rendered into.
        BindSurfaceTextureGLES20(0, 2);
    }
    else if (surface.format != kDepthFormatNone)
        MakeRenderbufferStorageGLES20(surface, storage);
}

bool SetUsesSurface(const RenderTargetSetGLES20& set, const RenderSurfaceGLES20* surface)
{
    if (set.depth == surface)
        return true;
    for (int i = 0; i < set.count && i < 4; ++i)
        if (set.colors[i] == surface)
            return true;
    return false;
}

// The framebuffer comes first. Viewport and scissor are sent with each bind because changes made
// while the set was pending were just stored.
void BindRequestedSetGLES20()
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    glBindFramebuffer(GL_FRAMEBUFFER, FindOrCreateFramebufferGLES20(layer.requested));
    glViewport(layer.viewport[0], layer.viewport[1], layer.viewport[2], layer.viewport[3]);
    glScissor(layer.scissor[0], layer.scissor[1], layer.scissor[2], layer.scissor[3]);
}

// Tells GL that the contents are no longer needed, which can spare tile-based GPUs writing them to
// memory. It acts on the framebuffer bound at the moment, so it has to be called before the switch
// to another one. Without the extension it does nothing.
void DiscardAttachmentsGLES20(bool color, bool depth)
{
    const GLES2ExtraEntryPoints& extra = GetGLES2ExtraEntryPoints();
    if (!GetDeviceCapabilities().hasDiscardFramebuffer || extra.discardFramebuffer == nullptr)
        return;
    const RenderSurfaceGLES20* requestedColor = gSurfaceLayerGLES20.requested.colors[0];
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // Framebuffer 0 takes the names for colour, depth and stencil buffers, a framebuffer object
    // those of its attachment points. A back buffer that the host placed in an object of its own,
    // say framebuffer 1, therefore gets the attachment names.
    const bool defaultNames = requestedColor != nullptr && requestedColor->backBuffer && framebuffer == 0;
    const GLenum colorName = defaultNames ? GL_COLOR_EXT : GL_COLOR_ATTACHMENT0;
    const GLenum depthName = defaultNames ? GL_DEPTH_EXT : GL_DEPTH_ATTACHMENT;
    const GLenum stencilName = defaultNames ? GL_STENCIL_EXT : GL_STENCIL_ATTACHMENT;
    GLenum attachments[3];
    GLsizei count = 0;
    if (color)
        attachments[count++] = colorName;
    if (depth)
    {
        attachments[count++] = depthName;
        attachments[count++] = stencilName;
    }
    extra.discardFramebuffer(GL_FRAMEBUFFER, count, attachments);
}

// The discard requests of the bound set, taken before its targets change.
void DiscardBoundSetGLES20()
{
    RenderSurfaceGLES20* color = gSurfaceLayerGLES20.bound.colors[0];
    RenderSurfaceGLES20* depth = gSurfaceLayerGLES20.bound.depth;
    const bool discardColor = color != nullptr && color->shouldDiscard;
    const bool discardDepth = depth != nullptr && depth->shouldDiscard;
    if (color != nullptr)
        color->shouldDiscard = false;
    if (depth != nullptr)
        depth->shouldDiscard = false;
    if (discardColor || discardDepth)
        DiscardAttachmentsGLES20(discardColor, discardDepth);
}

// The clear requests of the bound set, carried out right after binding it.
void ClearBoundSetGLES20()
{
    RenderSurfaceGLES20* color = gSurfaceLayerGLES20.bound.colors[0];
    RenderSurfaceGLES20* depth = gSurfaceLayerGLES20.bound.depth;
    // The flags are read and reset before anything is cleared, so a request counts once, even
    // where clearInsteadOfReload is off and it is dropped.
    const bool clearColor = color != nullptr && color->shouldClear;
    const bool clearDepth = depth != nullptr && depth->shouldClear;
    if (color != nullptr)
        color->shouldClear = false;
    if (depth != nullptr)
        depth->shouldClear = false;
    if ((!clearColor && !clearDepth) || !GetDeviceCapabilities().clearInsteadOfReload)
        return;
    const float black[4] = {0, 0, 0, 1};
    const uint32_t flags = (clearColor ? kGfxClearColor : 0u) | (clearDepth ? kGfxClearDepth | kGfxClearStencil : 0u);
    GetRealGfxDevice().Clear(flags, black, 1.0f, 0);
}

// 1 byte alpha, 3 RGB, 4 RGBA and ARGB, 2 RGB565: the formats a read-back can fill.
int ReadbackBytesPerVader(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return 1;
    case kTexFormatRGB24: return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32: return 4;
    case kTexFormatRGB565: return 2;
    default: return 0;
    }
}

bool ReadbackGLFormat(int format, GLenum& vaderFormat, GLenum& type)
{
    switch (format)
    {
    case kTexFormatAlpha8: vaderFormat = GL_ALPHA; type = GL_UNSIGNED_BYTE; return true;
    case kTexFormatRGB24: vaderFormat = GL_RGB; type = GL_UNSIGNED_BYTE; return true;
    case kTexFormatRGBA32: vaderFormat = GL_RGBA; type = GL_UNSIGNED_BYTE; return true;
    case kTexFormatRGB565: vaderFormat = GL_RGB; type = GL_UNSIGNED_SHORT_5_6_5; return true;
    default: return false; // ARGB32 has no GL layout: read RGBA and convert.
    }
}
} // namespace

RenderSurfaceGLES20* CreateColorSurfaceGLES20(TextureID texture, GLuint renderbuffer, int width, int height,
                                              int dimension, uint32_t createFlags, int format, int samples)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // The range checks come before the table lookup, which they protect. Null tells the caller
    // that the surface cannot be made on this device.
    if (!caps.hasRenderToTexture || format < 0 || format >= kRenderTextureFormatCount ||
        !caps.supportsRenderTextureFormat[format])
        return nullptr;
    RenderSurfaceGLES20* surface = new RenderSurfaceGLES20();
    surface->colorSurface = true;
    surface->textureID = texture;
    surface->renderbuffer = renderbuffer;
    surface->width = width;
    surface->height = height;
    surface->dimension = dimension;
    surface->flags = createFlags;
    surface->format = format;
    surface->samples = std::min(samples, caps.maxSamples);
    if (texture != 0 && renderbuffer == 0)
        EnsureGLTextureNameGLES20(texture);
    // A depth-format colour surface gets no storage. Unless a renderbuffer was passed in, it is
    // later attached as renderbuffer 0 and its draw buffer becomes GL_NONE.
    if (!IsDepthRTFormat(format))
        MakeColorStorageGLES20(*surface);
    return surface;
}

RenderSurfaceGLES20* CreateDepthSurfaceGLES20(TextureID texture, GLuint renderbuffer, int width, int height,
                                              uint32_t createFlags, int depthFormat, int samples)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (!caps.hasRenderToTexture)
        return nullptr;
    RenderSurfaceGLES20* surface = new RenderSurfaceGLES20();
    surface->textureID = texture;
    surface->renderbuffer = renderbuffer;
    surface->width = width;
    surface->height = height;
    surface->flags = createFlags;
    surface->format = depthFormat;
    surface->samples = std::min(samples, caps.maxSamples);
    if (texture != 0 && renderbuffer == 0)
        EnsureGLTextureNameGLES20(texture);
    MakeDepthStorageGLES20(*surface);
    return surface;
}

// Takes the surface out of the layer before freeing it: its texture, the cached framebuffers that
// use it, its place in the requested and bound sets and its renderbuffer. Null and back-buffer
// surfaces are left alone, and the caller's pointer is then not changed; otherwise it is set to
// null.
void DestroyRenderSurfaceGLES20(RenderSurfaceGLES20*& surface)
{
    if (surface == nullptr || surface->backBuffer)
        return;
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    if (surface->textureID != 0)
        GetRealGfxDevice().DeleteTexture(static_cast<TextureID>(surface->textureID));

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    for (auto entry = layer.framebuffers.begin(); entry != layer.framebuffers.end();)
    {
        if (!SetUsesSurface(entry->first, surface))
        {
            ++entry;
            continue;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, entry->second);
        for (int i = 0; i < entry->first.count; ++i)
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, 0, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        // If the framebuffer deleted next is the one bound, GL falls back to framebuffer 0; the
        // branches after the loop then bind the requested set again.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &entry->second);
        entry = layer.framebuffers.erase(entry);
    }

    if (SetUsesSurface(layer.requested, surface))
    {
        LogError("RenderTexture warning: Destroying active render texture. Switching to main context.");
        layer.requested = layer.backBufferSet;
        // The bound set follows, so no set keeps a pointer to the freed record.
        layer.bound = layer.backBufferSet;
        layer.requestedSetBound = true;
        BindRequestedSetGLES20();
    }
    else if (SetUsesSurface(layer.bound, surface))
    {
        // The bound set must not keep the freed record: its discard requests are read later.
        layer.bound = layer.backBufferSet;
        BindRequestedSetGLES20();
    }
    if (surface->renderbuffer != 0)
        glDeleteRenderbuffers(1, &surface->renderbuffer);
    delete surface;
    surface = nullptr;
}

// Returns the framebuffer of a set, building it on first use. A newly built one is left bound
// while a cached one is not bound at all, so callers bind the result themselves or restore the old
// binding.
GLuint FindOrCreateFramebufferGLES20(const RenderTargetSetGLES20& set)
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    auto found = layer.framebuffers.find(set);
    if (found != layer.framebuffers.end())
        return found->second;

    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const GLES2ExtraEntryPoints& extra = GetGLES2ExtraEntryPoints();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLenum drawBuffers[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    bool depthAsRenderbuffer = false;
    for (int i = 0; i < set.count && i < 4; ++i)
    {
        const RenderSurfaceGLES20* color = set.colors[i];
        if (color == nullptr)
            continue;
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + i;
        drawBuffers[i] = attachment;
        const GLuint texture = GLTextureNameOf(color->textureID);
        // A surface without a GL texture is attached as a renderbuffer. The placeholders have
        // neither, and their draw buffer goes back to GL_NONE.
        if (texture == 0 || IsDepthRTFormat(color->format))
        {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, color->renderbuffer);
            if (color->samples > 1 && !caps.hasMultisampledRenderToTexture)
                depthAsRenderbuffer = true;
            if (color->renderbuffer == 0)
                drawBuffers[i] = GL_NONE;
        }
        else if (color->dimension == 4)
        {
            const int face = set.face < 0 ? 0 : set.face > 5 ? 5 : set.face;
            glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, texture,
                                   set.mipLevel);
        }
        else if (color->samples >= 2 && caps.hasMultisampledRenderToTexture &&
                 extra.framebufferTexture2DMultisample != nullptr)
        {
            // Rendering uses several samples here and GL resolves them into the ordinary texture
            // by itself, so no separate resolve is needed.
            extra.framebufferTexture2DMultisample(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, set.mipLevel,
                                                  color->samples);
            depthAsRenderbuffer = true;
        }
        else
            glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, set.mipLevel);
    }
    if (caps.hasMRT && extra.drawBuffers != nullptr)
        extra.drawBuffers(set.count, drawBuffers);

    if (const RenderSurfaceGLES20* depth = set.depth)
    {
        const bool packed = caps.hasStencil && depth->packedDepthStencil;
        const GLuint depthTexture = GLTextureNameOf(depth->textureID);
        // Attachments must agree in their sample count, so beside multisampled colour the depth is
        // taken from its renderbuffer.
        if (depthTexture != 0 && !depthAsRenderbuffer)
        {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
            // Stencil is attached on its own, with 0 when there is none, since ES 2.0 has no
            // combined depth-stencil attachment point.
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                                   caps.hasStencilInDepthTexture && packed ? depthTexture : 0, 0);
        }
        else
        {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth->renderbuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      packed ? depth->renderbuffer : 0);
        }
    }
    // An incomplete framebuffer is kept and used all the same.
    glCheckFramebufferStatus(GL_FRAMEBUFFER);
    layer.framebuffers.emplace(set, framebuffer);
    return framebuffer;
}

namespace
{
bool CanResolveMultisampleGLES20()
{
    return GetDeviceCapabilities().hasAppleMSAA && GetGLES2ExtraEntryPoints().resolveMultisampleFramebufferAPPLE != nullptr;
}

// Resolves the bound multisampled target into destination's framebuffer, left bound for drawing.
void ResolveIntoGLES20(RenderSurfaceGLES20* destination)
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    if (layer.bound.depth != nullptr && layer.bound.depth->shouldDiscard)
    {
        DiscardAttachmentsGLES20(false, true);
        layer.bound.depth->shouldDiscard = false;
    }
    // previous is the multisampled framebuffer. It has to be saved before the lookup, which may
    // bind a new one, because it becomes the read side of the resolve.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    RenderTargetSetGLES20 set;
    set.colors[0] = destination != nullptr ? destination : &layer.colorPlaceholder;
    set.depth = &layer.depthPlaceholder;
    const GLuint framebuffer = FindOrCreateFramebufferGLES20(set);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, static_cast<GLuint>(previous));
    GetGLES2ExtraEntryPoints().resolveMultisampleFramebufferAPPLE();
    DiscardAttachmentsGLES20(true, false);
    if (layer.bound.colors[0] != nullptr)
        layer.bound.colors[0]->shouldDiscard = false;
}

// A multisampled target cannot be copied or read from directly: a single-sampled copy of
// the requested target is resolved into and left bound. Null when none is needed; the
// caller rebinds what it read before and destroys the copy.
RenderSurfaceGLES20* CreateResolvedCopyGLES20()
{
    const RenderSurfaceGLES20* current = gSurfaceLayerGLES20.requested.colors[0];
    if (current == nullptr || current->samples < 2 || !CanResolveMultisampleGLES20())
        return nullptr;
    // The copy has one sample and the full size of the current target, so coordinates given for
    // the target hold for the copy as well.
    RenderSurfaceGLES20* copy = CreateColorSurfaceGLES20(GetRealGfxDevice().CreateTextureID(), 0, current->width,
                                                         current->height, 2, 0, current->format, 1);
    if (copy == nullptr)
        return nullptr;
    ResolveIntoGLES20(copy);
    RenderTargetSetGLES20 set;
    set.colors[0] = copy;
    set.depth = &gSurfaceLayerGLES20.depthPlaceholder;
    glBindFramebuffer(GL_FRAMEBUFFER, FindOrCreateFramebufferGLES20(set));
    return copy;
}

// The earlier framebuffer is bound again first: DestroyRenderSurfaceGLES20 saves and restores the
// current binding, and would otherwise restore the copy's framebuffer just before deleting it.
void DestroyResolvedCopyGLES20(RenderSurfaceGLES20* copy, GLint previousFramebuffer)
{
    if (copy == nullptr)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    DestroyRenderSurfaceGLES20(copy);
}
} // namespace

void ResolveColorSurfaceGLES20(RenderSurfaceGLES20* source, RenderSurfaceGLES20* destination)
{
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface)
    {
        LogMessage("RenderTexture: Resolving non-color surfaces.", 0, "", 0, kLogModeWarning, 0, 0);
        return;
    }
    if (source->renderbuffer == 0 || GLTextureNameOf(destination->textureID) == 0)
    {
        LogMessage("RenderTexture: Resolving NULL buffers.", 0, "", 0, kLogModeWarning, 0, 0);
        return;
    }
    if (CanResolveMultisampleGLES20())
        ResolveIntoGLES20(destination);
}

// Copies a rectangle of the current target into a texture. Binding pending targets first matters
// because the copy reads the bound framebuffer, which may still be the one before the last change.
void GrabIntoRenderTextureGLES20(RenderSurfaceGLES20* destination, int x, int y, int width, int height)
{
    if (destination == nullptr || destination->backBuffer)
        return;
    BindPendingRenderTargetsGLES20();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const RenderSurfaceGLES20* current = gSurfaceLayerGLES20.requested.colors[0];
    // A grab of the whole multisampled target can be resolved straight into the destination. A
    // part of it, say 100x100 of 200x200, goes through a resolved copy and glCopyTexSubImage2D.
    if (current != nullptr && current->samples > 1 && CanResolveMultisampleGLES20() && x == 0 && y == 0 &&
        width == current->width && height == current->height)
    {
        ResolveIntoGLES20(destination);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return;
    }
    RenderSurfaceGLES20* copy = CreateResolvedCopyGLES20();
    BindSurfaceTextureGLES20(destination->textureID, 2);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    DestroyResolvedCopyGLES20(copy, previous);
}

// Reads the host's framebuffer and its bit depths once. It has to run while that framebuffer is
// still bound, because whatever is bound now is recorded as the back buffer; the functions that
// switch targets therefore call it ahead of the bind.
void InitBackBufferInfoGLES20()
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    if (layer.backBufferInfoRead)
        return;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    layer.framebuffers[layer.backBufferSet] = static_cast<GLuint>(framebuffer);
    GLint bits[4] = {};
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_GREEN_BITS, &bits[1]);
    glGetIntegerv(GL_BLUE_BITS, &bits[2]);
    glGetIntegerv(GL_ALPHA_BITS, &bits[3]);
    auto bitsAre = [&bits](int r, int g, int b, int a) { return bits[0] == r && bits[1] == g && bits[2] == b && bits[3] == a; };
    // Bits 5, 6, 5, 0 give format 4 and 4, 4, 4, 4 give 5; sizes that match none of the three,
    // such as 8, 8, 8, 8, give 0.
    layer.backBufferColorFormat = bitsAre(4, 4, 4, 4) ? 5 : bitsAre(5, 5, 5, 1) ? 6 : bitsAre(5, 6, 5, 0) ? 4 : 0;
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    // No depth bits give 0, 16 give 1 and any other number, such as 24, gives 2.
    layer.backBufferDepthFormat = depthBits == 0 ? 0 : depthBits == 16 ? 1 : 2;
    layer.backBufferInfoRead = true;
}

int GetBackBufferDepthFormatGLES20()
{
    return gSurfaceLayerGLES20.backBufferDepthFormat;
}

// Records the new targets and returns whether they differ from the ones requested before. GL is
// switched later, when something needs the targets, unless bindTargetsImmediately is set; several
// changes without a draw between them can thus cost one bind.
bool SetRenderTargetsGLES20(int count, RenderSurfaceGLES20* const* colors, RenderSurfaceGLES20* depth, int mipLevel,
                            int face)
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    RenderTargetSetGLES20 set;
    set.count = count;
    for (int i = 0; i < count && i < 4; ++i)
        set.colors[i] = colors[i];
    set.depth = depth;
    set.mipLevel = mipLevel;
    set.face = face;
    if (set == layer.requested)
        return false;
    ++GetRealGfxDevice().GetLiveFrameStats().renderTargetChanges;
    InitBackBufferInfoGLES20();
    // Comes before requested is overwritten, since the discard reads the old set to choose
    // attachment names and acts on the framebuffer still bound.
    DiscardBoundSetGLES20();
    layer.requested = set;
    layer.requestedSetBound = false;
    if (GetDeviceCapabilities().bindTargetsImmediately)
        BindPendingRenderTargetsGLES20();
    return true;
}

// Carries out a pending target change and returns at once when there is none, so it can be called
// before each draw, grab or read-back.
void BindPendingRenderTargetsGLES20()
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    if (layer.requestedSetBound)
        return;
    // Set ahead of the work below, which calls back into the device: a nested call then finds
    // nothing pending instead of binding again.
    layer.requestedSetBound = true;
    // Read before bound is replaced, because its mipmaps are built further down, once rendering
    // has moved away from it.
    RenderSurfaceGLES20* previousColor = layer.bound.colors[0];
    layer.bound = layer.requested;
    InitBackBufferInfoGLES20();
    BindRequestedSetGLES20();
    ClearBoundSetGLES20();
    if (layer.requested.depth != nullptr)
        layer.requested.depth->shouldClear = false;
    if (layer.requested.colors[0] != nullptr)
        layer.requested.colors[0]->shouldClear = false;
    const uint32_t autoMips = kSurfaceMipMaps | kSurfaceAutoGenerateMips;
    if (previousColor != nullptr && (previousColor->flags & autoMips) == autoMips)
    {
        BindSurfaceTextureGLES20(previousColor->textureID, previousColor->dimension);
        glGenerateMipmap(TextureTargetOfDimension(previousColor->dimension));
    }
}

// The index is ignored; the first colour target is returned for any value.
RenderSurfaceGLES20* GetActiveColorSurfaceGLES20(int)
{
    return gSurfaceLayerGLES20.requested.colors[0];
}

RenderSurfaceGLES20* GetActiveDepthSurfaceGLES20()
{
    return gSurfaceLayerGLES20.requested.depth;
}

// Marks the contents as unneeded. A discard is noted just for a surface in the requested set, as
// GL can discard attachments of the bound framebuffer alone; a clear request waits until the
// surface is next bound.
void DiscardContentsGLES20(RenderSurfaceGLES20* surface)
{
    if (surface == nullptr)
        return;
    const RenderTargetSetGLES20& requested = gSurfaceLayerGLES20.requested;
    const bool active = surface->colorSurface ? surface == requested.colors[0] : surface == requested.depth;
    surface->shouldDiscard = active && GetDeviceCapabilities().hasDiscardFramebuffer;
    surface->shouldClear = GetDeviceCapabilities().clearInsteadOfReload;
}

bool RequestedTargetHasColorGLES20()
{
    const RenderSurfaceGLES20* color = gSurfaceLayerGLES20.requested.colors[0];
    return color == nullptr || color->backBuffer || !IsDepthRTFormat(color->format);
}

bool RequestedTargetIsMultisampledGLES20()
{
    const RenderSurfaceGLES20* color = gSurfaceLayerGLES20.requested.colors[0];
    return color != nullptr && color->samples > 1;
}

int GetCurrentColorFormatGLES20()
{
    const RenderSurfaceGLES20* color = gSurfaceLayerGLES20.requested.colors[0];
    if (color != nullptr)
        return color->format;
    InitBackBufferInfoGLES20();
    return gSurfaceLayerGLES20.backBufferColorFormat;
}

// Does not query GL itself: the back-buffer format is 0 until InitBackBufferInfoGLES20 has run.
int GetSurfaceColorFormatGLES20(const RenderSurfaceGLES20* surface)
{
    return surface == nullptr || surface->backBuffer ? gSurfaceLayerGLES20.backBufferColorFormat : surface->format;
}

// The rectangle is kept in any case and goes to GL at once when the requested targets are bound.
// Otherwise BindRequestedSetGLES20 sends it after the switch. SetScissorGLES20 follows the same
// rule.
void SetViewportGLES20(int x, int y, int width, int height)
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    layer.viewport[0] = x;
    layer.viewport[1] = y;
    layer.viewport[2] = width;
    layer.viewport[3] = height;
    if (layer.requestedSetBound)
        glViewport(x, y, width, height);
}

void SetScissorGLES20(int x, int y, int width, int height)
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    layer.scissor[0] = x;
    layer.scissor[1] = y;
    layer.scissor[2] = width;
    layer.scissor[3] = height;
    if (layer.requestedSetBound)
        glScissor(x, y, width, height);
}

// Goes back to the back buffer for a new frame. The bind is left pending, and with it the clear,
// until a draw or another user needs the targets.
void BeginFrameTargetsGLES20(bool clear)
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    layer.backBufferColor.shouldClear = clear;
    layer.backBufferDepth.shouldClear = clear;
    layer.requested = layer.backBufferSet;
    layer.requestedSetBound = false;
}

void EndFrameDiscardGLES20()
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    if (layer.bound.depth == &layer.backBufferDepth)
        DiscardAttachmentsGLES20(false, true);
}

// Empties the map without a GL call, so it works when the context that owned the names is already
// gone.
void ForgetFramebuffersGLES20()
{
    gSurfaceLayerGLES20.framebuffers.clear();
}

// Puts the layer into its starting state and returns pointers to the two back-buffer records.
// These live in the global layer, so they must not be deleted; backBuffer being set makes
// DestroyRenderSurfaceGLES20 skip them.
void InitBackBufferSurfacesGLES20(RenderSurfaceGLES20*& color, RenderSurfaceGLES20*& depth)
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    layer.framebuffers.clear();
    layer.colorPlaceholder = RenderSurfaceGLES20();
    layer.colorPlaceholder.colorSurface = true;
    layer.colorPlaceholder.backBuffer = true;
    layer.depthPlaceholder = RenderSurfaceGLES20();
    layer.depthPlaceholder.backBuffer = true;
    layer.backBufferColor = layer.colorPlaceholder;
    layer.backBufferDepth = layer.depthPlaceholder;
    layer.backBufferSet = RenderTargetSetGLES20();
    layer.backBufferSet.colors[0] = &layer.backBufferColor;
    layer.backBufferSet.depth = &layer.backBufferDepth;
    layer.requested = layer.bound = layer.backBufferSet;
    layer.requestedSetBound = true;
    layer.backBufferInfoRead = false;
    layer.backBufferColorFormat = 0;
    // Framebuffer 0 stands in until InitBackBufferInfoGLES20 asks GL which one the host uses.
    layer.framebuffers[layer.backBufferSet] = 0;
    color = &layer.backBufferColor;
    depth = &layer.backBufferDepth;
}

void ShutdownRenderSurfacesGLES20()
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    layer.framebuffers.clear();
    layer.requested = layer.bound = layer.backBufferSet;
    layer.backBufferInfoRead = false;
}

// Shrinks the read to the part that lands in the image: 100 pixels wide at destX 10 in a 64-pixel
// image become 54. The subtraction is done in 64 bits, so a far negative destX cannot overflow
// before it is refused. On failure width and height stay as they were.
bool ClipReadbackToImageGLES(const ImageReference& image, int& width, int& height, int destX, int destY)
{
    const int64_t fitWidth = std::min<int64_t>(width, int64_t{image.width} - destX);
    const int64_t fitHeight = std::min<int64_t>(height, int64_t{image.height} - destY);
    if (destX < 0 || destY < 0 || fitWidth <= 0 || fitHeight <= 0)
    {
        LogError(FormatString("ReadbackImage: a %dx%d read at (%d, %d) does not land in the %dx%d image", width, height,
                              destX, destY, image.width, image.height));
        return false;
    }
    width = static_cast<int>(fitWidth);
    height = static_cast<int>(fitHeight);
    return true;
}

bool ReadbackImageGLES20(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    BindPendingRenderTargetsGLES20();
    // Rows are packed without padding: three RGB24 pixels take 9 bytes, where the default
    // alignment of 4 would make them 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const int bytesPerVader = ReadbackBytesPerVader(image.format);
    if (bytesPerVader == 0 || image.data == nullptr)
        return false;
    if (!ClipReadbackToImageGLES(image, width, height, destX, destY))
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    RenderSurfaceGLES20* copy = CreateResolvedCopyGLES20();
    uint8_t* destination = image.data + destY * image.rowBytes + destX * bytesPerVader;
    GLenum vaderFormat = 0;
    GLenum type = 0;
    GLint readFormat = 0;
    GLint readType = 0;
    // Asked after the resolved copy is bound, as the answer depends on the current framebuffer.
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    // ES 2.0 promises RGBA bytes plus one pair of the implementation's choice. Reading directly
    // needs that pair to fit the image and the read to span its full width; after clipping this
    // also means destX is 0.
    if (ReadbackGLFormat(image.format, vaderFormat, type) && static_cast<GLint>(vaderFormat) == readFormat &&
        static_cast<GLint>(type) == readType && image.width == width)
    {
        glReadPixels(x, y, width, height, vaderFormat, type, destination);
        DestroyResolvedCopyGLES20(copy, previous);
        return true;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(CalculateImageSize(width, height, kTexFormatRGBA32)));
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const ImageView source(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    ImageView target(width, height, image.rowBytes, image.format, destination);
    target.BlitImage(source);
    DestroyResolvedCopyGLES20(copy, previous);
    return true;
}

// Wraps GL objects made elsewhere. A given record is reused in place, so pointers to it stay
// valid, and keeps its texture id, which is pointed at the new GL texture.
RenderSurfaceGLES20* CreateExternalColorSurfaceGLES20(RenderSurfaceGLES20* existing, GLuint texture,
                                                      GLuint renderbuffer, int width, int height, bool is32Bit,
                                                      int samples, bool backBuffer)
{
    const TextureID id =
        existing != nullptr ? static_cast<TextureID>(existing->textureID) : GetRealGfxDevice().CreateTextureID();
    TextureIdMap::Register(id, texture);
    RenderSurfaceGLES20* surface = existing != nullptr ? existing : new RenderSurfaceGLES20();
    *surface = RenderSurfaceGLES20();
    surface->textureID = id;
    surface->colorSurface = true;
    surface->dimension = 2;
    surface->format = is32Bit ? kRTFormatARGB32 : kRTFormatRGB565;
    surface->renderbuffer = renderbuffer;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->backBuffer = backBuffer;
    return surface;
}

RenderSurfaceGLES20* CreateExternalDepthSurfaceGLES20(RenderSurfaceGLES20* existing, GLuint texture,
                                                      GLuint renderbuffer, int width, int height, bool is24Bit,
                                                      int samples, bool backBuffer)
{
    const TextureID id =
        existing != nullptr ? static_cast<TextureID>(existing->textureID) : GetRealGfxDevice().CreateTextureID();
    TextureIdMap::Register(id, texture);
    RenderSurfaceGLES20* surface = existing != nullptr ? existing : new RenderSurfaceGLES20();
    *surface = RenderSurfaceGLES20();
    surface->textureID = id;
    surface->format = is24Bit ? kDepthFormat24 : kDepthFormat16;
    surface->renderbuffer = renderbuffer;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->backBuffer = backBuffer;
    return surface;
}

// Frees the record alone; the GL texture, the renderbuffer and any framebuffer entry naming it are
// not touched.
void FreeExternalSurfaceGLES20(RenderSurfaceGLES20* surface)
{
    delete surface;
}

// Files a framebuffer made elsewhere under its surfaces, so that a later lookup of the set finds
// it instead of building one. Null surfaces are replaced by the placeholders, and an entry already
// there is overwritten.
void RegisterFramebufferGLES20(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth, GLuint framebuffer)
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    RenderTargetSetGLES20 set;
    set.colors[0] = color != nullptr ? color : &layer.colorPlaceholder;
    set.depth = depth != nullptr ? depth : &layer.depthPlaceholder;
    layer.framebuffers[set] = framebuffer;
}

// Makes the given surfaces the back buffer. Their records are copied, so later changes to them do
// not reach the layer, and their framebuffer is stored under backBufferSet, the key that a switch
// to the back buffer looks up.
void SetBackBufferSurfacesGLES20(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth)
{
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    if (color != nullptr)
        layer.backBufferColor = *color;
    if (depth != nullptr)
        layer.backBufferDepth = *depth;
    RenderTargetSetGLES20 set;
    set.colors[0] = color != nullptr ? color : &layer.colorPlaceholder;
    set.depth = depth;
    // The lookup below may bind a new framebuffer; the binding is restored so that the bound set
    // still describes GL.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    layer.framebuffers[layer.backBufferSet] = FindOrCreateFramebufferGLES20(set);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void SetBackBufferSurfacesForPresentGLES20(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth)
{
    SetBackBufferSurfacesGLES20(color, depth);
    RenderSurfaceLayerGLES20& layer = gSurfaceLayerGLES20;
    // Keeps InitBackBufferInfoGLES20 from replacing the framebuffer just stored with whichever one
    // happens to be bound.
    layer.backBufferInfoRead = true;
    layer.backBufferColor.shouldClear = true;
    layer.backBufferDepth.shouldClear = true;
    layer.requested = layer.backBufferSet;
    layer.requestedSetBound = false;
}
