/*
 * Draws a texture onto a framebuffer by attaching it to a temporary read framebuffer and blitting
 * from there. The blit function is looked up on each call, because its name depends on the current
 * context, and without one nothing is touched.
 */
#include "Tests/Support/FramebufferBlitGLES.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace
{
// The OpenGL ES 2.0 header does not define these names.
constexpr GLenum kHostBlitReadFramebuffer = 0x8CA8;
constexpr GLenum kHostBlitDrawFramebuffer = 0x8CA9;
constexpr GLenum kHostBlitReadFramebufferBinding = 0x8CAA;

using HostBlitFunction = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

// Core from OpenGL ES 3.0, an NV or ANGLE extension before.
HostBlitFunction FindHostBlitFunction(bool& isES3)
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // The prefix is 10 characters long, so version[10] is the major digit: '3' in "OpenGL ES 3.1",
    // '2' in "OpenGL ES 2.0".
    isES3 = version != nullptr && std::strncmp(version, "OpenGL ES ", 10) == 0 && version[10] >= '3';
    if (isES3)
        return reinterpret_cast<HostBlitFunction>(eglGetProcAddress("glBlitFramebuffer"));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions != nullptr && std::strstr(extensions, "GL_NV_framebuffer_blit") != nullptr)
        return reinterpret_cast<HostBlitFunction>(eglGetProcAddress("glBlitFramebufferNV"));
    if (extensions != nullptr && std::strstr(extensions, "GL_ANGLE_framebuffer_blit") != nullptr)
        return reinterpret_cast<HostBlitFunction>(eglGetProcAddress("glBlitFramebufferANGLE"));
    return nullptr;
}
} // namespace

bool BlitTextureToFramebufferGLES(unsigned texture, int targetWidth, int targetHeight, unsigned destinationFramebuffer,
                                  int systemWidth, int systemHeight)
{
    bool isES3 = false;
    HostBlitFunction blit = FindHostBlitFunction(isES3);
    if (blit == nullptr)
        return false;
    GLint previousDraw = 0;
    GLint previousRead = 0;
    // On ES 3.0 this query gives the draw binding only, so the read binding is asked for
    // separately below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousDraw);
    previousRead = previousDraw;
    if (isES3)
        glGetIntegerv(kHostBlitReadFramebufferBinding, &previousRead);

    GLuint readFramebuffer = 0;
    glGenFramebuffers(1, &readFramebuffer);
    glBindFramebuffer(kHostBlitReadFramebuffer, readFramebuffer);
    glFramebufferTexture2D(kHostBlitReadFramebuffer, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(kHostBlitDrawFramebuffer, destinationFramebuffer);
    // The scissor rectangle also clips blits, so it is switched off and then put back.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    blit(0, 0, targetWidth, targetHeight, 0, 0, systemWidth, systemHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    // The old bindings return before the deletion, since deleting a bound framebuffer resets its
    // binding to 0.
    glBindFramebuffer(kHostBlitDrawFramebuffer, static_cast<GLuint>(previousDraw));
    glBindFramebuffer(kHostBlitReadFramebuffer, static_cast<GLuint>(previousRead));
    glDeleteFramebuffers(1, &readFramebuffer);
    return true;
}
