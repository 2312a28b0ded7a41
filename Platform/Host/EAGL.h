// OpenGL ES contexts in the shape the host's surface code expects: a context of API 3 or 2
// sharing objects with its parent (a sharegroup), made current per thread, whose drawing
// layer's renderbuffer is an ordinary renderbuffer of the view's pixel size. Presenting blits
// that renderbuffer onto the EGL target (window or pbuffer, Platform/Host/HostEGL) and swaps.
#pragma once

#include <EGL/egl.h>

// The drawing layer of a view: its pixel size and the drawable properties set on it.
struct EAGLLayer
{
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool opaque = false;
    bool retainedBacking = false;
    bool rgb565 = false;
};

class EAGLContext
{
public:
    // A context for the API (3 or 2) on the EGL target, sharing with sharegroup's context when
    // given; null when the driver cannot make one or no EGL target exists.
    static EAGLContext* Create(int api, EAGLContext* sharegroup);
    ~EAGLContext();
    EAGLContext(const EAGLContext&) = delete;
    EAGLContext& operator=(const EAGLContext&) = delete;

    int GetAPI() const { return m_API; }
    EGLContext GetEGLContext() const { return m_Context; }

    // Null makes no context current; false when EGL refuses.
    static bool SetCurrentContext(EAGLContext* context);
    static EAGLContext* GetCurrentContext();

    // Storage for the renderbuffer bound to target (GL_RENDERBUFFER): the layer's pixel size in
    // RGBA8 (RGB565 when the layer asks for it). A null layer gives the storage back.
    bool RenderbufferStorageFromDrawable(unsigned target, const EAGLLayer* layer);
    // Copies the renderbuffer bound to target onto the EGL target and swaps. Bindings survive.
    // While drawing is discarded there is nothing to show: it copies and swaps nothing.
    bool PresentRenderbuffer(unsigned target);

    // While set, the context's rasteriser drops every primitive and clear (OpenGL ES 3's
    // GL_RASTERIZER_DISCARD), so the draws cost their commands and vertices but no pixel, and
    // nothing is presented: a frame nobody reads. The context must be current. False where the
    // API has no such state (OpenGL ES 2), which then draws as always.
    bool SetDrawingDiscarded(bool discarded);
    bool IsDrawingDiscarded() const { return m_DrawingDiscarded; }

private:
    EAGLContext() = default;

    EGLContext m_Context = EGL_NO_CONTEXT;
    int m_API = 0;
    unsigned m_PresentFramebuffer = 0;
    bool m_DrawingDiscarded = false;
};
