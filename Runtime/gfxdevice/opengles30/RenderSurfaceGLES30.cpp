/*
 * Turns colour and depth surfaces into OpenGL ES framebuffers that are built once per distinct set
 * of attachments and then reused. Surfaces attach themselves to whichever framebuffer is bound,
 * and the framebuffer constructor drives those calls from a key of raw surface pointers. Because
 * the cache compares these pointers, a surface must be forgotten by the cache before it is
 * deleted. Binding a framebuffer also picks its draw buffers and uses up the one-shot invalidate
 * bit kept on its surfaces. The host functions at the end wrap externally made textures,
 * renderbuffers and framebuffers in the same types.
 */
#include "Runtime/gfxdevice/opengles30/RenderSurfaceGLES30.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"

namespace render_surface_gles30
{
const float kSurfaceBindMipBias = INFINITY;

// Looked up at every attach instead of being stored in the surface, so an id registered again with
// another GL name takes effect at the next attach. BindSurfaceTexture reads a result of 0 as no
// name yet.
GLuint GLTextureNameOfGLES30(TextureID texture)
{
    return static_cast<GLuint>(TextureIdMap::Query(static_cast<int64_t>(texture)));
}

// Makes sure the id has a GL name and binds it on unit 0 through the device, so the unit
// cache stays true.
void BindSurfaceTexture(TextureID texture, int dimension)
{
    if (GLTextureNameOfGLES30(texture) == 0)
    {
        // glGenTextures only reserves a name; the first bind fixes whether it is a 2D or a cube
        // texture. The dimension passed below must therefore suit the later glTexImage2D target:
        // the constructors pass 2 for GL_TEXTURE_2D and 4 for cube faces.
        GLuint name = 0;
        glGenTextures(1, &name);
        TextureIdMap::Register(static_cast<int64_t>(texture), name);
    }
    GetRealGfxDevice().SetTexture(kShaderFragment, 0, 0, texture, dimension, kSurfaceBindMipBias);
}

// The six face targets are consecutive enum values, so the face is a plain offset. Clamping turns
// the key's default face of -1 into 0, the positive X face, and a face of 9 into 5, the negative Z
// face.
GLenum CubeFaceTarget(int face)
{
    return GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(std::clamp(face, 0, 5));
}

// Attaches level 0 to the bound framebuffer. A packed format such as GL_DEPTH24_STENCIL8 needs the
// same image on both attachment points, or stencil tests would have no buffer;
// GL_DEPTH_COMPONENT24 gets the depth point alone.
void AttachDepthTarget(GLenum internalFormat, GLenum textarget, GLuint texture)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, textarget, texture, 0);
    if (IsDepthStencilFormatGLES30(internalFormat))
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, textarget, texture, 0);
}

// Used for the log only. A status without a case, such as GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE,
// comes out as the default text.
const char* FramebufferStatusText(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_COMPLETE: return "COMPLETE";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "UNSUPPORTED";
    default: return "unknown error";
    }
}

// The downcast is valid only once the renderer type has been checked. Callers get null both before
// a device exists and while another renderer runs, and have to handle it.
GfxDeviceGLES30* CurrentDeviceGLES30()
{
    if (!IsGfxDeviceCreated())
        return nullptr;
    GfxDevice& device = GetRealGfxDevice();
    return device.GetRenderer() == kGfxRendererOpenGLES30 ? static_cast<GfxDeviceGLES30*>(&device) : nullptr;
}

// An unchecked downcast: the base must be part of a RenderSurfaceGLES30. Null stays null, which
// the callers rely on for absent surfaces.
RenderSurfaceGLES30* SurfaceOfBase(RenderSurfaceBase* base)
{
    return static_cast<RenderSurfaceGLES30*>(base);
}
} // namespace render_surface_gles30

using namespace render_surface_gles30;

// Width, height and samples are members of the base class, so they are assigned in the body and
// not in the initializer list.
RenderSurfaceGLES30::RenderSurfaceGLES30(int surfaceKind, GLenum format, int surfaceWidth, int surfaceHeight,
                                         int surfaceSamples)
    : kind(surfaceKind), internalFormat(format)
{
    width = surfaceWidth;
    height = surfaceHeight;
    samples = surfaceSamples;
}

RenderTexture2DGLES30::RenderTexture2DGLES30(TextureID texture, GLenum format, int surfaceWidth, int surfaceHeight,
                                             bool storageExists)
    : RenderSurfaceGLES30(kSurfaceTexture2D, format, surfaceWidth, surfaceHeight, 1)
{
    textureID = texture;
    // A texture whose storage was made elsewhere is only recorded: no bind and no allocation, so
    // its contents stay as they are.
    if (storageExists)
        return;
    BindSurfaceTexture(texture, 2);
    GLenum pixelFormat = 0;
    GLenum type = 0;
    GetFormatAndTypeGLES30(format, pixelFormat, type);
    // Allocates level 0 with undefined contents, since no pixels are passed. The format needs a
    // row in GetFormatAndTypeGLES30; without one, format and type are 0 and GL rejects the call.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), surfaceWidth, surfaceHeight, 0, pixelFormat, type,
                 nullptr);
}

RenderTexture2DGLES30::~RenderTexture2DGLES30()
{
    // The texture is deleted through the device by its id, so nothing is done once the device is
    // gone.
    if (IsGfxDeviceCreated())
        GetRealGfxDevice().DeleteTexture(static_cast<TextureID>(textureID));
}

// Index 2 goes to GL_COLOR_ATTACHMENT2. The face is ignored, as a 2D texture has a single image
// per level.
void RenderTexture2DGLES30::AttachColor(int index, int)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), GL_TEXTURE_2D,
                           GLTextureNameOfGLES30(static_cast<TextureID>(textureID)), 0);
}

void RenderTexture2DGLES30::AttachDepth(int)
{
    AttachDepthTarget(internalFormat, GL_TEXTURE_2D, GLTextureNameOfGLES30(static_cast<TextureID>(textureID)));
}

RenderTextureCubeGLES30::RenderTextureCubeGLES30(TextureID texture, GLenum format, int surfaceWidth,
                                                 int surfaceHeight)
    : RenderSurfaceGLES30(kSurfaceTextureCube, format, surfaceWidth, surfaceHeight, 1)
{
    textureID = texture;
    BindSurfaceTexture(texture, 4);
    GLenum pixelFormat = 0;
    GLenum type = 0;
    GetFormatAndTypeGLES30(format, pixelFormat, type);
    // A cube texture is complete only when all six faces have storage of the same size and format.
    // GL also refuses faces that are not square, so width and height must be equal.
    for (int face = 0; face < 6; ++face)
        glTexImage2D(CubeFaceTarget(face), 0, static_cast<GLint>(format), surfaceWidth, surfaceHeight, 0,
                     pixelFormat, type, nullptr);
}

RenderTextureCubeGLES30::~RenderTextureCubeGLES30()
{
    if (IsGfxDeviceCreated())
        GetRealGfxDevice().DeleteTexture(static_cast<TextureID>(textureID));
}

// One cube texture can sit in several framebuffers, one per face; the face is part of the
// framebuffer key, which keeps them apart.
void RenderTextureCubeGLES30::AttachColor(int index, int face)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), CubeFaceTarget(face),
                           GLTextureNameOfGLES30(static_cast<TextureID>(textureID)), 0);
}

void RenderTextureCubeGLES30::AttachDepth(int face)
{
    AttachDepthTarget(internalFormat, CubeFaceTarget(face), GLTextureNameOfGLES30(static_cast<TextureID>(textureID)));
}

RenderBufferGLES30::RenderBufferGLES30(GLenum format, int surfaceWidth, int surfaceHeight, int surfaceSamples,
                                       GLuint name)
    : RenderSurfaceGLES30(kSurfaceRenderbuffer, format, surfaceWidth, surfaceHeight, surfaceSamples),
      renderbuffer(name)
{
    // A given name already has storage, so only the record is made. Otherwise the new renderbuffer
    // is left bound to GL_RENDERBUFFER after its storage is allocated.
    if (renderbuffer != 0)
        return;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Sample counts of 0 and 1 both take the plain single-sampled storage; multisampled storage
    // starts at 2.
    if (surfaceSamples < 2)
        glRenderbufferStorage(GL_RENDERBUFFER, format, surfaceWidth, surfaceHeight);
    else
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, surfaceSamples, format, surfaceWidth, surfaceHeight);
}

RenderBufferGLES30::~RenderBufferGLES30()
{
    // A name of 0 means there is no GL object to delete. FramebufferCacheGLES30::ForgetAll sets it
    // to 0 for this reason after a lost context.
    if (renderbuffer != 0)
        glDeleteRenderbuffers(1, &renderbuffer);
}

void RenderBufferGLES30::AttachColor(int index, int)
{
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), GL_RENDERBUFFER,
                              renderbuffer);
}

void RenderBufferGLES30::AttachDepth(int)
{
    // Depth and stencil share one renderbuffer for packed formats, as in AttachDepthTarget.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    if (IsDepthStencilFormatGLES30(internalFormat))
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
}

// Built from six separate renderbuffers, since a renderbuffer has no faces. The name 0 makes each
// one allocate its own storage, and this object owns all six.
RenderBufferCubeGLES30::RenderBufferCubeGLES30(GLenum format, int surfaceWidth, int surfaceHeight, int surfaceSamples)
    : RenderSurfaceGLES30(kSurfaceRenderbufferCube, format, surfaceWidth, surfaceHeight, surfaceSamples)
{
    for (RenderBufferGLES30*& face : faces)
        face = new RenderBufferGLES30(format, surfaceWidth, surfaceHeight, surfaceSamples, 0);
}

RenderBufferCubeGLES30::~RenderBufferCubeGLES30()
{
    for (RenderBufferGLES30* face : faces)
        delete face;
}

void RenderBufferCubeGLES30::AttachColor(int index, int face)
{
    // The face picks the renderbuffer here, so -1 is passed on: RenderBufferGLES30 ignores that
    // argument. Clamping keeps the default face of -1 inside the array, at face 0.
    faces[std::clamp(face, 0, 5)]->AttachColor(index, -1);
}

void RenderBufferCubeGLES30::AttachDepth(int face)
{
    faces[std::clamp(face, 0, 5)]->AttachDepth(-1);
}

// Has no GL object behind it: the internal format is 0 and both attach methods are empty.
DummyRenderSurfaceGLES30::DummyRenderSurfaceGLES30(int surfaceWidth, int surfaceHeight, bool color)
    : RenderSurfaceGLES30(kSurfacePlaceholder, 0, surfaceWidth, surfaceHeight, 1)
{
    colorSurface = color;
}

// A strict ordering over count, depth, face and then the colours in use, so equal attachment sets
// meet in one map entry. Colours at or past count are not compared: two keys with count 1 that
// differ only in colors[1] are equal. std::less is used because a plain less-than on unrelated
// pointers has no guaranteed order.
bool FramebufferKeyGLES30::operator<(const FramebufferKeyGLES30& other) const
{
    if (count != other.count)
        return count < other.count;
    if (depth != other.depth)
        return std::less<const void*>()(depth, other.depth);
    if (face != other.face)
        return face < other.face;
    for (int i = 0; i < std::clamp(count, 0, 4); ++i)
        if (colors[i] != other.colors[i])
            return std::less<const void*>()(colors[i], other.colors[i]);
    return false;
}

// Expects a real surface. Null would match each key without a depth surface, and ForgetSurface
// would then drop those framebuffers.
bool FramebufferKeyGLES30::Holds(const RenderSurfaceGLES30* surface) const
{
    if (depth == surface)
        return true;
    for (int i = 0; i < std::clamp(count, 0, 4); ++i)
        if (colors[i] == surface)
            return true;
    return false;
}

FramebufferGLES30::FramebufferGLES30(const FramebufferKeyGLES30& attachments, int64_t existingName)
    : key(attachments)
{
    // The name is 64 bits wide so that -1 can mean none while every GLuint, 0 included, remains a
    // valid existing name. Name 0 is the context's own default framebuffer.
    if (existingName != -1)
    {
        name = static_cast<GLuint>(existingName);
        return;
    }
    // Attach calls work on the bound framebuffer, so the new one is bound while it is filled. The
    // earlier binding is put back at the end, and building a framebuffer in the middle of a pass
    // does not redirect the caller's drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    for (int i = 0; i < std::clamp(key.count, 0, 4); ++i)
        if (key.colors[i] != nullptr && key.colors[i]->kind != kSurfacePlaceholder)
            key.colors[i]->AttachColor(i, key.face);
    // No placeholder check is needed for depth, because a placeholder's AttachDepth does nothing.
    if (key.depth != nullptr)
        key.depth->AttachDepth(key.face);
    // An incomplete framebuffer is only logged. The object keeps its name and is cached like any
    // other, so the message appears once per key and not at each bind.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        LogError(FormatString("Framebuffer is not complete: %s", FramebufferStatusText(status)));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// With count 2 and colours null and A the result is 1. A placeholder counts as a surface here,
// since only null is skipped.
int FramebufferGLES30::FirstColorIndex() const
{
    for (int i = 0; i < std::clamp(key.count, 0, 4); ++i)
        if (key.colors[i] != nullptr)
            return i;
    return -1;
}

FramebufferGLES30* FramebufferCacheGLES30::FindOrCreateFramebuffer(const FramebufferKeyGLES30& key,
                                                                   int64_t existingName)
{
    // The map holds key pointers but compares what they point at, so the address of a caller's
    // temporary key is enough for the lookup. On a hit existingName is ignored and the cached
    // framebuffer is returned unchanged.
    const auto found = m_Framebuffers.find(&key);
    if (found != m_Framebuffers.end())
        return found->second;
    FramebufferGLES30* framebuffer = new FramebufferGLES30(key, existingName);
    // The map key must point at the framebuffer's own copy, because the caller's key is often a
    // local that is soon gone. That copy must not change while the entry exists, or the map order
    // breaks.
    m_Framebuffers.emplace(&framebuffer->key, framebuffer);
    return framebuffer;
}

// Requests with the same format and size share one single-sampled renderbuffer, so its contents
// last only until the next user draws to it. The cache owns the result; callers must not delete
// it.
RenderBufferGLES30* FramebufferCacheGLES30::FindOrCreateRenderbuffer(GLenum internalFormat, int width, int height)
{
    const auto key = std::make_tuple(internalFormat, width, height);
    const auto found = m_Renderbuffers.find(key);
    if (found != m_Renderbuffers.end())
        return found->second;
    RenderBufferGLES30* renderbuffer = new RenderBufferGLES30(internalFormat, width, height, 1, 0);
    m_Renderbuffers.emplace(key, renderbuffer);
    return renderbuffer;
}

// Repeated calls with the same arguments get the same renderbuffers, hence an equal key and the
// same framebuffer. GL_RGBA8 with a depth format of 0 gives count 1 and no depth; with both
// formats 0 nothing is attached and the new framebuffer is logged as incomplete.
FramebufferGLES30* FramebufferCacheGLES30::FramebufferForFormats(GLenum colorFormat, GLenum depthFormat, int width,
                                                                 int height)
{
    FramebufferKeyGLES30 key;
    if (colorFormat != 0)
    {
        key.colors[0] = FindOrCreateRenderbuffer(colorFormat, width, height);
        key.count = 1;
    }
    if (depthFormat != 0)
        key.depth = FindOrCreateRenderbuffer(depthFormat, width, height);
    return FindOrCreateFramebuffer(key);
}

// Walks the whole map, since one surface may belong to several framebuffers, for example with
// different depth surfaces or cube faces. The surface itself is not deleted.
void FramebufferCacheGLES30::ForgetSurface(const RenderSurfaceGLES30* surface)
{
    for (auto entry = m_Framebuffers.begin(); entry != m_Framebuffers.end();)
    {
        FramebufferGLES30* framebuffer = entry->second;
        if (!framebuffer->key.Holds(surface))
        {
            ++entry;
            continue;
        }
        // Erased before the delete below because the map key points into the framebuffer; erase
        // also returns the next entry, which keeps the loop valid.
        entry = m_Framebuffers.erase(entry);
        if (framebuffer->name != 0)
            glDeleteFramebuffers(1, &framebuffer->name);
        delete framebuffer;
    }
}

// Framebuffers go before the renderbuffers their keys point at. Surfaces that did not come from
// FindOrCreateRenderbuffer are left alone, as the cache does not own them.
void FramebufferCacheGLES30::Clear()
{
    for (const auto& entry : m_Framebuffers)
    {
        if (entry.second->name != 0)
            glDeleteFramebuffers(1, &entry.second->name);
        // From here until the clear below the map keys point into deleted objects, so no lookup
        // may happen in between.
        delete entry.second;
    }
    m_Framebuffers.clear();
    for (const auto& entry : m_Renderbuffers)
        delete entry.second;
    m_Renderbuffers.clear();
}

void FramebufferCacheGLES30::ForgetAll()
{
    // The names died with the context, and the same numbers may already belong to new objects.
    // With 0 in their place, Clear and the renderbuffer destructor free the records without any GL
    // delete.
    for (const auto& entry : m_Framebuffers)
        entry.second->name = 0;
    for (const auto& entry : m_Renderbuffers)
        entry.second->renderbuffer = 0;
    Clear();
}

void BindFramebufferGLES30(FramebufferGLES30& framebuffer)
{
    GLenum drawBuffers[4];
    GLsizei drawCount = 0;
    // Six entries cover the largest case: four colours plus depth and stencil.
    GLenum invalidate[6];
    GLsizei invalidateCount = 0;
    const bool hostDefault = framebuffer.name == 0;
    for (int i = 0; i < std::clamp(framebuffer.key.count, 0, 4); ++i)
    {
        RenderSurfaceGLES30* color = framebuffer.key.colors[i];
        if (color == nullptr)
            continue;
        drawBuffers[drawCount++] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        // The bit is one-shot: it is cleared as soon as the attachment is listed, so the next bind
        // keeps what has been drawn since. State bits of 3 become 2.
        if ((color->stateBits & 1u) != 0)
        {
            // GL names the buffers of framebuffer 0 GL_COLOR, GL_DEPTH and GL_STENCIL, and accepts
            // attachment points only for framebuffer objects.
            invalidate[invalidateCount++] = hostDefault ? GL_COLOR : GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
            color->stateBits &= ~1u;
        }
    }
    RenderSurfaceGLES30* depth = framebuffer.key.depth;
    // Depth and stencil are dropped together under the depth surface's single bit. For a format
    // without stencil the extra entry does no harm, as GL ignores attachments that are not there.
    if (depth != nullptr && depth->kind != kSurfacePlaceholder && (depth->stateBits & 1u) != 0)
    {
        invalidate[invalidateCount++] = hostDefault ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        invalidate[invalidateCount++] = hostDefault ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
        depth->stateBits &= ~1u;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.name);
    // The default framebuffer takes GL_BACK only; a framebuffer object its attachment points.
    if (hostDefault)
    {
        // A key without colour surfaces turns colour output off, as for a depth-only pass.
        const GLenum back = drawCount > 0 ? GL_BACK : GL_NONE;
        glDrawBuffers(1, &back);
    }
    else
        glDrawBuffers(drawCount, drawBuffers);
    // Has to follow the bind, because the call discards contents of the framebuffer bound at that
    // moment.
    if (invalidateCount > 0)
        glInvalidateFramebuffer(GL_FRAMEBUFFER, invalidateCount, invalidate);
}

// Falls back to framebuffer 0 when there is no device of this type, no default framebuffer or one
// with name 0. Unlike BindFramebufferGLES30 it draws to the first colour attachment only and
// leaves the invalidate bits untouched.
void BindDefaultFramebufferGLES30()
{
    GfxDeviceGLES30* device = CurrentDeviceGLES30();
    FramebufferGLES30* framebuffer = device != nullptr ? device->GetDefaultFramebuffer() : nullptr;
    if (framebuffer != nullptr && framebuffer->name != 0)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->name);
        const GLenum attachment = GL_COLOR_ATTACHMENT0;
        glDrawBuffers(1, &attachment);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLenum back = GL_BACK;
    glDrawBuffers(1, &back);
}

GLenum GetRTInternalFormatGLES30(int renderTextureFormat)
{
    // Indexed directly by the format number, so the order of entries matters: 4 gives GL_RGB565
    // and 8 gives GL_RGB10_A2. An entry of 0 means there is no colour format for that number.
    static const GLenum kFormats[20] = {GL_RGBA8,   0,        GL_RGBA16F, 0,       GL_RGB565,
                                        GL_RGBA4,   GL_RGB5_A1, GL_RGBA8,  GL_RGB10_A2, GL_R11F_G11F_B10F,
                                        GL_RGBA8,   GL_RGBA32F, GL_RG32F, GL_RG16F, GL_R32F,
                                        GL_R16F,    GL_R8,     GL_RGBA32I, GL_RG32I, GL_R32I};
    if (renderTextureFormat < 0)
        return 0;
    // Numbers past the table fall back to GL_RGBA8, for example 25, while negative ones return 0.
    return renderTextureFormat < 20 ? kFormats[renderTextureFormat] : GL_RGBA8;
}

GLenum GetDepthInternalFormatGLES30(int depthFormat)
{
    switch (depthFormat)
    {
    case 0: return GL_STENCIL_INDEX8;
    case 1:
    // Values 1 and 2 share the packed format, so surfaces made with it are attached as stencil
    // too.
    case 2: return GL_DEPTH24_STENCIL8;
    default: return 0;
    }
}

// Unlike GetDepthInternalFormatGLES30, 1 and 2 give different depth precisions and neither has
// stencil bits. Other values, 0 included, return 0.
GLenum GetShadowDepthInternalFormatGLES30(int depthFormat)
{
    switch (depthFormat)
    {
    case 1: return GL_DEPTH_COMPONENT16;
    case 2: return GL_DEPTH_COMPONENT24;
    default: return 0;
    }
}

// Decides in the AttachDepth paths whether the stencil point is filled as well.
bool IsDepthStencilFormatGLES30(GLenum internalFormat)
{
    return internalFormat == GL_DEPTH24_STENCIL8 || internalFormat == GL_DEPTH32F_STENCIL8;
}

// Finds the pixel format and type that glTexImage2D accepts with a sized format: GL_RGB565 gives
// GL_RGB with GL_UNSIGNED_SHORT_5_6_5. Both outputs are always written, and are 0 for a format
// without a row.
void GetFormatAndTypeGLES30(GLenum internalFormat, GLenum& format, GLenum& type)
{
    struct Row
    {
        GLenum internalFormat;
        GLenum format;
        GLenum type;
    };
    // Integer formats must be paired with the _INTEGER pixel formats, since GL rejects a mix of
    // integer and normalized ones. A new surface format that is allocated through glTexImage2D
    // needs a row here.
    static const Row kRows[] = {
        {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
        {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
        {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
        {GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV},
        {GL_R16F, GL_RED, GL_HALF_FLOAT},
        {GL_RG16F, GL_RG, GL_HALF_FLOAT},
        {GL_RGB16F, GL_RGB, GL_HALF_FLOAT},
        {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
        {GL_R32F, GL_RED, GL_FLOAT},
        {GL_RG32F, GL_RG, GL_FLOAT},
        {GL_RGB32F, GL_RGB, GL_FLOAT},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT},
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
        {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
        {GL_R8_SNORM, GL_RED, GL_BYTE},
        {GL_RG8_SNORM, GL_RG, GL_BYTE},
        {GL_RGB8_SNORM, GL_RGB, GL_BYTE},
        {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE},
        {GL_R8I, GL_RED_INTEGER, GL_BYTE},
        {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE},
        {GL_R16I, GL_RED_INTEGER, GL_SHORT},
        {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT},
        {GL_R32I, GL_RED_INTEGER, GL_INT},
        {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT},
        {GL_RG8I, GL_RG_INTEGER, GL_BYTE},
        {GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE},
        {GL_RG16I, GL_RG_INTEGER, GL_SHORT},
        {GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT},
        {GL_RG32I, GL_RG_INTEGER, GL_INT},
        {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT},
        {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE},
        {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE},
        {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT},
        {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT},
        {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
        {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT},
        {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
        {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
        {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT},
        {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
        {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
    };
    for (const Row& row : kRows)
        if (row.internalFormat == internalFormat)
        {
            format = row.format;
            type = row.type;
            return;
        }
    format = 0;
    type = 0;
}

// The queries describe the framebuffer bound at the time of the call, so the one of interest must
// be bound first. All four depths have to match exactly: 8, 8, 8, 0 gives GL_RGB8, while 10, 10,
// 10, 2 gives 0.
GLenum GetBackBufferInternalFormatGLES30()
{
    GLint bits[4] = {};
    const GLenum names[4] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_ALPHA_BITS};
    for (int i = 0; i < 4; ++i)
        glGetIntegerv(names[i], &bits[i]);
    const auto is = [&](int r, int g, int b, int a) { return bits[0] == r && bits[1] == g && bits[2] == b && bits[3] == a; };
    if (is(4, 4, 4, 4))
        return GL_RGBA4;
    if (is(5, 5, 5, 1))
        return GL_RGB5_A1;
    if (is(5, 6, 5, 0))
        return GL_RGB565;
    if (is(8, 8, 8, 8))
        return GL_RGBA8;
    if (is(8, 8, 8, 0))
        return GL_RGB8;
    return 0;
}

// Starts at size 0 by 0 and is marked as back buffer, as is its depth counterpart. The caller gets
// the only pointer to it.
RenderSurfaceGLES30* CreateColorPlaceholderGLES30()
{
    DummyRenderSurfaceGLES30* surface = new DummyRenderSurfaceGLES30(0, 0, true);
    surface->backBuffer = true;
    return surface;
}

RenderSurfaceGLES30* CreateDepthPlaceholderGLES30()
{
    DummyRenderSurfaceGLES30* surface = new DummyRenderSurfaceGLES30(0, 0, false);
    surface->backBuffer = true;
    return surface;
}

namespace render_surface_gles30
{
// Reuses the id of the surface being replaced, so whoever holds that id reaches the new texture:
// if the previous id is 12 and the host passes GL name 7, id 12 now maps to 7. A new id is
// requested only when there is none to reuse.
TextureID ExternalTextureId(RenderSurfaceBase* previous, GLuint texture)
{
    TextureID id = previous != nullptr ? static_cast<TextureID>(previous->textureID) : 0;
    if (id == 0 && IsGfxDeviceCreated())
        id = GetRealGfxDevice().CreateTextureID();
    TextureIdMap::Register(static_cast<int64_t>(id), texture);
    return id;
}

RenderSurfaceGLES30* CreateExternalSurface(RenderSurfaceBase* previous, GLuint texture, GLuint renderbuffer,
                                           GLenum format, int width, int height, int samples, bool backBuffer,
                                           bool color)
{
    RenderSurfaceGLES30* surface = nullptr;
    // A texture takes precedence over a renderbuffer, and the sample count is then unused because
    // texture surfaces are single-sampled. With both names 0 a new renderbuffer with its own
    // storage is made. The previous surface is only read for its id and not deleted.
    if (texture != 0)
        surface = new RenderTexture2DGLES30(ExternalTextureId(previous, texture), format, width, height, true);
    else
        surface = new RenderBufferGLES30(format, width, height, samples, renderbuffer);
    surface->backBuffer = backBuffer;
    surface->colorSurface = color;
    return surface;
}
} // namespace render_surface_gles30

RenderSurfaceBase* CreateExternalColorSurfaceGLES30(RenderSurfaceBase* previous, GLuint texture, GLuint renderbuffer,
                                                    int width, int height, bool is32Bit, int samples, bool backBuffer)
{
    return CreateExternalSurface(previous, texture, renderbuffer, is32Bit ? GL_RGBA8 : GL_RGB565, width, height,
                                 samples, backBuffer, true);
}

// Depth always goes through a renderbuffer, as texture 0 is passed on, so previous has no effect.
// The format is GL_DEPTH24_STENCIL8 whatever the unnamed flag says.
RenderSurfaceBase* CreateExternalDepthSurfaceGLES30(RenderSurfaceBase* previous, GLuint renderbuffer, int width,
                                                    int height, bool, int samples, bool backBuffer)
{
    return CreateExternalSurface(previous, 0, renderbuffer, GL_DEPTH24_STENCIL8, width, height, samples, backBuffer,
                                 false);
}

void DestroyExternalSurfaceGLES30(RenderSurfaceBase* surface)
{
    RenderSurfaceGLES30* record = SurfaceOfBase(surface);
    if (record == nullptr)
        return;
    // Done while the record still exists, since framebuffer keys hold its address and a later
    // surface could be allocated at the same one.
    if (GfxDeviceGLES30* device = CurrentDeviceGLES30())
        device->ForgetSurface(record);
    // The host's texture storage is its own: the device forgets the id without deleting it.
    if (record->kind == kSurfaceTexture2D && record->textureID != 0)
    {
        TextureIdMap::Unregister(static_cast<int64_t>(record->textureID));
        // Cleared before the delete because the texture destructor hands this id to DeleteTexture.
        record->textureID = 0;
    }
    delete record;
}

// Stores the host's framebuffer under its surface pair, so a later SetDefaultFramebufferGLES30
// with the same pair finds it instead of building a new one. The order matters: once the pair is
// cached, registering it again changes nothing.
void RegisterFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth, GLuint framebuffer)
{
    GfxDeviceGLES30* device = CurrentDeviceGLES30();
    if (device == nullptr)
    {
        LogError("RegisterFramebufferGLES30: no OpenGL ES 3.0 device");
        return;
    }
    FramebufferKeyGLES30 key;
    key.count = 1;
    key.colors[0] = SurfaceOfBase(color);
    key.depth = SurfaceOfBase(depth);
    device->GetFramebufferCache().FindOrCreateFramebuffer(key, framebuffer);
}

void SetDefaultFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDeviceGLES30* device = CurrentDeviceGLES30();
    if (device == nullptr)
    {
        LogError("SetDefaultFramebufferGLES30: no OpenGL ES 3.0 device");
        return;
    }
    FramebufferKeyGLES30 key;
    // Count and face must match what RegisterFramebufferGLES30 uses, count 1 and the default face
    // of -1, or the lookup would miss the registered framebuffer.
    key.count = 1;
    key.colors[0] = SurfaceOfBase(color);
    key.depth = SurfaceOfBase(depth);
    FramebufferGLES30* framebuffer = device->GetFramebufferCache().FindOrCreateFramebuffer(key);
    device->SetBackBufferFramebuffer(framebuffer);
    device->UpdatePlaceholderSizes(color, depth);
}

void SetDefaultFramebufferForPresentGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    SetDefaultFramebufferGLES30(color, depth);
    if (GfxDeviceGLES30* device = CurrentDeviceGLES30())
        if (FramebufferGLES30* framebuffer = device->GetDefaultFramebuffer())
        {
            // Creating a framebuffer restores the earlier binding, so the default one is bound
            // explicitly here.
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->name);
            const GLenum attachment = GL_COLOR_ATTACHMENT0;
            glDrawBuffers(1, &attachment);
        }
}
