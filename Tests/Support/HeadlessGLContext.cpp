#include "Tests/Support/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/opengles/GLESHost.h"
#include "Runtime/gfxdevice/opengles20/RenderSurfaceGLES20.h"

namespace
{
// Bits missing from older headers.
#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif
#ifndef EGL_OPENGL_ES3_BIT
#define EGL_OPENGL_ES3_BIT 0x00000040
#endif

bool HasExtension(const char* extensions, const char* name)
{
    if (extensions == nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (const char* p = extensions; (p = std::strstr(p, name)) != nullptr; p += length)
        if ((p == extensions || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    return false;
}

// A display that needs no window system: the surfaceless platform, else the first
// device, else whatever the default display is.
EGLDisplay OpenHeadlessDisplay()
{
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));

    if (getPlatformDisplay != nullptr && HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
    {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
            return display;
    }

    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (getPlatformDisplay != nullptr && queryDevices != nullptr &&
        HasExtension(clientExtensions, "EGL_EXT_platform_device"))
    {
        EGLDeviceEXT device;
        EGLint deviceCount = 0;
        if (queryDevices(1, &device, &deviceCount) && deviceCount > 0)
        {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
                return display;
        }
    }

    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
        return display;
    return EGL_NO_DISPLAY;
}

bool CompileShader(GLuint shader, const std::string& source, std::string& log)
{
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return true;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string message(length > 0 ? length : 1, '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
    log = message.c_str();
    return false;
}
} // namespace

std::unique_ptr<HeadlessGLContext> HeadlessGLContext::Create(int glesVersion, Target target, int width, int height,
                                                             std::string& error)
{
    if (glesVersion != 2 && glesVersion != 3)
    {
        error = "only OpenGL ES 2 and 3 are supported";
        return nullptr;
    }
    std::unique_ptr<HeadlessGLContext> result(new HeadlessGLContext());
    result->m_Width = width;
    result->m_Height = height;
    result->m_GLESVersion = glesVersion;

    EGLDisplay display = OpenHeadlessDisplay();
    if (display == EGL_NO_DISPLAY)
    {
        error = "no EGL display without a window system";
        return nullptr;
    }
    result->m_Display = display;

    const EGLint surfaceType = target == Target::Pbuffer ? EGL_PBUFFER_BIT : 0;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       surfaceType,
                                       EGL_RENDERABLE_TYPE,
                                       glesVersion == 3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config;
    EGLint configCount = 0;
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display, configAttributes, &config, 1, &configCount) ||
        configCount == 0)
    {
        error = "no EGL configuration for OpenGL ES " + std::to_string(glesVersion);
        return nullptr;
    }

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, glesVersion, EGL_NONE};
    result->m_Context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (result->m_Context == EGL_NO_CONTEXT)
    {
        error = "eglCreateContext failed for OpenGL ES " + std::to_string(glesVersion);
        return nullptr;
    }

    if (target == Target::Pbuffer)
    {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        result->m_Surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (result->m_Surface == EGL_NO_SURFACE)
        {
            error = "eglCreatePbufferSurface failed";
            return nullptr;
        }
    }
    if (!result->MakeCurrent())
    {
        error = "eglMakeCurrent failed";
        return nullptr;
    }

    if (target == Target::Surfaceless)
    {
        // No default framebuffer: render into a colour renderbuffer of the asked size.
        glGenFramebuffers(1, &result->m_Framebuffer);
        glGenRenderbuffers(1, &result->m_Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, result->m_Renderbuffer);
        // 8 bits a channel: core in GLES 3, an extension (same enum) in GLES 2.
        const GLenum kRGBA8 = 0x8058;
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        const bool hasRGBA8 = glesVersion == 3 || HasExtension(extensions, "GL_OES_rgb8_rgba8");
        const GLenum format = hasRGBA8 ? kRGBA8 : GL_RGBA4;
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, result->m_Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, result->m_Renderbuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            error = "the offscreen framebuffer is incomplete";
            return nullptr;
        }
    }
    glViewport(0, 0, width, height);
    return result;
}

HeadlessGLContext::~HeadlessGLContext()
{
    if (m_Display == nullptr)
        return;
    if (m_Context != nullptr && eglGetCurrentContext() == m_Context)
    {
        if (m_Framebuffer != 0)
            glDeleteFramebuffers(1, &m_Framebuffer);
        if (m_Renderbuffer != 0)
            glDeleteRenderbuffers(1, &m_Renderbuffer);
        if (m_DepthStencilRenderbuffer != 0)
            glDeleteRenderbuffers(1, &m_DepthStencilRenderbuffer);
    }
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_Surface != nullptr)
        eglDestroySurface(m_Display, m_Surface);
    if (m_Context != nullptr)
        eglDestroyContext(m_Display, m_Context);
    // The display stays initialised: EGL displays are shared per process, and other
    // contexts of the same test program may still use it.
}

bool HeadlessGLContext::MakeCurrent()
{
    EGLSurface surface = m_Surface != nullptr ? m_Surface : EGL_NO_SURFACE;
    if (!eglMakeCurrent(m_Display, surface, surface, m_Context))
        return false;
    if (m_Framebuffer != 0)
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    return true;
}

std::vector<uint8_t> HeadlessGLContext::ReadPixels(int x, int y, int width, int height) const
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::array<uint8_t, 4> HeadlessGLContext::ReadPixel(int x, int y) const
{
    std::vector<uint8_t> pixel = ReadPixels(x, y, 1, 1);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

bool HeadlessGLContext::AttachDepthStencil()
{
    if (m_Framebuffer == 0)
        return false;
    const GLenum kDepth24Stencil8 = 0x88F0;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (m_GLESVersion < 3 && !HasExtension(extensions, "GL_OES_packed_depth_stencil"))
        return false;
    if (m_DepthStencilRenderbuffer == 0)
        glGenRenderbuffers(1, &m_DepthStencilRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_DepthStencilRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, m_Width, m_Height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_DepthStencilRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_DepthStencilRenderbuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void HeadlessGLContext::ClearCurrent()
{
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

namespace
{
HeadlessGLContext* gGLESTestHostContext = nullptr;
GLESHostFunctions gGLESTestHostPrevious;
int gGLESTestHostPresents = 0;
} // namespace

GLESTestHost::GLESTestHost(HeadlessGLContext& context) : m_Context(context)
{
    gGLESTestHostContext = &context;
    gGLESTestHostPrevious = GetGLESHostFunctions();
    gGLESTestHostPresents = 0;
    GLESHostFunctions functions;
    functions.initContext = [](int) { return gGLESTestHostContext->MakeCurrent(); };
    functions.makeMainContextCurrent = [] { gGLESTestHostContext->MakeCurrent(); };
    functions.clearCurrentContext = [] { gGLESTestHostContext->ClearCurrent(); };
    functions.present = [] { ++gGLESTestHostPresents; };
    SetGLESHostFunctions(functions);
}

GLESTestHost::~GLESTestHost()
{
    for (RenderSurfaceGLES20* surface : {m_BackBufferColor, m_BackBufferDepth})
        if (surface != nullptr)
        {
            TextureIdMap::Unregister(static_cast<int64_t>(surface->textureID));
            FreeExternalSurfaceGLES20(surface);
        }
    SetGLESHostFunctions(gGLESTestHostPrevious);
    gGLESTestHostContext = nullptr;
}

int GLESTestHost::GetPresentCount() const
{
    return gGLESTestHostPresents;
}

void GLESTestHost::RegisterBackBufferGLES20()
{
    const int width = m_Context.GetWidth();
    const int height = m_Context.GetHeight();
    m_BackBufferColor = CreateExternalColorSurfaceGLES20(m_BackBufferColor, 0, m_Context.GetColorRenderbuffer(), width,
                                                         height, true, 1, true);
    m_BackBufferDepth = CreateExternalDepthSurfaceGLES20(m_BackBufferDepth, 0, m_Context.GetDepthStencilRenderbuffer(),
                                                         width, height, true, 1, true);
    RegisterFramebufferGLES20(m_BackBufferColor, m_BackBufferDepth, m_Context.GetFramebuffer());
    SetBackBufferSurfacesGLES20(m_BackBufferColor, m_BackBufferDepth);
}

unsigned BuildGLProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& log)
{
    GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
    GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
    GLuint program = 0;
    if (CompileShader(vertexShader, vertexSource, log))
    {
        if (CompileShader(fragmentShader, fragmentSource, log))
        {
            program = glCreateProgram();
            glAttachShader(program, vertexShader);
            glAttachShader(program, fragmentShader);
            glLinkProgram(program);
            GLint status = GL_FALSE;
            glGetProgramiv(program, GL_LINK_STATUS, &status);
            if (status != GL_TRUE)
            {
                GLint length = 0;
                glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
                std::string message(length > 0 ? length : 1, '\0');
                glGetProgramInfoLog(program, static_cast<GLsizei>(message.size()), nullptr, message.data());
                log = message.c_str();
                glDeleteProgram(program);
                program = 0;
            }
        }
        else
            log = "fragment shader: " + log;
    }
    else
        log = "vertex shader: " + log;
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return program;
}
