/*
 * Builds and releases the OpenGL ES objects of a display surface and carries each frame from the
 * rendering buffers to the screen. A surface is built in order: system buffers on the layer,
 * target buffers, the depth buffer, then the engine surfaces that wrap the resulting GL names.
 * Rendering goes to the multisample framebuffer if there is one, else to the target framebuffer,
 * else straight to the system one. At the end of a frame PreparePresentGLES resolves, scales and
 * discards, and PresentGLESSurface shows the system color renderbuffer. The capabilities set by
 * InitRenderingGLES steer these steps and must be filled in first.
 */
#include "Classes/Darev/GlesHelper.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstdio>

#include "Classes/DarevAppController.h"
#include "Classes/Darev/CVTextureCache.h"
#include "Classes/HostAssert.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/Host/EAGL.h"
#include "Platform/Host/HostViews.h"
#include "Runtime/handheld/HostInterface.h"

namespace
{
const char* const kGlesHelperSource = "Classes/Darev/GlesHelper";

// The included ES 2 header lacks several of these names, so the values are given here. The read
// and draw framebuffer targets have the same values in ES 3 and in Apple's ES 2 multisample
// extension, which lets one code path bind them for both.
constexpr GLenum kGlesHelperRGBA8 = 0x8058;
constexpr GLenum kGlesHelperRGB565 = 0x8D62;
constexpr GLenum kGlesHelperDepth16 = 0x81A5;
constexpr GLenum kGlesHelperDepth24 = 0x81A6;
constexpr GLenum kGlesHelperDepth24Stencil8 = 0x88F0;
constexpr GLenum kGlesHelperReadFramebuffer = 0x8CA8;
constexpr GLenum kGlesHelperDrawFramebuffer = 0x8CA9;

// Shared by all surfaces. Buffer creation and frame end both test it, so a change between the two
// would make them disagree about which buffers exist.
GLESCapabilities gGLESCapabilities;

using RenderbufferStorageMultisampleFunction = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using BlitFramebufferFunction = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
using InvalidateFramebufferFunction = void (*)(GLenum, GLsizei, const GLenum*);

template <typename Function> Function GlesHelperProc(const char* name)
{
    // The result may be null when the driver does not offer the function; callers test it and
    // leave the step out.
    return reinterpret_cast<Function>(eglGetProcAddress(name));
}

void CheckGLESError(const char* source, int line)
{
    // glGetError also clears the error it returns. An error raised by a call outside GLES_CHK
    // stays pending and is printed with the line of the next checked call, so the reported place
    // can be later than the cause.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        std::printf("OpenGLES error 0x%04X in %s:%i\n", error, source, line);
}
// The do/while makes the call and its check one statement, so it can stand under an if or else
// without braces. __LINE__ is that of the place of use.
#define GLES_CHK(expression)                                                                                   \
    do                                                                                                         \
    {                                                                                                          \
        expression;                                                                                            \
        CheckGLESError(kGlesHelperSource, __LINE__);                                                           \
    } while (false)

int SurfaceContextAPI(const DarevDisplaySurfaceGLES* surface)
{
    // Without a context the answer is 2, so engine surfaces can still be released for a record
    // whose context is gone or was never made.
    return surface->context != nullptr ? surface->context->GetAPI() : 2;
}

DarevHostInterface& GlesHost()
{
    // Needs a living application controller. DestroyGLESEngineSurfaces does not use this helper
    // because it has to cope with a missing one.
    return GetDarevAppController()->host();
}

void DiscardAttachments(int api, GLenum target, int count, const GLenum* attachments)
{
    // ES 3 has invalidation in its core, ES 2 has the discard extension; both take the same
    // arguments, so one function type serves for both. The attachments' contents become undefined,
    // which spares the driver from keeping them.
    if (api > 2)
    {
        if (auto invalidate = GlesHelperProc<InvalidateFramebufferFunction>("glInvalidateFramebuffer"))
            GLES_CHK(invalidate(target, count, attachments));
    }
    else if (auto discard = GlesHelperProc<InvalidateFramebufferFunction>("glDiscardFramebufferEXT"))
        GLES_CHK(discard(target, count, attachments));
}

void AllocateMultisampleStorage(int api, int samples, GLenum format, int width, int height)
{
    // Storage is given to whichever renderbuffer is bound to GL_RENDERBUFFER, so the caller binds
    // its own first.
    const char* name = api > 2 ? "glRenderbufferStorageMultisample" : "glRenderbufferStorageMultisampleAPPLE";
    if (auto storage = GlesHelperProc<RenderbufferStorageMultisampleFunction>(name))
        GLES_CHK(storage(GL_RENDERBUFFER, samples, format, width, height));
}
} // namespace

GLESCapabilities& GetGLESCapabilities()
{
    return gGLESCapabilities;
}

void InitRenderingGLES()
{
    const int api = DarevSelectedRenderingAPI();
    DAREV_HOST_ASSERT(api == apiOpenGLES2 || api == apiOpenGLES3, "api == apiOpenGLES2 || api == apiOpenGLES3",
                      kGlesHelperSource, 48);
    // ES 2 has these features only as extensions, so each is asked for by name. They belong to the
    // ES 3 core, hence the three true values in the other branch.
    if (api == apiOpenGLES2)
    {
        DarevHostInterface& host = GlesHost();
        gGLESCapabilities.discardSupported = host.DarevHostHasGLExtension("GL_EXT_discard_framebuffer");
        gGLESCapabilities.msaaSupported = host.DarevHostHasGLExtension("GL_APPLE_framebuffer_multisample");
        gGLESCapabilities.packedDepthStencilSupported = host.DarevHostHasGLExtension("GL_OES_packed_depth_stencil");
    }
    else
        gGLESCapabilities = {true, true, true};
}

EAGLContext* DarevCreateContextEAGL(EAGLContext* parent)
{
    // Contexts that share objects must have the same API version, so the parent's is taken over
    // and the selection below is skipped.
    if (parent != nullptr)
        return EAGLContext::Create(parent->GetAPI(), parent);
    DarevAppController* controller = GetDarevAppController();
    const bool os70 = GetDarevHostState().osVersion70;
    // ES 3 is tried first, if both the system and the host allow it. When its creation fails,
    // control falls through to ES 2; null comes back when ES 2 is not allowed or cannot be created
    // either.
    if (os70 && controller->host().DarevHostIsRenderingAPIAllowed(apiOpenGLES3))
        if (EAGLContext* context = EAGLContext::Create(3, nullptr))
            return context;
    if (controller->host().DarevHostIsRenderingAPIAllowed(apiOpenGLES2))
        return EAGLContext::Create(2, nullptr);
    return nullptr;
}

void DarevMakeCurrentContextEAGL(EAGLContext* context)
{
    EAGLContext::SetCurrentContext(context);
}

EAGLContext* DarevGetMainScreenContextGLES()
{
    DisplayManager* manager = DisplayManager::Instance();
    // Can be asked before the display has a surface record, or without a manager; the answer is
    // then null.
    if (manager == nullptr || manager->mainDisplay()->surface() == nullptr)
        return nullptr;
    return manager->mainDisplay()->surfaceGLES()->context;
}

EAGLContextSetCurrentAutoRestore::EAGLContextSetCurrentAutoRestore(EAGLContext* context)
    : m_Old(EAGLContext::GetCurrentContext()), m_New(context)
{
    // No switch is made when the context is already current. A Create function that calls its
    // Destroy counterpart therefore nests two of these guards, and the inner one does nothing.
    if (m_Old != m_New)
        EAGLContext::SetCurrentContext(m_New);
}

EAGLContextSetCurrentAutoRestore::~EAGLContextSetCurrentAutoRestore()
{
    // Tests the two saved pointers, not what is current now: a context changed by hand inside the
    // scope is not put back if old and new were equal.
    if (m_Old != m_New)
        EAGLContext::SetCurrentContext(m_Old);
}

void CreateGLESSystemBuffers(DarevDisplaySurfaceGLES* surface)
{
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    // Makes the function repeatable, for a resize for example. It also frees a depth buffer that
    // belonged to the system framebuffer, so CreateGLESDepthBuffer has to run again afterwards.
    DestroyGLESSystemBuffers(surface);
    surface->layer->opaque = true;
    // The layer need not keep its image after a present, so a frame cannot build on the pixels of
    // the one before.
    surface->layer->retainedBacking = false;
    surface->layer->rgb565 = surface->use32bitColor == 0;
    // Also read by CreateGLESTargetBuffers for the multisample storage, which is one reason why
    // the system buffers come first.
    surface->colorFormat = surface->use32bitColor != 0 ? kGlesHelperRGBA8 : kGlesHelperRGB565;

    GLES_CHK(glGenRenderbuffers(1, &surface->systemColorRenderbuffer));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
    // The storage comes from the layer, with the size and pixel format it has at this moment; its
    // properties must be set and the renderbuffer bound before this call.
    surface->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, surface->layer);
    GLES_CHK(glGenFramebuffers(1, &surface->systemFramebuffer));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFramebuffer));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->systemColorRenderbuffer));
}

void DestroyGLESSystemBuffers(DarevDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr)
        return;
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    if (surface->systemColorRenderbuffer != 0)
    {
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
        // A null drawable detaches the layer from the renderbuffer before the name is deleted. The
        // call works on the bound renderbuffer, hence the binding just above.
        surface->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr);
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
        GLES_CHK(glDeleteRenderbuffers(1, &surface->systemColorRenderbuffer));
        surface->systemColorRenderbuffer = 0;
    }
    // With neither a target nor a multisample framebuffer, the depth buffer was attached to the
    // system framebuffer and goes with it. If one of them exists, depth belongs there and stays.
    // Destroying the target buffers first sets both to 0, so depth is then freed here too.
    if (surface->targetFramebuffer == 0 && surface->msaaFramebuffer == 0 && surface->depthRenderbuffer != 0)
    {
        GLES_CHK(glDeleteRenderbuffers(1, &surface->depthRenderbuffer));
        surface->depthRenderbuffer = 0;
    }
    if (surface->systemFramebuffer != 0)
        GLES_CHK(glDeleteFramebuffers(1, &surface->systemFramebuffer));
    surface->systemFramebuffer = 0;
}

void CreateGLESTargetBuffers(DarevDisplaySurfaceGLES* surface)
{
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    DestroyGLESTargetBuffers(surface);
    // A separate target is needed when the rendering size differs from the screen's or the image
    // must be in a cache texture. Rendering at 1024x768 for a 2048x1536 system buffer makes one;
    // equal sizes without the cache make none, and the frame goes to the system buffer or is
    // resolved into it.
    if (surface->targetWidth != surface->systemWidth || surface->targetHeight != surface->systemHeight ||
        surface->useTextureCache != 0)
    {
        if (surface->useTextureCache != 0)
            surface->textureCache = DarevCreateCVTextureCache();
        // DestroyGLESTargetBuffers has just cleared this pointer, so non-null means a cache made
        // in this call. If the cache could not be made, an ordinary texture takes its place.
        if (surface->textureCache != nullptr)
        {
            surface->textureCacheTexture = DarevCreateCVTextureWithImageBuffer(
                surface->textureCache, surface->targetWidth, surface->targetHeight, &surface->imageBuffer);
            surface->targetColorTexture = GetGLTextureFromCVTextureCache(surface->textureCacheTexture);
        }
        else
            GLES_CHK(glGenTextures(1, &surface->targetColorTexture));

        GLES_CHK(glBindTexture(GL_TEXTURE_2D, surface->targetColorTexture));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        // The default minification filter expects mipmaps, which this texture has not, and ES 2
        // samples textures of non-power-of-two size only with clamped edges. Without these
        // settings the later blit could read black.
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        // A cache texture already has its storage in the image buffer, so memory is allocated here
        // for an ordinary texture only.
        if (surface->textureCache == nullptr)
        {
            const GLenum format = surface->use32bitColor != 0 ? GL_RGBA : GL_RGB;
            const GLenum type = surface->use32bitColor != 0 ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5;
            GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(surface->targetWidth),
                                  static_cast<GLsizei>(surface->targetHeight), 0, format, type, nullptr));
        }
        GLES_CHK(glGenFramebuffers(1, &surface->targetFramebuffer));
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFramebuffer));
        GLES_CHK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->targetColorTexture, 0));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, 0));
    }
    // A sample count of 4 gives a multisample color buffer, while 0 or 1 gives none. It has the
    // target size even when no target texture was made, because the resolve copies pixel for
    // pixel.
    if (gGLESCapabilities.msaaSupported && surface->sampleCount > 1)
    {
        GLES_CHK(glGenRenderbuffers(1, &surface->msaaColorRenderbuffer));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRenderbuffer));
        GLES_CHK(glGenFramebuffers(1, &surface->msaaFramebuffer));
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->msaaFramebuffer));
        // The format is the one chosen for the system buffer. An ES 3 multisample resolve requires
        // matching color formats on both sides, so 32-bit and 16-bit buffers must not be mixed.
        AllocateMultisampleStorage(SurfaceContextAPI(surface), surface->sampleCount, surface->colorFormat,
                                   static_cast<int>(surface->targetWidth), static_cast<int>(surface->targetHeight));
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->msaaColorRenderbuffer));
    }
}

void DestroyGLESTargetBuffers(DarevDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr)
        return;
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    // A texture name that came from the cache is not deleted through GL here. The test relies on
    // textureCache, so it must come before that pointer is cleared below.
    if (surface->targetColorTexture != 0 && surface->textureCache == nullptr)
        GLES_CHK(glDeleteTextures(1, &surface->targetColorTexture));
    surface->targetColorTexture = 0;
    surface->textureCacheTexture = nullptr;
    surface->imageBuffer = nullptr;
    surface->textureCache = nullptr;
    // The zeros written here are what the other functions test to find where rendering goes, so a
    // stale name would send depth and engine surfaces to a deleted framebuffer.
    for (unsigned* framebuffer : {&surface->targetFramebuffer, &surface->msaaFramebuffer})
        if (*framebuffer != 0)
        {
            GLES_CHK(glDeleteFramebuffers(1, framebuffer));
            *framebuffer = 0;
        }
    if (surface->msaaColorRenderbuffer != 0)
    {
        GLES_CHK(glDeleteRenderbuffers(1, &surface->msaaColorRenderbuffer));
        surface->msaaColorRenderbuffer = 0;
    }
}

void CreateGLESDepthBuffer(DarevDisplaySurfaceGLES* surface)
{
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    DestroyGLESDepthBuffer(surface);
    // Without 24-bit depth the format is 16-bit and there is no stencil. With it, the packed
    // format adds 8 stencil bits if supported, otherwise the buffer is plain 24-bit depth.
    if (surface->use24bitDepth == 0)
        surface->depthFormat = kGlesHelperDepth16;
    else
        surface->depthFormat =
            gGLESCapabilities.packedDepthStencilSupported ? kGlesHelperDepth24Stencil8 : kGlesHelperDepth24;

    GLES_CHK(glGenRenderbuffers(1, &surface->depthRenderbuffer));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->depthRenderbuffer));
    const int width = static_cast<int>(surface->targetWidth);
    const int height = static_cast<int>(surface->targetHeight);
    // The same test as for the multisample color buffer: color and depth of one framebuffer need
    // equal sample counts, or the framebuffer is incomplete. Change both together.
    if (gGLESCapabilities.msaaSupported && surface->sampleCount > 1)
        AllocateMultisampleStorage(SurfaceContextAPI(surface), surface->sampleCount, surface->depthFormat, width,
                                   height);
    else
        GLES_CHK(glRenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, width, height));

    // The first existing framebuffer in the order multisample, target, system is the one being
    // drawn to. The order is repeated in CreateGLESEngineSurfaces and must stay the same there.
    const unsigned framebuffer =
        surface->msaaFramebuffer != 0 ? surface->msaaFramebuffer : (surface->targetFramebuffer != 0 ? surface->targetFramebuffer : surface->systemFramebuffer);
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->depthRenderbuffer));
    // The packed buffer serves as both depth and stencil, so the same name is attached a second
    // time. The condition matches the one that chose the packed format.
    if (gGLESCapabilities.packedDepthStencilSupported && surface->use24bitDepth != 0)
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface->depthRenderbuffer));
}

void DestroyGLESDepthBuffer(DarevDisplaySurfaceGLES* surface)
{
    // Zero also covers a depth buffer already freed together with the system buffers.
    if (surface->context == nullptr || surface->depthRenderbuffer == 0)
        return;
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    GLES_CHK(glDeleteRenderbuffers(1, &surface->depthRenderbuffer));
    surface->depthRenderbuffer = 0;
}

void CreateGLESEngineSurfaces(DarevDisplaySurfaceGLES* surface)
{
    DarevHostInterface& host = GlesHost();
    const int api = SurfaceContextAPI(surface);
    const int targetW = static_cast<int>(surface->targetWidth);
    const int targetH = static_cast<int>(surface->targetHeight);
    unsigned texture = 0;
    unsigned renderbuffer = 0;
    // The color source is either a texture or a renderbuffer, and the other name stays 0. Just the
    // target framebuffer draws to a texture; the multisample and system ones use renderbuffers.
    if (surface->msaaFramebuffer != 0)
        renderbuffer = surface->msaaColorRenderbuffer;
    else if (surface->targetFramebuffer != 0)
        texture = surface->targetColorTexture;
    else
        renderbuffer = surface->systemColorRenderbuffer;
    const unsigned framebuffer =
        surface->msaaFramebuffer != 0 ? surface->msaaFramebuffer : (surface->targetFramebuffer != 0 ? surface->targetFramebuffer : surface->systemFramebuffer);

    // The previous handle is passed in and replaced by the returned one, so after a resize the
    // record must be read again instead of using a kept copy.
    surface->renderColorBuffer =
        host.DarevHostCreateColorSurfaceGLES(api, surface->renderColorBuffer, texture, renderbuffer, targetW, targetH,
                                             surface->use32bitColor != 0, surface->sampleCount, true);
    surface->renderDepthBuffer =
        host.DarevHostCreateDepthSurfaceGLES(api, surface->renderDepthBuffer, surface->depthRenderbuffer, targetW, targetH,
                                             surface->use24bitDepth != 0, surface->sampleCount, true);
    host.DarevHostSetSurfaceFramebufferGLES(api, surface->renderColorBuffer, surface->renderDepthBuffer, framebuffer);

    // When rendering goes to another framebuffer, the system one gets its own pair of surfaces as
    // the destination of the final blit. It has one sample and no depth renderbuffer, hence the 1
    // and the 0.
    if (surface->msaaFramebuffer != 0 || surface->targetFramebuffer != 0)
    {
        const int systemW = static_cast<int>(surface->systemWidth);
        const int systemH = static_cast<int>(surface->systemHeight);
        surface->systemColorBuffer =
            host.DarevHostCreateColorSurfaceGLES(api, surface->systemColorBuffer, 0, surface->systemColorRenderbuffer, systemW,
                                                 systemH, surface->use32bitColor != 0, 1, true);
        surface->systemDepthBuffer = host.DarevHostCreateDepthSurfaceGLES(
            api, surface->systemDepthBuffer, 0, systemW, systemH, surface->use24bitDepth != 0, 1, true);
        host.DarevHostSetSurfaceFramebufferGLES(api, surface->systemColorBuffer, surface->systemDepthBuffer,
                                                surface->systemFramebuffer);
    }
    else
    {
        // Rendering now goes straight to the system framebuffer, so a pair left from an earlier
        // setup with separate buffers is released.
        if (surface->systemColorBuffer != nullptr)
            host.DarevHostDestroyColorSurfaceGLES(api, surface->systemColorBuffer);
        if (surface->systemDepthBuffer != nullptr)
            host.DarevHostDestroyDepthSurfaceGLES(api, surface->systemDepthBuffer);
        surface->systemColorBuffer = nullptr;
        surface->systemDepthBuffer = nullptr;
    }
}

void DestroyGLESEngineSurfaces(DarevDisplaySurfaceGLES* surface)
{
    DarevAppController* controller = GetDarevAppController();
    // Without a controller there is no host to release the surfaces through, and the handles are
    // left as they are.
    if (controller == nullptr)
        return;
    DarevHostInterface& host = controller->host();
    const int api = SurfaceContextAPI(surface);
    for (void** color : {&surface->renderColorBuffer, &surface->systemColorBuffer})
        if (*color != nullptr)
        {
            host.DarevHostDestroyColorSurfaceGLES(api, *color);
            *color = nullptr;
        }
    for (void** depth : {&surface->renderDepthBuffer, &surface->systemDepthBuffer})
        if (*depth != nullptr)
        {
            host.DarevHostDestroyDepthSurfaceGLES(api, *depth);
            *depth = nullptr;
        }
}

void PreparePresentGLES(DarevDisplaySurfaceGLES* surface)
{
    DarevHostInterface& host = GlesHost();
    const int api = SurfaceContextAPI(surface);
    {
        // The guard covers the resolve and the screenshot only. The plugin callback that follows
        // runs with the caller's context current again.
        EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
        if (surface->sampleCount >= 2 && gGLESCapabilities.msaaSupported && surface->msaaFramebuffer != 0)
        {
            const unsigned drawFB = surface->targetFramebuffer != 0 ? surface->targetFramebuffer : surface->systemFramebuffer;
            GLES_CHK(glBindFramebuffer(kGlesHelperReadFramebuffer, surface->msaaFramebuffer));
            GLES_CHK(glBindFramebuffer(kGlesHelperDrawFramebuffer, drawFB));
            const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            // Just the color is resolved, so the multisample depth and stencil are dropped before
            // the copy.
            DiscardAttachments(api, kGlesHelperReadFramebuffer, 2, depthStencil);
            const int width = static_cast<int>(surface->targetWidth);
            const int height = static_cast<int>(surface->targetHeight);
            if (api > 2)
            {
                // A multisample resolve cannot scale, so both rectangles are the same; scaling is
                // left to the blit to the system buffer below.
                if (auto blit = GlesHelperProc<BlitFramebufferFunction>("glBlitFramebuffer"))
                    GLES_CHK(blit(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST));
            }
            else if (auto resolve = GlesHelperProc<void (*)()>("glResolveMultisampleFramebufferAPPLE"))
                GLES_CHK(resolve());
        }
        if (surface->screenshotAllowed != 0 && host.DarevHostIsScreenshotRequested())
        {
            // The screenshot comes after the resolve, with the single-sample image bound, and
            // before the blit. With a separate target it therefore has the rendering size, not the
            // screen size.
            GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFramebuffer != 0 ? surface->targetFramebuffer : surface->systemFramebuffer));
            host.DarevHostCaptureScreenshot();
        }
    }

    RenderPluginDelegate* delegate = GetDarevAppController()->renderDelegate();
    if (delegate != nullptr && delegate->AnswersOnFrameResolved())
        delegate->onFrameResolved();

    // A target texture means the image is not in the system buffer yet. Without one, drawing or
    // the resolve has already put it there and no blit is needed.
    if (surface->targetColorTexture != 0)
    {
        EAGLContextSetCurrentAutoRestore autoRestore(DarevGetMainScreenContextGLES());
        DAREV_HOST_ASSERT(surface->systemColorBuffer != nullptr && surface->systemDepthBuffer != nullptr,
                          "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0", kGlesHelperSource, 322);
        // The blit call names a source texture and sizes but no destination, so the system pair is
        // made the back buffer first.
        host.DarevHostSetBackBufferGLES(api, surface->systemColorBuffer, surface->systemDepthBuffer);
        host.DarevHostBlitToSystemGLES(surface->targetColorTexture, static_cast<int>(surface->targetWidth),
                                       static_cast<int>(surface->targetHeight), static_cast<int>(surface->systemWidth),
                                       static_cast<int>(surface->systemHeight));
    }

    // Comes last, because the blit still reads the target texture. Everything but the system color
    // is finished with now, and dropping it saves memory traffic on tile-based GPUs.
    if (gGLESCapabilities.discardSupported)
    {
        EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
        const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFramebuffer != 0)
        {
            GLES_CHK(glBindFramebuffer(kGlesHelperReadFramebuffer, surface->msaaFramebuffer));
            DiscardAttachments(api, kGlesHelperReadFramebuffer, 3, all);
        }
        if (surface->targetFramebuffer != 0)
        {
            GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFramebuffer));
            DiscardAttachments(api, GL_FRAMEBUFFER, 3, all);
        }
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFramebuffer));
        // Starting at the second entry with a count of 2 drops depth and stencil but not color,
        // which PresentGLESSurface is about to show.
        DiscardAttachments(api, GL_FRAMEBUFFER, 2, all + 1);
    }
}

void PresentGLESSurface(DarevDisplaySurfaceGLES* surface)
{
    // Nothing is shown before the system buffers are made or after they are destroyed.
    if (surface->context == nullptr || surface->systemColorRenderbuffer == 0)
        return;
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    // The present call takes the renderbuffer bound to GL_RENDERBUFFER, and earlier work may have
    // left another one bound there.
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
    surface->context->PresentRenderbuffer(GL_RENDERBUFFER);
}

void DarevHostSetBackBufferGLES(DarevDisplaySurfaceGLES* surface, void* colorBuffer, void* depthBuffer)
{
    // Adds the API version of the surface's context, so callers pass just the two engine handles.
    GlesHost().DarevHostSetBackBufferGLES(SurfaceContextAPI(surface), colorBuffer, depthBuffer);
}
