/*
 * Builds an EGL context in steps, and each step stores its handle in the object at once, so an
 * early return leaves the destructor to release whatever exists so far. The surfaceless target
 * gets its own framebuffer, which MakeCurrent binds again each time; a pbuffer context keeps
 * framebuffer 0. GLESTestHost then lends such a context to a GLES device by swapping the
 * process-wide host callbacks, and puts the saved ones back in its destructor. The GL calls act on
 * whatever context is current on the calling thread, so the right one must be current before
 * pixels are read or a program is built.
 */
#include "Tests/Support/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "Platform/Host/HostCallbacks.h"
#include "Platform/Host/HostEGL.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/opengles20/RenderSurfaceGLES20.h"
#include "Runtime/gfxdevice/opengles30/RenderSurfaceGLES30.h"

namespace
{
// Leaves log untouched on success; the caller still owns the shader either way.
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
    // The length GL reports counts the closing NUL, and may be 0 when there is no log. At least
    // one byte is kept so that the buffer can hold an empty string.
    std::string message(length > 0 ? length : 1, '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
    // Going through c_str drops the closing NUL: a reported length of 12 gives a string of 11
    // characters.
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
    // The constructor is private, which rules out std::make_unique. From here on a failed step
    // only has to set error and return null.
    std::unique_ptr<HeadlessGLContext> result(new HeadlessGLContext());
    result->m_Width = width;
    result->m_Height = height;
    result->m_GLESVersion = glesVersion;

    EGLDisplay display = OpenHeadlessEGLDisplay();
    if (display == EGL_NO_DISPLAY)
    {
        error = "no EGL display without a window system";
        return nullptr;
    }
    result->m_Display = display;

    EGLConfig config;
    if (!ChooseEGLConfig(display, glesVersion, target == Target::Pbuffer, config))
    {
        error = "no EGL configuration for OpenGL ES " + std::to_string(glesVersion);
        return nullptr;
    }
    result->m_Context = CreateEGLContextForVersion(display, config, glesVersion, EGL_NO_CONTEXT);
    if (result->m_Context == EGL_NO_CONTEXT)
    {
        error = "eglCreateContext failed for OpenGL ES " + std::to_string(glesVersion);
        return nullptr;
    }

    if (target == Target::Pbuffer)
    {
        // EGL reads name and value pairs up to EGL_NONE, so a 64 by 32 target becomes EGL_WIDTH,
        // 64, EGL_HEIGHT, 32, EGL_NONE.
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        result->m_Surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (result->m_Surface == EGL_NO_SURFACE)
        {
            error = "eglCreatePbufferSurface failed";
            return nullptr;
        }
    }
    // The GL calls below, glGetString among them, need a current context. m_Framebuffer is still 0
    // here, so MakeCurrent binds no framebuffer yet.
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
        const bool hasRGBA8 = glesVersion == 3 || HasExtensionInList(extensions, "GL_OES_rgb8_rgba8");
        // With GL_RGBA4 a channel has 16 steps, so colours read back are multiples of 17: 128
        // comes back as 136 at the nearest. Tests on such a driver need a tolerance when they
        // compare colours.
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
    // A context first made current without a surface starts with an empty viewport, and nothing
    // would be drawn until it is set.
    glViewport(0, 0, width, height);
    return result;
}

HeadlessGLContext::~HeadlessGLContext()
{
    // Create stores the display before it makes anything else, so without one there is nothing to
    // release.
    if (m_Display == nullptr)
        return;
    // The names are only meaningful in the context that made them. If another context is current,
    // deleting them here would hit that one's objects, so they are left to go with their own
    // context.
    if (m_Context != nullptr && eglGetCurrentContext() == m_Context)
    {
        if (m_Framebuffer != 0)
            glDeleteFramebuffers(1, &m_Framebuffer);
        if (m_Renderbuffer != 0)
            glDeleteRenderbuffers(1, &m_Renderbuffer);
        if (m_DepthStencilRenderbuffer != 0)
            glDeleteRenderbuffers(1, &m_DepthStencilRenderbuffer);
    }
    // EGL puts off destroying a surface or context that is still current, so both are released
    // from this thread first.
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
    // Without a pbuffer this passes EGL_NO_SURFACE for drawing and reading, which needs a driver
    // that allows surfaceless contexts.
    EGLSurface surface = m_Surface != nullptr ? m_Surface : EGL_NO_SURFACE;
    if (!eglMakeCurrent(m_Display, surface, surface, m_Context))
        return false;
    // The binding is part of the context's state and a test may have changed it; binding again
    // brings drawing and reading back to the offscreen target.
    if (m_Framebuffer != 0)
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    return true;
}

std::vector<uint8_t> HeadlessGLContext::ReadPixels(int x, int y, int width, int height) const
{
    // The cast comes first so that the whole product is computed as size_t. Four bytes a pixel: 3
    // by 2 pixels take 24 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Rows must lie without padding to fit the buffer. With an alignment of 8, rows of 3 pixels
    // would start 16 bytes apart, and 3 by 2 pixels would need 28 bytes instead of 24.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::array<uint8_t, 4> HeadlessGLContext::ReadPixel(int x, int y) const
{
    std::vector<uint8_t> pixel = ReadPixels(x, y, 1, 1);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// May be called again: the renderbuffer is made once and then only given new storage. The context
// must be current, and afterwards its offscreen framebuffer is the bound one.
bool HeadlessGLContext::AttachDepthStencil()
{
    if (m_Framebuffer == 0)
        return false;
    const GLenum kDepth24Stencil8 = 0x88F0;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The packed format is core in GLES 3, so only a GLES 2 context has to offer the extension.
    if (m_GLESVersion < 3 && !HasExtensionInList(extensions, "GL_OES_packed_depth_stencil"))
        return false;
    if (m_DepthStencilRenderbuffer == 0)
        glGenRenderbuffers(1, &m_DepthStencilRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_DepthStencilRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, m_Width, m_Height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    // GLES 2 has no combined depth-stencil attachment point, so the same renderbuffer is attached
    // to each of the two.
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
// The callbacks capture nothing and reach the context and the counter through these globals. So
// only one GLESTestHost may live at a time: a second would replace the context pointer and the
// saved callbacks of the first.
HeadlessGLContext* gGLESTestHostContext = nullptr;
DarevHostCallbacks gGLESTestHostPreviousCallbacks;
int gGLESTestHostPresents = 0;
} // namespace

GLESTestHost::GLESTestHost(HeadlessGLContext& context) : m_Context(context)
{
    gGLESTestHostContext = &context;
    gGLESTestHostPresents = 0;
    // The one context stands for both the rendering-API selection's and the main screen's.
    gGLESTestHostPreviousCallbacks = GetDarevHostCallbacks();
    // Starting from a copy keeps the callbacks that are not replaced below as they were.
    DarevHostCallbacks callbacks = gGLESTestHostPreviousCallbacks;
    callbacks.DarevGetContextEAGL = []() -> void* { return gGLESTestHostContext; };
    callbacks.DarevGetMainScreenContextGLES = []() -> void* { return gGLESTestHostContext; };
    callbacks.DarevInitMainScreenRendering = [](int* width, int* height)
    {
        *width = gGLESTestHostContext->GetWidth();
        *height = gGLESTestHostContext->GetHeight();
    };
    // The pointer is the one handed out by the two context callbacks above, which is why it can be
    // cast back to HeadlessGLContext.
    callbacks.DarevMakeCurrentContextEAGL = [](void* context)
    {
        if (context != nullptr)
            static_cast<HeadlessGLContext*>(context)->MakeCurrent();
        else
            gGLESTestHostContext->ClearCurrent();
    };
    callbacks.DarevPresentCallback = [](const DarevFrameStats&) { ++gGLESTestHostPresents; };
    SetDarevHostCallbacks(callbacks);
}

GLESTestHost::~GLESTestHost()
{
    FreeBackBufferGLES30();
    for (RenderSurfaceGLES20* surface : {m_BackBufferColor, m_BackBufferDepth})
        if (surface != nullptr)
        {
            // The ID is read from the surface, so it has to be unregistered before the surface is
            // freed.
            TextureIdMap::Unregister(static_cast<int64_t>(surface->textureID));
            FreeExternalSurfaceGLES20(surface);
        }
    SetDarevHostCallbacks(gGLESTestHostPreviousCallbacks);
    gGLESTestHostContext = nullptr;
}

int GLESTestHost::GetPresentCount() const
{
    return gGLESTestHostPresents;
}

// Passes the surfaces of an earlier call back in, where the GLES 3 variant frees them and starts
// from null. The renderbuffer names are read now, so a depth-stencil buffer attached later is not
// picked up.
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

void GLESTestHost::FreeBackBufferGLES30()
{
    DestroyExternalSurfaceGLES30(m_BackBufferColor30);
    DestroyExternalSurfaceGLES30(m_BackBufferDepth30);
    // Cleared so that the next registration or the destructor does not destroy the same surfaces
    // twice.
    m_BackBufferColor30 = m_BackBufferDepth30 = nullptr;
}

void GLESTestHost::RegisterBackBufferGLES30()
{
    // A device made again gets surfaces of its own; the earlier ones go first.
    FreeBackBufferGLES30();
    const int width = m_Context.GetWidth();
    const int height = m_Context.GetHeight();
    m_BackBufferColor30 = CreateExternalColorSurfaceGLES30(nullptr, 0, m_Context.GetColorRenderbuffer(), width, height,
                                                           true, 1, true);
    m_BackBufferDepth30 = CreateExternalDepthSurfaceGLES30(nullptr, m_Context.GetDepthStencilRenderbuffer(), width,
                                                           height, true, 1, true);
    RegisterFramebufferGLES30(m_BackBufferColor30, m_BackBufferDepth30, m_Context.GetFramebuffer());
    SetDefaultFramebufferGLES30(m_BackBufferColor30, m_BackBufferDepth30);
}

// The fragment shader is compiled only after the vertex shader succeeds, so log names the first
// failure: a compiler log gets its stage as prefix, a linker log gets none. The caller deletes the
// returned program.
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
    // A shader attached to a live program is only marked here and goes when the program does; an
    // unattached one goes at once. This covers success and all failures alike.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return program;
}
