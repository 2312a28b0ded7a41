/*
 * Wraps EGL contexts so drawing goes into an ordinary renderbuffer that is copied to the EGL
 * target on present. A context is created and made current on a thread, then gives the bound
 * renderbuffer its storage, and each present blits that renderbuffer to framebuffer 0 before
 * swapping. The storage and present calls act on whatever GL context and renderbuffer are bound,
 * so both must be bound first. The display, surface and size come from the shared EGL target,
 * which storage allocation asks to resize.
 */
#include "Platform/Host/EAGL.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "Platform/Host/HostEGL.h"

namespace
{
// EGL keeps one current context per thread, so this record does too. It doesn't own the context.
thread_local EAGLContext* tCurrentEAGLContext = nullptr;

constexpr GLenum kEAGLReadFramebuffer = 0x8CA8;
constexpr GLenum kEAGLDrawFramebuffer = 0x8CA9;
constexpr GLenum kEAGLReadFramebufferBinding = 0x8CAA;
constexpr GLenum kEAGLRGBA8 = 0x8058;
constexpr GLenum kEAGLRasterizerDiscard = 0x8C89;

using BlitFramebufferFunction = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

// The framebuffer blit: core in OpenGL ES 3, an extension in 2 (none means no copy).
BlitFramebufferFunction FindFramebufferBlit(int api)
{
    // The name follows the context's API: 3 has the core entry point, while 2 must list an
    // extension before its function is looked up.
    if (api >= 3)
        return reinterpret_cast<BlitFramebufferFunction>(eglGetProcAddress("glBlitFramebuffer"));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (HasExtensionInList(extensions, "GL_NV_framebuffer_blit"))
        return reinterpret_cast<BlitFramebufferFunction>(eglGetProcAddress("glBlitFramebufferNV"));
    if (HasExtensionInList(extensions, "GL_ANGLE_framebuffer_blit"))
        return reinterpret_cast<BlitFramebufferFunction>(eglGetProcAddress("glBlitFramebufferANGLE"));
    return nullptr;
}
} // namespace

EAGLContext* EAGLContext::Create(int api, EAGLContext* sharegroup)
{
    const HostEGLTarget& target = GetEGLTarget();
    // On a target of version 2, a request for API 3 answers null here, leaving the caller to ask
    // again for 2.
    if (target.display == EGL_NO_DISPLAY || api < 2 || api > target.glesVersion)
        return nullptr;
    EGLContext share = sharegroup != nullptr ? sharegroup->m_Context : EGL_NO_CONTEXT;
    EGLContext context = CreateEGLContextForVersion(target.display, target.config, api, share);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    // The caller owns the result and deletes it.
    EAGLContext* result = new EAGLContext();
    result->m_Context = context;
    result->m_API = api;
    return result;
}

EAGLContext::~EAGLContext()
{
    const HostEGLTarget& target = GetEGLTarget();
    // Releasing first keeps this thread's record from dangling, and EGL puts off destroying a
    // context that is still current.
    if (tCurrentEAGLContext == this)
        SetCurrentContext(nullptr);
    if (target.display != EGL_NO_DISPLAY && m_Context != EGL_NO_CONTEXT)
        eglDestroyContext(target.display, m_Context);
}

bool EAGLContext::SetCurrentContext(EAGLContext* context)
{
    const HostEGLTarget& target = GetEGLTarget();
    if (context == nullptr)
    {
        tCurrentEAGLContext = nullptr;
        return target.display == EGL_NO_DISPLAY ||
               eglMakeCurrent(target.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    // When EGL refuses, the record keeps naming the earlier context.
    if (!eglMakeCurrent(target.display, target.surface, target.surface, context->m_Context))
        return false;
    tCurrentEAGLContext = context;
    return true;
}

EAGLContext* EAGLContext::GetCurrentContext()
{
    return tCurrentEAGLContext;
}

bool EAGLContext::RenderbufferStorageFromDrawable(unsigned target, const EAGLLayer* layer)
{
    if (layer == nullptr)
    {
        // Giving the storage back: an empty allocation frees it while the name stays valid.
        glRenderbufferStorage(target, kEAGLRGBA8, 0, 0);
        return true;
    }
    const GLenum format = layer->rgb565 ? GL_RGB565 : kEAGLRGBA8;
    glRenderbufferStorage(target, format, layer->pixelWidth, layer->pixelHeight);
    // The pbuffer follows the main view so a headless present copies the whole picture.
    ResizeHeadlessEGLTarget(layer->pixelWidth, layer->pixelHeight);
    return glGetError() == GL_NO_ERROR;
}

bool EAGLContext::PresentRenderbuffer(unsigned target)
{
    const HostEGLTarget& eglTarget = GetEGLTarget();
    if (eglTarget.display == EGL_NO_DISPLAY)
        return false;
    // Success, so a caller doesn't take a skipped frame for a failed present.
    if (m_DrawingDiscarded)
        return true;
    GLint renderbuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
    GLint width = 0;
    GLint height = 0;
    glGetRenderbufferParameteriv(target, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(target, GL_RENDERBUFFER_HEIGHT, &height);

    BlitFramebufferFunction blit = FindFramebufferBlit(m_API);
    // With no blit function or nothing bound, the copy is skipped but the swap below still runs.
    if (blit != nullptr && renderbuffer != 0)
    {
        GLint previousFramebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
        GLint previousReadFramebuffer = previousFramebuffer;
        if (m_API >= 3)
            glGetIntegerv(kEAGLReadFramebufferBinding, &previousReadFramebuffer);
        // Made at the first present and kept, since framebuffer objects aren't shared between
        // contexts.
        if (m_PresentFramebuffer == 0)
            glGenFramebuffers(1, &m_PresentFramebuffer);
        glBindFramebuffer(kEAGLReadFramebuffer, m_PresentFramebuffer);
        glFramebufferRenderbuffer(kEAGLReadFramebuffer, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  static_cast<GLuint>(renderbuffer));
        glBindFramebuffer(kEAGLDrawFramebuffer, 0);
        // The scissor test would clip the blit to the game's last scissor box.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        // Equal sizes copy pixel for pixel; a 960x640 renderbuffer on a 1280x720 target is
        // stretched with linear filtering.
        blit(0, 0, width, height, 0, 0, eglTarget.width, eglTarget.height, GL_COLOR_BUFFER_BIT,
             width == eglTarget.width && height == eglTarget.height ? GL_NEAREST : GL_LINEAR);
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
        // Binding GL_FRAMEBUFFER sets both the draw and read bindings, so the read one must be
        // restored after it.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
        if (m_API >= 3)
            glBindFramebuffer(kEAGLReadFramebuffer, static_cast<GLuint>(previousReadFramebuffer));
    }
    return eglSwapBuffers(eglTarget.display, eglTarget.surface) == EGL_TRUE;
}

bool EAGLContext::SetDrawingDiscarded(bool discarded)
{
    if (m_API < 3)
        return false;
    if (discarded)
        glEnable(kEAGLRasterizerDiscard);
    else
        glDisable(kEAGLRasterizerDiscard);
    m_DrawingDiscarded = discarded;
    return true;
}
