// A real OpenGL ES context without any display, for tests that render: EGL on the
// surfaceless or device platform, GLES 3 or GLES 2, drawing into a pbuffer surface or,
// surfaceless, into a framebuffer object of the same size. Made current on creation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HeadlessGLContext
{
public:
    enum class Target
    {
        Pbuffer,
        Surfaceless,
    };

    // glesVersion is 2 or 3. Null with the reason in error when no context can be made.
    static std::unique_ptr<HeadlessGLContext> Create(int glesVersion, Target target, int width, int height,
                                                     std::string& error);
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    bool MakeCurrent();
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetGLESVersion() const { return m_GLESVersion; }

    // RGBA bytes read from the bound framebuffer, bottom row first.
    std::vector<uint8_t> ReadPixels(int x, int y, int width, int height) const;
    std::array<uint8_t, 4> ReadPixel(int x, int y) const;

    // Surfaceless only: adds a packed 24-bit depth / 8-bit stencil renderbuffer to the
    // offscreen framebuffer, the way a host's own framebuffer carries one. False when the
    // driver has no packed format or the context has no offscreen framebuffer.
    bool AttachDepthStencil();
    unsigned GetFramebuffer() const { return m_Framebuffer; }
    unsigned GetColorRenderbuffer() const { return m_Renderbuffer; }
    unsigned GetDepthStencilRenderbuffer() const { return m_DepthStencilRenderbuffer; }
    // Makes no context current on this thread.
    void ClearCurrent();

private:
    HeadlessGLContext() = default;

    void* m_Display = nullptr;
    void* m_Context = nullptr;
    void* m_Surface = nullptr;
    unsigned m_Framebuffer = 0;
    unsigned m_Renderbuffer = 0;
    unsigned m_DepthStencilRenderbuffer = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_GLESVersion = 0;
};

// Compiles and links a vertex and fragment shader pair on the current context. Returns
// the program, or 0 with the compiler's or linker's log in log.
unsigned BuildGLProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& log);

struct RenderSurfaceGLES20;
struct RenderSurfaceBase;

// Stands in for the host of the OpenGL ES devices while it lives: their context requests
// make the given context current (or none), and presenting counts frames. Puts the
// previously installed host functions back when it goes.
class GLESTestHost
{
public:
    explicit GLESTestHost(HeadlessGLContext& context);
    ~GLESTestHost();
    GLESTestHost(const GLESTestHost&) = delete;
    GLESTestHost& operator=(const GLESTestHost&) = delete;

    int GetPresentCount() const;

    // Once the OpenGL ES 2.0 device exists: the context's own framebuffer (give it a
    // depth-stencil buffer first) becomes the device's back buffer, as a host's display
    // surface does, so nothing draws into EGL's framebuffer 0.
    void RegisterBackBufferGLES20();
    // The same for the OpenGL ES 3.0 device: the context's framebuffer becomes its default
    // framebuffer object (SetDefaultFramebufferGLES30).
    void RegisterBackBufferGLES30();

private:
    void FreeBackBufferGLES30();

    HeadlessGLContext& m_Context;
    RenderSurfaceGLES20* m_BackBufferColor = nullptr;
    RenderSurfaceGLES20* m_BackBufferDepth = nullptr;
    RenderSurfaceBase* m_BackBufferColor30 = nullptr;
    RenderSurfaceBase* m_BackBufferDepth30 = nullptr;
};
