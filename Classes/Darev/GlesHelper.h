// The OpenGL ES display surface: the screen's renderbuffer (the layer's) and framebuffer, an
// optional intermediate target texture when the engine renders at another size, an optional
// multisample buffer, the depth buffer; their engine render-surface records; and each present's
// resolve, screenshot, copy to the screen and discards. Also the host's EAGL contexts.
#pragma once

#include "Classes/Darev/DisplayManager.h"

class EAGLContext;
struct EAGLLayer;

struct DarevDisplaySurfaceGLES : DarevDisplaySurfaceBase
{
    EAGLLayer* layer = nullptr;
    EAGLContext* context = nullptr;
    unsigned systemFramebuffer = 0;
    unsigned systemColorRenderbuffer = 0;
    unsigned targetFramebuffer = 0;
    unsigned targetColorTexture = 0;
    unsigned msaaFramebuffer = 0;
    unsigned msaaColorRenderbuffer = 0;
    unsigned depthRenderbuffer = 0;
    unsigned colorFormat = 0;
    unsigned depthFormat = 0;
};

// Process-wide, false until InitRenderingGLES.
struct GLESCapabilities
{
    bool discardSupported = false;
    bool msaaSupported = false;
    bool packedDepthStencilSupported = false;
};
GLESCapabilities& GetGLESCapabilities();

void InitRenderingGLES();

// With a parent: a context of its API in its sharegroup. Without: API 3, then 2, each only when
// the engine allows it. Null when none can be made.
EAGLContext* DarevCreateContextEAGL(EAGLContext* parent);
void DarevMakeCurrentContextEAGL(EAGLContext* context);
EAGLContext* DarevGetMainScreenContextGLES();

// Makes a context current for its scope and puts the previous one back.
class EAGLContextSetCurrentAutoRestore
{
public:
    explicit EAGLContextSetCurrentAutoRestore(EAGLContext* context);
    ~EAGLContextSetCurrentAutoRestore();
    EAGLContextSetCurrentAutoRestore(const EAGLContextSetCurrentAutoRestore&) = delete;
    EAGLContextSetCurrentAutoRestore& operator=(const EAGLContextSetCurrentAutoRestore&) = delete;

private:
    EAGLContext* m_Old;
    EAGLContext* m_New;
};

void CreateGLESSystemBuffers(DarevDisplaySurfaceGLES* surface);
void DestroyGLESSystemBuffers(DarevDisplaySurfaceGLES* surface);
void CreateGLESTargetBuffers(DarevDisplaySurfaceGLES* surface);
void DestroyGLESTargetBuffers(DarevDisplaySurfaceGLES* surface);
void CreateGLESDepthBuffer(DarevDisplaySurfaceGLES* surface);
void DestroyGLESDepthBuffer(DarevDisplaySurfaceGLES* surface);
void CreateGLESEngineSurfaces(DarevDisplaySurfaceGLES* surface);
void DestroyGLESEngineSurfaces(DarevDisplaySurfaceGLES* surface);
void PreparePresentGLES(DarevDisplaySurfaceGLES* surface);
void PresentGLESSurface(DarevDisplaySurfaceGLES* surface);
// Makes the pair the engine's back buffer, with the surface's context API.
void DarevHostSetBackBufferGLES(DarevDisplaySurfaceGLES* surface, void* colorBuffer, void* depthBuffer);
