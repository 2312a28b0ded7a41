// Render surfaces and framebuffers of the OpenGL ES 3.0 device: surfaces are small objects
// that attach themselves to the bound framebuffer (a texture, a cube face, a renderbuffer,
// a cube of renderbuffers, or a placeholder that attaches nothing); framebuffers are kept
// per distinct attachment set in the device's FramebufferCacheGLES30, with temporary
// renderbuffers for captures and grabs. Also the sized-format tables surfaces are made
// with and the host's back-buffer operations.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/gfxdevice/RenderSurfaceBase.h"

enum RenderSurfaceKindGLES30 : int32_t
{
    kSurfaceTexture2D = 0,
    kSurfaceTextureCube = 1,
    kSurfaceRenderbuffer = 2,
    kSurfaceRenderbufferCube = 3,
    kSurfacePlaceholder = 4,
};

// The engine's handle points at the RenderSurfaceBase part.
class RenderSurfaceGLES30 : public RenderSurfaceBase
{
public:
    RenderSurfaceGLES30(int kind, GLenum internalFormat, int width, int height, int samples);
    virtual ~RenderSurfaceGLES30() = default;
    RenderSurfaceGLES30(const RenderSurfaceGLES30&) = delete;
    RenderSurfaceGLES30& operator=(const RenderSurfaceGLES30&) = delete;

    // Both act on the framebuffer bound to GL_FRAMEBUFFER.
    virtual void AttachColor(int index, int face) = 0;
    virtual void AttachDepth(int face) = 0;

    static RenderSurfaceGLES30* FromHandle(RenderSurfaceHandle handle)
    {
        return static_cast<RenderSurfaceGLES30*>(handle.object);
    }

    int32_t kind;
    GLenum internalFormat;
    // Bit 0: the contents may be invalidated when a framebuffer holding it is next bound.
    uint32_t stateBits = 0;
};

class RenderTexture2DGLES30 : public RenderSurfaceGLES30
{
public:
    // Without storageExists the texture's level 0 is made.
    RenderTexture2DGLES30(TextureID texture, GLenum internalFormat, int width, int height, bool storageExists);
    ~RenderTexture2DGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
};

class RenderTextureCubeGLES30 : public RenderSurfaceGLES30
{
public:
    RenderTextureCubeGLES30(TextureID texture, GLenum internalFormat, int width, int height);
    ~RenderTextureCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
};

class RenderBufferGLES30 : public RenderSurfaceGLES30
{
public:
    // A renderbuffer name of 0 makes a new renderbuffer with storage.
    RenderBufferGLES30(GLenum internalFormat, int width, int height, int samples, GLuint renderbuffer);
    ~RenderBufferGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

    GLuint renderbuffer = 0;
};

class RenderBufferCubeGLES30 : public RenderSurfaceGLES30
{
public:
    RenderBufferCubeGLES30(GLenum internalFormat, int width, int height, int samples);
    ~RenderBufferCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

    RenderBufferGLES30* faces[6] = {};
};

class DummyRenderSurfaceGLES30 : public RenderSurfaceGLES30
{
public:
    DummyRenderSurfaceGLES30(int width, int height, bool color);
    void AttachColor(int, int) override {}
    void AttachDepth(int) override {}
};

struct FramebufferKeyGLES30
{
    int32_t count = 0;
    RenderSurfaceGLES30* colors[4] = {};
    RenderSurfaceGLES30* depth = nullptr;
    int32_t face = -1;

    bool operator<(const FramebufferKeyGLES30& other) const;
    bool Holds(const RenderSurfaceGLES30* surface) const;
};

class FramebufferGLES30
{
public:
    // With an existing name (not -1) only the name is stored: the framebuffer is the host's.
    FramebufferGLES30(const FramebufferKeyGLES30& key, int64_t existingName);

    RenderSurfaceGLES30* GetColor(int index) const { return index < key.count ? key.colors[index] : nullptr; }
    RenderSurfaceGLES30* GetDepth() const { return key.depth; }
    // The lowest colour attachment index that holds a surface, -1 for none.
    int FirstColorIndex() const;

    GLuint name = 0;
    FramebufferKeyGLES30 key;
};

class FramebufferCacheGLES30
{
public:
    FramebufferCacheGLES30() = default;
    ~FramebufferCacheGLES30() { Clear(); }
    FramebufferCacheGLES30(const FramebufferCacheGLES30&) = delete;
    FramebufferCacheGLES30& operator=(const FramebufferCacheGLES30&) = delete;

    FramebufferGLES30* FindOrCreateFramebuffer(const FramebufferKeyGLES30& key, int64_t existingName = -1);
    RenderBufferGLES30* FindOrCreateRenderbuffer(GLenum internalFormat, int width, int height);
    // A temporary target of colour and depth renderbuffers (a format of 0 leaves one out).
    FramebufferGLES30* FramebufferForFormats(GLenum colorFormat, GLenum depthFormat, int width, int height);
    // Deletes every cached framebuffer that uses the surface.
    void ForgetSurface(const RenderSurfaceGLES30* surface);
    void Clear();
    // After a lost context: like Clear, without GL deletes.
    void ForgetAll();

    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }

private:
    struct KeyLess
    {
        bool operator()(const FramebufferKeyGLES30* a, const FramebufferKeyGLES30* b) const { return *a < *b; }
    };
    std::map<const FramebufferKeyGLES30*, FramebufferGLES30*, KeyLess> m_Framebuffers;
    std::map<std::tuple<GLenum, int, int>, RenderBufferGLES30*> m_Renderbuffers;
};

// Binds the framebuffer with its draw buffers and invalidates attachments marked for it.
void BindFramebufferGLES30(FramebufferGLES30& framebuffer);
// Binds the device's default framebuffer object (framebuffer 0 before the host handed its
// surfaces over).
void BindDefaultFramebufferGLES30();

// Format tables.
GLenum GetRTInternalFormatGLES30(int renderTextureFormat);
GLenum GetDepthInternalFormatGLES30(int depthFormat);
GLenum GetShadowDepthInternalFormatGLES30(int depthFormat);
void GetFormatAndTypeGLES30(GLenum internalFormat, GLenum& format, GLenum& type);
// The sized format like the bound default framebuffer, from its bit depths; 0 when none fits.
GLenum GetBackBufferInternalFormatGLES30();
bool IsDepthStencilFormatGLES30(GLenum internalFormat);

RenderSurfaceGLES30* CreateColorPlaceholderGLES30();
RenderSurfaceGLES30* CreateDepthPlaceholderGLES30();

// Host operations over its display surfaces.
RenderSurfaceBase* CreateExternalColorSurfaceGLES30(RenderSurfaceBase* previous, GLuint texture, GLuint renderbuffer,
                                                    int width, int height, bool is32Bit, int samples,
                                                    bool backBuffer);
RenderSurfaceBase* CreateExternalDepthSurfaceGLES30(RenderSurfaceBase* previous, GLuint renderbuffer, int width,
                                                    int height, bool is24Bit, int samples, bool backBuffer);
void DestroyExternalSurfaceGLES30(RenderSurfaceBase* surface);
void RegisterFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth, GLuint framebuffer);
void SetDefaultFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void SetDefaultFramebufferForPresentGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth);
