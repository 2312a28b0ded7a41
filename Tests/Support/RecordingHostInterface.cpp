/*
 * Plays the engine's half of the host interface so that host code can be driven without a real
 * engine. Construction puts the object in place of the current interface and destruction puts the
 * former one back. Calls from the host are logged as strings, answered from public fields or, for
 * screen sizes, stored in them. OpenGL ES surfaces become heap records, and the one named as back
 * buffer is what the frame calls clear and present. The Metal calls here go to the engine's own
 * Metal functions instead and leave no log entry.
 */
#include "Tests/Support/RecordingHostInterface.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "Platform/Host/HostEGL.h"
#include "Runtime/gfxdevice/metal/RenderSurfaceMetal.h"
#include "Tests/Support/FramebufferBlitGLES.h"

// The current interface is read in the initialiser list, before the body replaces it; read
// afterwards, m_Previous would be this object itself.
RecordingHostInterface::RecordingHostInterface() : m_Previous(GetDarevHostInterface())
{
    SetDarevHostInterface(this);
}

// Overlapping instances must end in reverse order of creation: with A then B, ending A first would
// let B reinstall a pointer to the dead A.
RecordingHostInterface::~RecordingHostInterface()
{
    SetDarevHostInterface(m_Previous);
}

// Compares whole entries, so "RunFrame" does not match "RunFrameForced", and a pause has to be
// asked for as "SetPaused(1)".
bool RecordingHostInterface::CallsContain(const std::string& call) const
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

bool RecordingHostInterface::DarevHostParseArguments(int, char**)
{
    calls.push_back("ParseArguments");
    return true;
}

void RecordingHostInterface::DarevHostInitEngine(const char*)
{
    calls.push_back("InitEngine");
}

void RecordingHostInterface::DarevHostInitGraphics()
{
    calls.push_back("InitGraphics");
    // As the OpenGL ES device's start-up does: the main screen's rendering, its context current,
    // then the host told that the graphics exist.
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    // The callback reports the size through pointers; the values are not used here.
    int width = 0;
    int height = 0;
    host.DarevInitMainScreenRendering(&width, &height);
    host.DarevMakeCurrentContextEAGL(host.DarevGetMainScreenContextGLES());
    host.DarevGfxInitedCallback();
}

void RecordingHostInterface::DarevHostLoadFirstScene()
{
    calls.push_back("LoadFirstScene");
}

void RecordingHostInterface::DarevHostRunFrame()
{
    calls.push_back("RunFrame");
    // The call is logged even when paused. Any non-zero pauseState stops the drawing, while
    // DarevHostIsPaused answers true for 2 alone.
    if (pauseState != 0)
        return;
    RenderAndPresent();
}

void RecordingHostInterface::DarevHostRunFrameForced()
{
    // pauseState is not consulted, so a forced frame is presented during a pause, still subject to
    // the checks in RenderAndPresent.
    calls.push_back("RunFrameForced");
    RenderAndPresent();
}

void RecordingHostInterface::RenderAndPresent()
{
    // Without a back buffer there is no framebuffer to bind, so the frame is dropped and neither
    // counted nor presented.
    if (!renderFrames || backBufferColor == nullptr)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, backBufferColor->framebuffer);
    glViewport(0, 0, backBufferColor->width, backBufferColor->height);
    // GL takes components from 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2. The float divisor
    // matters: integer division would turn every value below 255 into 0.
    glClearColor(clearColor[0] / 255.0f, clearColor[1] / 255.0f, clearColor[2] / 255.0f, clearColor[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Counted before the callback, so code that runs inside the present already sees this frame
    // included.
    ++presents;
    GetDarevHostCallbacks().DarevPresentCallback(DarevFrameStats());
}

void RecordingHostInterface::DarevHostProcessInput()
{
    calls.push_back("ProcessInput");
}

void RecordingHostInterface::DarevHostSetFocus(bool focused)
{
    calls.push_back(focused ? "SetFocus(1)" : "SetFocus(0)");
}

void RecordingHostInterface::DarevHostSetPaused(bool paused)
{
    calls.push_back(paused ? "SetPaused(1)" : "SetPaused(0)");
    pauseState = paused ? 2 : 0;
}

void RecordingHostInterface::DarevHostShutdown()
{
    calls.push_back("Shutdown");
}

bool RecordingHostInterface::DarevHostIsRenderingAPIAllowed(int api)
{
    // -1 allows every API; otherwise the target is an inclusive upper limit. With a target of 2,
    // APIs 1 and 2 are allowed and 3 is refused.
    return targetIOSGraphics == -1 || targetIOSGraphics >= api;
}

// Width and height fall back separately: a request of 320 by 0 over a current 640 by 960 gives 320
// by 960.
void RecordingHostInterface::DarevHostGetRenderingResolution(int* width, int* height)
{
    *width = requestedWidth > 0 ? requestedWidth : currentWidth;
    *height = requestedHeight > 0 ? requestedHeight : currentHeight;
}

void RecordingHostInterface::DarevHostGetSystemResolution(int* width, int* height)
{
    *width = systemWidth;
    *height = systemHeight;
}

void RecordingHostInterface::DarevHostUpdateSurfaceSize(int width, int height, int orientation)
{
    systemWidth = width;
    systemHeight = height;
    surfaceOrientation = orientation;
}

void RecordingHostInterface::DarevHostSetMainDisplayBackBuffer(void* colorSurface, void*)
{
    // The surface must be a non-null record made by the GLES create calls, since its size becomes
    // the current size.
    const auto* color = static_cast<RecordedSurfaceGLES*>(colorSurface);
    currentWidth = color->width;
    currentHeight = color->height;
}

void RecordingHostInterface::DarevHostRequestResolution(int width, int height)
{
    requestedWidth = width;
    requestedHeight = height;
}

bool RecordingHostInterface::DarevHostHasGLExtension(const char* name)
{
    // Refusals are checked first, so a refused name is answered without touching GL; other names
    // need a current context.
    for (const std::string& refused : refusedExtensions)
        if (refused == name)
            return false;
    return HasExtensionInList(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

void RecordingHostInterface::DarevHostCaptureScreenshot()
{
    unsigned char pixel[4] = {};
    // Reads whichever framebuffer is bound at this moment, so the caller's binding decides what is
    // captured. After a frame in the default clear colour the result is 255, 0, 0, 255.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    screenshotPixel.assign(pixel, pixel + 4);
    screenshotRequested = false;
}

void* RecordingHostInterface::DarevHostCreateColorSurfaceGLES(int, void* surface, unsigned texture,
                                                              unsigned renderbuffer, int width, int height, bool,
                                                              int samples, bool)
{
    auto* record = static_cast<RecordedSurfaceGLES*>(surface);
    // A null surface asks for a new record. An existing one is refilled in place, so the host's
    // pointer stays valid, its framebuffer is kept and the live count does not change.
    if (record == nullptr)
    {
        record = new RecordedSurfaceGLES();
        ++liveSurfaces;
    }
    record->color = true;
    record->texture = texture;
    record->renderbuffer = renderbuffer;
    record->width = width;
    record->height = height;
    record->samples = samples;
    return record;
}

void* RecordingHostInterface::DarevHostCreateDepthSurfaceGLES(int api, void* surface, unsigned renderbuffer,
                                                              int width, int height, bool, int samples,
                                                              bool hostBuffer)
{
    // Reuses the colour path for allocation and counting, with texture 0, then corrects the color
    // flag that path has just set. The literal true lands in a parameter that is ignored there.
    auto* record = static_cast<RecordedSurfaceGLES*>(
        DarevHostCreateColorSurfaceGLES(api, surface, 0, renderbuffer, width, height, true, samples, hostBuffer));
    record->color = false;
    return record;
}

void RecordingHostInterface::DarevHostDestroyColorSurfaceGLES(int, void* surface)
{
    // The back buffer pointer is dropped before the record is freed, so that later frames and
    // blits are skipped rather than reading freed memory.
    if (backBufferColor == surface)
        backBufferColor = nullptr;
    delete static_cast<RecordedSurfaceGLES*>(surface);
    --liveSurfaces;
}

void RecordingHostInterface::DarevHostDestroyDepthSurfaceGLES(int api, void* surface)
{
    // Both kinds share one record type and one counter, so a single release path serves them.
    DarevHostDestroyColorSurfaceGLES(api, surface);
}

void RecordingHostInterface::DarevHostSetSurfaceFramebufferGLES(int, void* colorSurface, void* depthSurface,
                                                                unsigned framebuffer)
{
    // Both surfaces must be non-null. The frame and blit code bind this name, so it has to be set
    // before drawing; until then it is 0, which GL takes as the default framebuffer.
    static_cast<RecordedSurfaceGLES*>(colorSurface)->framebuffer = framebuffer;
    static_cast<RecordedSurfaceGLES*>(depthSurface)->framebuffer = framebuffer;
}

void RecordingHostInterface::DarevHostSetBackBufferGLES(int, void* colorSurface, void*)
{
    // Only borrowed: the record still belongs to the host's create and destroy calls. Null turns
    // drawing off.
    backBufferColor = static_cast<RecordedSurfaceGLES*>(colorSurface);
}

void RecordingHostInterface::DarevHostBlitToSystemGLES(unsigned texture, int targetWidth, int targetHeight,
                                                       int systemWidth, int systemHeight)
{
    // Logged even when no back buffer is set and nothing is copied.
    calls.push_back("BlitToSystem");
    if (backBufferColor != nullptr)
        BlitTextureToFramebufferGLES(texture, targetWidth, targetHeight, backBufferColor->framebuffer, systemWidth,
                                     systemHeight);
}

void* RecordingHostInterface::DarevHostCreateColorSurfaceMTL(void* surface, MTLTexture* texture,
                                                              MTLTexture* resolveTexture, int width, int height,
                                                              int samples, bool hostBuffer)
{
    return CreateHostColorSurfaceMetal(static_cast<RenderSurfaceMetal*>(surface), texture, resolveTexture,
                                       MetalSurfaceDescription{width, height, samples, hostBuffer ? 1 : 0});
}

void* RecordingHostInterface::DarevHostCreateDepthSurfaceMTL(void* surface, MTLTexture* depthTexture,
                                                              MTLTexture* stencilTexture, int width, int height,
                                                              int samples, bool hostBuffer)
{
    return CreateHostDepthSurfaceMetal(static_cast<RenderSurfaceMetal*>(surface), depthTexture, stencilTexture,
                                       MetalSurfaceDescription{width, height, samples, hostBuffer ? 1 : 0});
}

void* RecordingHostInterface::DarevHostCreateDummySurfaceMTL(void* surface, bool color, int width, int height,
                                                              bool hostBuffer)
{
    // A dummy surface is described with a sample count of 1.
    return CreateHostDummySurfaceMetal(static_cast<RenderSurfaceMetal*>(surface), color,
                                       MetalSurfaceDescription{width, height, 1, hostBuffer ? 1 : 0});
}

void RecordingHostInterface::DarevHostDestroySurfaceMTL(void* surface)
{
    DestroyHostSurfaceMetal(static_cast<RenderSurfaceMetal*>(surface));
}

void RecordingHostInterface::DarevHostStartFrameMTL(void* colorSurface, void* depthSurface, int frame)
{
    // Both surfaces are dereferenced below, so an incomplete pair, or a call before the graphics
    // device exists, starts no frame.
    if (colorSurface != nullptr && depthSurface != nullptr && IsGfxDeviceCreated())
        StartFrameMetal(*static_cast<RenderSurfaceMetal*>(colorSurface),
                        *static_cast<RenderSurfaceMetal*>(depthSurface), frame);
}

void RecordingHostInterface::DarevHostPresentDrawableMTL(CAMetalDrawable* drawable)
{
    PresentDrawableMetal(drawable);
}

MTLCommandBuffer* RecordingHostInterface::DarevHostCurrentCommandBufferMTL()
{
    return TakeCommandBufferMetal();
}

void RecordingHostInterface::DarevHostFrameCompletedMTL(int frame)
{
    FrameCompletedMetal(frame);
}

void RecordingHostInterface::DarevHostSetBackBufferMTL(void* colorSurface, void* depthSurface)
{
    // An incomplete pair is ignored, and the engine is not told of any change.
    if (colorSurface != nullptr && depthSurface != nullptr)
        SetBackBufferSurfacesMetal(*static_cast<RenderSurfaceMetal*>(colorSurface),
                                   *static_cast<RenderSurfaceMetal*>(depthSurface));
}

void RecordingHostInterface::DarevHostSetRenderTargetMTL(void* colorSurface, void* depthSurface)
{
    // Passed on as pointers, unlike the back buffer pair above, so null surfaces reach the engine
    // function too.
    SetHostRenderTargetMetal(static_cast<RenderSurfaceMetal*>(colorSurface),
                             static_cast<RenderSurfaceMetal*>(depthSurface));
}

void RecordingHostInterface::DarevHostReceiveLocalNotification(const nlohmann::json& notification)
{
    // dump() without arguments writes compact JSON on one line, so an object with a equal to 1 is
    // logged as ReceiveLocalNotification {"a":1}. Expected strings must have no extra spaces.
    calls.push_back("ReceiveLocalNotification " + notification.dump());
}

void RecordingHostInterface::DarevHostReceiveRemoteNotification(const nlohmann::json& payload)
{
    calls.push_back("ReceiveRemoteNotification " + payload.dump());
}

void RecordingHostInterface::DarevHostRegisterDeviceToken(const void* data, size_t length)
{
    std::string hex;
    for (size_t i = 0; i < length; ++i)
    {
        // Two hex digits and the terminating zero that snprintf writes.
        char digits[3];
        // Reading the bytes as unsigned keeps each at two digits: 0x0a gives "0a" and 0xff gives
        // "ff", where a negative signed char would widen to "ffffffff". An empty token leaves just
        // the name and a trailing space.
        std::snprintf(digits, sizeof(digits), "%02x", static_cast<const unsigned char*>(data)[i]);
        hex += digits;
    }
    calls.push_back("RegisterDeviceToken " + hex);
}

void RecordingHostInterface::DarevHostRegisterDeviceTokenFailed(const char* localizedDescription)
{
    // A std::string must not be built from a null pointer, so a missing description is logged as
    // "(null)".
    calls.push_back(std::string("RegisterDeviceTokenFailed ") +
                    (localizedDescription != nullptr ? localizedDescription : "(null)"));
}
