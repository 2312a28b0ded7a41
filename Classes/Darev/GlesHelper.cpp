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

constexpr GLenum kGlesHelperRGBA8 = 0x8058;
constexpr GLenum kGlesHelperRGB565 = 0x8D62;
constexpr GLenum kGlesHelperDepth16 = 0x81A5;
constexpr GLenum kGlesHelperDepth24 = 0x81A6;
constexpr GLenum kGlesHelperDepth24Stencil8 = 0x88F0;
constexpr GLenum kGlesHelperReadFramebuffer = 0x8CA8;
constexpr GLenum kGlesHelperDrawFramebuffer = 0x8CA9;

GLESCapabilities gGLESCapabilities;

using RenderbufferStorageMultisampleFunction = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using BlitFramebufferFunction = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
using InvalidateFramebufferFunction = void (*)(GLenum, GLsizei, const GLenum*);

template <typename Function> Function GlesHelperProc(const char* name)
{
    return reinterpret_cast<Function>(eglGetProcAddress(name));
}

void CheckGLESError(const char* source, int line)
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        std::printf("OpenGLES error 0x%04X in %s:%i\n", error, source, line);
}
#define GLES_CHK(expression)                                                                                   \
    do                                                                                                         \
    {                                                                                                          \
        expression;                                                                                            \
        CheckGLESError(kGlesHelperSource, __LINE__);                                                           \
    } while (false)

int SurfaceContextAPI(const DarevDisplaySurfaceGLES* surface)
{
    return surface->context != nullptr ? surface->context->GetAPI() : 2;
}

DarevHostInterface& GlesHost()
{
    return GetDarevAppController()->host();
}

void DiscardAttachments(int api, GLenum target, int count, const GLenum* attachments)
{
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
    if (parent != nullptr)
        return EAGLContext::Create(parent->GetAPI(), parent);
    DarevAppController* controller = GetDarevAppController();
    const bool os70 = GetDarevHostState().osVersion70;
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
    if (manager == nullptr || manager->mainDisplay()->surface() == nullptr)
        return nullptr;
    return manager->mainDisplay()->surfaceGLES()->context;
}

EAGLContextSetCurrentAutoRestore::EAGLContextSetCurrentAutoRestore(EAGLContext* context)
    : m_Old(EAGLContext::GetCurrentContext()), m_New(context)
{
    if (m_Old != m_New)
        EAGLContext::SetCurrentContext(m_New);
}

EAGLContextSetCurrentAutoRestore::~EAGLContextSetCurrentAutoRestore()
{
    if (m_Old != m_New)
        EAGLContext::SetCurrentContext(m_Old);
}

void CreateGLESSystemBuffers(DarevDisplaySurfaceGLES* surface)
{
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    DestroyGLESSystemBuffers(surface);
    surface->layer->opaque = true;
    surface->layer->retainedBacking = false;
    surface->layer->rgb565 = surface->use32bitColor == 0;
    surface->colorFormat = surface->use32bitColor != 0 ? kGlesHelperRGBA8 : kGlesHelperRGB565;

    GLES_CHK(glGenRenderbuffers(1, &surface->systemColorRB));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    surface->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, surface->layer);
    GLES_CHK(glGenFramebuffers(1, &surface->systemFB));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->systemColorRB));
}

void DestroyGLESSystemBuffers(DarevDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr)
        return;
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    if (surface->systemColorRB != 0)
    {
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
        surface->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr);
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
        GLES_CHK(glDeleteRenderbuffers(1, &surface->systemColorRB));
        surface->systemColorRB = 0;
    }
    if (surface->targetFB == 0 && surface->msaaFB == 0 && surface->depthRB != 0)
    {
        GLES_CHK(glDeleteRenderbuffers(1, &surface->depthRB));
        surface->depthRB = 0;
    }
    if (surface->systemFB != 0)
        GLES_CHK(glDeleteFramebuffers(1, &surface->systemFB));
    surface->systemFB = 0;
}

void CreateGLESTargetBuffers(DarevDisplaySurfaceGLES* surface)
{
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    DestroyGLESTargetBuffers(surface);
    if (surface->targetW != surface->systemW || surface->targetH != surface->systemH ||
        surface->useCVTextureCache != 0)
    {
        if (surface->useCVTextureCache != 0)
            surface->cvTextureCache = DarevCreateCVTextureCache();
        if (surface->cvTextureCache != nullptr)
        {
            surface->cvTextureCacheTexture = DarevCreateCVTextureWithImageBuffer(
                surface->cvTextureCache, surface->targetW, surface->targetH, &surface->cvPixelBuffer);
            surface->targetColorRT = GetGLTextureFromCVTextureCache(surface->cvTextureCacheTexture);
        }
        else
            GLES_CHK(glGenTextures(1, &surface->targetColorRT));

        GLES_CHK(glBindTexture(GL_TEXTURE_2D, surface->targetColorRT));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        if (surface->cvTextureCache == nullptr)
        {
            const GLenum format = surface->use32bitColor != 0 ? GL_RGBA : GL_RGB;
            const GLenum type = surface->use32bitColor != 0 ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5;
            GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), static_cast<GLsizei>(surface->targetW),
                                  static_cast<GLsizei>(surface->targetH), 0, format, type, nullptr));
        }
        GLES_CHK(glGenFramebuffers(1, &surface->targetFB));
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB));
        GLES_CHK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->targetColorRT, 0));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, 0));
    }
    if (gGLESCapabilities.msaaSupported && surface->msaaSamples > 1)
    {
        GLES_CHK(glGenRenderbuffers(1, &surface->msaaColorRB));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRB));
        GLES_CHK(glGenFramebuffers(1, &surface->msaaFB));
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->msaaFB));
        AllocateMultisampleStorage(SurfaceContextAPI(surface), surface->msaaSamples, surface->colorFormat,
                                   static_cast<int>(surface->targetW), static_cast<int>(surface->targetH));
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->msaaColorRB));
    }
}

void DestroyGLESTargetBuffers(DarevDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr)
        return;
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    if (surface->targetColorRT != 0 && surface->cvTextureCache == nullptr)
        GLES_CHK(glDeleteTextures(1, &surface->targetColorRT));
    surface->targetColorRT = 0;
    surface->cvTextureCacheTexture = nullptr;
    surface->cvPixelBuffer = nullptr;
    surface->cvTextureCache = nullptr;
    for (unsigned* framebuffer : {&surface->targetFB, &surface->msaaFB})
        if (*framebuffer != 0)
        {
            GLES_CHK(glDeleteFramebuffers(1, framebuffer));
            *framebuffer = 0;
        }
    if (surface->msaaColorRB != 0)
    {
        GLES_CHK(glDeleteRenderbuffers(1, &surface->msaaColorRB));
        surface->msaaColorRB = 0;
    }
}

void CreateGLESDepthBuffer(DarevDisplaySurfaceGLES* surface)
{
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    DestroyGLESDepthBuffer(surface);
    if (surface->use24bitDepth == 0)
        surface->depthFormat = kGlesHelperDepth16;
    else
        surface->depthFormat =
            gGLESCapabilities.packedDepthStencilSupported ? kGlesHelperDepth24Stencil8 : kGlesHelperDepth24;

    GLES_CHK(glGenRenderbuffers(1, &surface->depthRB));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->depthRB));
    const int width = static_cast<int>(surface->targetW);
    const int height = static_cast<int>(surface->targetH);
    if (gGLESCapabilities.msaaSupported && surface->msaaSamples > 1)
        AllocateMultisampleStorage(SurfaceContextAPI(surface), surface->msaaSamples, surface->depthFormat, width,
                                   height);
    else
        GLES_CHK(glRenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, width, height));

    const unsigned framebuffer =
        surface->msaaFB != 0 ? surface->msaaFB : (surface->targetFB != 0 ? surface->targetFB : surface->systemFB);
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB));
    if (gGLESCapabilities.packedDepthStencilSupported && surface->use24bitDepth != 0)
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB));
}

void DestroyGLESDepthBuffer(DarevDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr || surface->depthRB == 0)
        return;
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    GLES_CHK(glDeleteRenderbuffers(1, &surface->depthRB));
    surface->depthRB = 0;
}

void CreateGLESEngineSurfaces(DarevDisplaySurfaceGLES* surface)
{
    DarevHostInterface& host = GlesHost();
    const int api = SurfaceContextAPI(surface);
    const int targetW = static_cast<int>(surface->targetW);
    const int targetH = static_cast<int>(surface->targetH);
    unsigned texture = 0;
    unsigned renderbuffer = 0;
    if (surface->msaaFB != 0)
        renderbuffer = surface->msaaColorRB;
    else if (surface->targetFB != 0)
        texture = surface->targetColorRT;
    else
        renderbuffer = surface->systemColorRB;
    const unsigned framebuffer =
        surface->msaaFB != 0 ? surface->msaaFB : (surface->targetFB != 0 ? surface->targetFB : surface->systemFB);

    surface->renderColorBuffer =
        host.DarevHostCreateColorSurfaceGLES(api, surface->renderColorBuffer, texture, renderbuffer, targetW, targetH,
                                             surface->use32bitColor != 0, surface->msaaSamples, true);
    surface->renderDepthBuffer =
        host.DarevHostCreateDepthSurfaceGLES(api, surface->renderDepthBuffer, surface->depthRB, targetW, targetH,
                                             surface->use24bitDepth != 0, surface->msaaSamples, true);
    host.DarevHostSetSurfaceFramebufferGLES(api, surface->renderColorBuffer, surface->renderDepthBuffer, framebuffer);

    if (surface->msaaFB != 0 || surface->targetFB != 0)
    {
        const int systemW = static_cast<int>(surface->systemW);
        const int systemH = static_cast<int>(surface->systemH);
        surface->systemColorBuffer =
            host.DarevHostCreateColorSurfaceGLES(api, surface->systemColorBuffer, 0, surface->systemColorRB, systemW,
                                                 systemH, surface->use32bitColor != 0, 1, true);
        surface->systemDepthBuffer = host.DarevHostCreateDepthSurfaceGLES(
            api, surface->systemDepthBuffer, 0, systemW, systemH, surface->use24bitDepth != 0, 1, true);
        host.DarevHostSetSurfaceFramebufferGLES(api, surface->systemColorBuffer, surface->systemDepthBuffer,
                                                surface->systemFB);
    }
    else
    {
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
        EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
        if (surface->msaaSamples >= 2 && gGLESCapabilities.msaaSupported && surface->msaaFB != 0)
        {
            const unsigned drawFB = surface->targetFB != 0 ? surface->targetFB : surface->systemFB;
            GLES_CHK(glBindFramebuffer(kGlesHelperReadFramebuffer, surface->msaaFB));
            GLES_CHK(glBindFramebuffer(kGlesHelperDrawFramebuffer, drawFB));
            const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            DiscardAttachments(api, kGlesHelperReadFramebuffer, 2, depthStencil);
            const int width = static_cast<int>(surface->targetW);
            const int height = static_cast<int>(surface->targetH);
            if (api > 2)
            {
                if (auto blit = GlesHelperProc<BlitFramebufferFunction>("glBlitFramebuffer"))
                    GLES_CHK(blit(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST));
            }
            else if (auto resolve = GlesHelperProc<void (*)()>("glResolveMultisampleFramebufferAPPLE"))
                GLES_CHK(resolve());
        }
        if (surface->allowScreenshot != 0 && host.DarevHostIsScreenshotRequested())
        {
            GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB != 0 ? surface->targetFB : surface->systemFB));
            host.DarevHostCaptureScreenshot();
        }
    }

    RenderPluginDelegate* delegate = GetDarevAppController()->renderDelegate();
    if (delegate != nullptr && delegate->AnswersOnFrameResolved())
        delegate->onFrameResolved();

    if (surface->targetColorRT != 0)
    {
        EAGLContextSetCurrentAutoRestore autoRestore(DarevGetMainScreenContextGLES());
        DAREV_HOST_ASSERT(surface->systemColorBuffer != nullptr && surface->systemDepthBuffer != nullptr,
                          "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0", kGlesHelperSource, 322);
        host.DarevHostSetBackBufferGLES(api, surface->systemColorBuffer, surface->systemDepthBuffer);
        host.DarevHostBlitToSystemGLES(surface->targetColorRT, static_cast<int>(surface->targetW),
                                       static_cast<int>(surface->targetH), static_cast<int>(surface->systemW),
                                       static_cast<int>(surface->systemH));
    }

    if (gGLESCapabilities.discardSupported)
    {
        EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
        const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFB != 0)
        {
            GLES_CHK(glBindFramebuffer(kGlesHelperReadFramebuffer, surface->msaaFB));
            DiscardAttachments(api, kGlesHelperReadFramebuffer, 3, all);
        }
        if (surface->targetFB != 0)
        {
            GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB));
            DiscardAttachments(api, GL_FRAMEBUFFER, 3, all);
        }
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
        DiscardAttachments(api, GL_FRAMEBUFFER, 2, all + 1);
    }
}

void PresentGLESSurface(DarevDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr || surface->systemColorRB == 0)
        return;
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    surface->context->PresentRenderbuffer(GL_RENDERBUFFER);
}

void DarevHostSetBackBufferGLES(DarevDisplaySurfaceGLES* surface, void* colorBuffer, void* depthBuffer)
{
    GlesHost().DarevHostSetBackBufferGLES(SurfaceContextAPI(surface), colorBuffer, depthBuffer);
}
