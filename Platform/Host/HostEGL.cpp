/*
 * Keeps one process-wide EGL target, either a headless pbuffer or an SDL window's surface, and
 * offers the helpers that find displays, configurations and contexts for it. Both Init functions
 * first shut down the previous target, then fill the shared record, and put it back to its
 * defaults if a later step fails, so a set display means a usable target. Headless set-up runs
 * from display to configuration to pbuffer, while windowed set-up reads all three back from the
 * context SDL has just made. The resize and size-update functions each work on one kind of target
 * and leave the other alone.
 */
#include "Platform/Host/HostEGL.h"

#include <EGL/eglext.h>
#include <SDL2/SDL.h>

#include <cstring>

namespace
{
// Bits missing from older headers.
#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif
#ifndef EGL_OPENGL_ES3_BIT
#define EGL_OPENGL_ES3_BIT 0x00000040
#endif

HostEGLTarget gEGLTarget;

EGLDisplay OpenFirstHeadlessDisplay()
{
    // Without client extension support this query gives null, which HasExtensionInList takes as an
    // empty list, so control falls through to the default display.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));

    // Both checks are needed: eglGetProcAddress may return a non-null pointer even for a function
    // the implementation does not support.
    if (getPlatformDisplay != nullptr && HasExtensionInList(clientExtensions, "EGL_MESA_platform_surfaceless"))
    {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
            return display;
    }

    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (getPlatformDisplay != nullptr && queryDevices != nullptr &&
        HasExtensionInList(clientExtensions, "EGL_EXT_platform_device"))
    {
        EGLDeviceEXT device;
        EGLint deviceCount = 0;
        // Room for one device is passed, so only the first is tried; if it fails to initialise,
        // the default display is next.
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

EGLSurface CreateTargetPbuffer(int width, int height)
{
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    return eglCreatePbufferSurface(gEGLTarget.display, gEGLTarget.config, attributes);
}
} // namespace

bool HasExtensionInList(const char* extensions, const char* name)
{
    if (extensions == nullptr)
        return false;
    // Counts a hit only when a space or an end of the string bounds it on both sides. Looking for
    // "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by '_' and
    // skipped, and the second ends at the terminator and matches.
    const size_t length = std::strlen(name);
    for (const char* p = extensions; (p = std::strstr(p, name)) != nullptr; p += length)
        if ((p == extensions || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    return false;
}

EGLDisplay OpenHeadlessEGLDisplay()
{
    // EGL displays are process-wide: opened once and never terminated, since contexts of
    // other owners may still use it.
    static const EGLDisplay display = OpenFirstHeadlessDisplay();
    // The static keeps the first outcome, so a failed opening is not tried again and later callers
    // also get EGL_NO_DISPLAY.
    return display;
}

bool ChooseEGLConfig(EGLDisplay display, int glesVersion, bool pbuffer, EGLConfig& config)
{
    // The colour sizes are minimums, not exact matches. A surface type of 0 asks for no particular
    // surface support.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 pbuffer ? EGL_PBUFFER_BIT : 0,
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
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, hence the count test. The bound API is per thread
    // and decides what kind of context eglCreateContext makes, so it is bound here before any
    // configuration is handed out.
    return eglBindAPI(EGL_OPENGL_ES_API) && eglChooseConfig(display, attributes, &config, 1, &count) && count > 0;
}

EGLContext CreateEGLContextForVersion(EGLDisplay display, EGLConfig config, int glesVersion, EGLContext share)
{
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, glesVersion, EGL_NONE};
    return eglCreateContext(display, config, share, attributes);
}

bool InitHeadlessEGLTarget(int width, int height, std::string& error)
{
    ShutdownEGLTarget();
    EGLDisplay display = OpenHeadlessEGLDisplay();
    if (display == EGL_NO_DISPLAY)
    {
        error = "no EGL display without a window system";
        return false;
    }
    gEGLTarget.display = display;
    // The shut-down above left glesVersion at 0, and it stays 0 when neither version has a
    // configuration; the test after the loop relies on that.
    for (int version : {3, 2})
        if (ChooseEGLConfig(display, version, true, gEGLTarget.config))
        {
            gEGLTarget.glesVersion = version;
            break;
        }
    if (gEGLTarget.glesVersion == 0)
    {
        error = "no EGL configuration for OpenGL ES";
        gEGLTarget = HostEGLTarget();
        return false;
    }
    // Display and configuration must be in the target by now, as the pbuffer is made from them.
    // With no surface yet, the resize cannot return early and creates the first one.
    if (!ResizeHeadlessEGLTarget(width, height))
    {
        error = "eglCreatePbufferSurface failed";
        gEGLTarget = HostEGLTarget();
        return false;
    }
    return true;
}

bool InitWindowEGLTarget(SDL_Window* window, std::string& error)
{
    ShutdownEGLTarget();
    // SDL makes the window's EGL surface with its context; ours share its display and
    // configuration so they can draw onto the same surface.
    SDL_GLContext sdlContext = SDL_GL_CreateContext(window);
    if (sdlContext == nullptr)
    {
        error = std::string("no OpenGL ES context for the window: ") + SDL_GetError();
        return false;
    }
    gEGLTarget.window = window;
    // SDL_GL_CreateContext leaves its new context current, so the current display, surface and
    // context are the window's; these queries must come before anything else is made current.
    gEGLTarget.display = eglGetCurrentDisplay();
    gEGLTarget.surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint configID = 0;
    eglQueryContext(gEGLTarget.display, eglGetCurrentContext(), EGL_CONFIG_ID, &configID);
    // The starting value 2 stands if the query fails; a reported 3 or higher becomes 3.
    EGLint version = 2;
    eglQueryContext(gEGLTarget.display, eglGetCurrentContext(), EGL_CONTEXT_CLIENT_VERSION, &version);
    gEGLTarget.glesVersion = version >= 3 ? 3 : 2;
    // Given a configuration ID, eglChooseConfig ignores other attributes and finds that one
    // configuration, which turns the context's ID back into a handle.
    const EGLint attributes[] = {EGL_CONFIG_ID, configID, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(gEGLTarget.display, attributes, &gEGLTarget.config, 1, &count) || count == 0)
    {
        error = "the window's EGL configuration cannot be found";
        gEGLTarget = HostEGLTarget();
        return false;
    }
    SDL_GL_GetDrawableSize(window, &gEGLTarget.width, &gEGLTarget.height);
    return true;
}

bool ResizeHeadlessEGLTarget(int width, int height)
{
    if (gEGLTarget.window != nullptr || gEGLTarget.display == EGL_NO_DISPLAY)
        return false;
    // The surface test lets the first call through even when the requested size equals the
    // recorded 0 x 0.
    if (gEGLTarget.surface != EGL_NO_SURFACE && width == gEGLTarget.width && height == gEGLTarget.height)
        return true;
    // A pbuffer's size is fixed once made, so a resize needs a new one. Sides below 1 are raised
    // to 1, but the requested size is what gets recorded: 0 x 600 makes a 1 x 600 surface and
    // stores 0 x 600. The old surface is still in place if creation fails.
    EGLSurface surface = CreateTargetPbuffer(width > 0 ? width : 1, height > 0 ? height : 1);
    if (surface == EGL_NO_SURFACE)
        return false;
    EGLContext current = eglGetCurrentContext();
    // Only the calling thread's context can be seen here. If it draws onto the old pbuffer, it is
    // moved to the new one before the old is destroyed, so it stays current throughout.
    const bool wasOurs = current != EGL_NO_CONTEXT && eglGetCurrentSurface(EGL_DRAW) == gEGLTarget.surface;
    if (wasOurs)
        eglMakeCurrent(gEGLTarget.display, surface, surface, current);
    if (gEGLTarget.surface != EGL_NO_SURFACE)
        eglDestroySurface(gEGLTarget.display, gEGLTarget.surface);
    gEGLTarget.surface = surface;
    gEGLTarget.width = width;
    gEGLTarget.height = height;
    return true;
}

void UpdateWindowEGLTargetSize()
{
    if (gEGLTarget.window != nullptr)
        SDL_GL_GetDrawableSize(gEGLTarget.window, &gEGLTarget.width, &gEGLTarget.height);
}

void ShutdownEGLTarget()
{
    if (gEGLTarget.display != EGL_NO_DISPLAY)
    {
        // EGL puts off destroying a surface that is still current, so the calling thread lets go
        // of it first. A window's surface is released but not destroyed, because SDL owns it. The
        // display itself stays initialised.
        if (eglGetCurrentSurface(EGL_DRAW) == gEGLTarget.surface)
            eglMakeCurrent(gEGLTarget.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (gEGLTarget.window == nullptr && gEGLTarget.surface != EGL_NO_SURFACE)
            eglDestroySurface(gEGLTarget.display, gEGLTarget.surface);
    }
    gEGLTarget = HostEGLTarget();
}

const HostEGLTarget& GetEGLTarget()
{
    return gEGLTarget;
}

bool HasEGLTarget()
{
    return gEGLTarget.display != EGL_NO_DISPLAY;
}

bool GetEGLLargestSurfaceSize(int& width, int& height)
{
    EGLDisplay display = OpenHeadlessEGLDisplay();
    EGLConfig config = nullptr;
    // Tries version 3 and then 2, as the headless set-up does, so the limits belong to the
    // configuration a headless target would get. No target has to exist, and width and height are
    // written only on success.
    if (display == EGL_NO_DISPLAY || (!ChooseEGLConfig(display, 3, true, config) && !ChooseEGLConfig(display, 2, true, config)))
        return false;
    EGLint maximumWidth = 0;
    EGLint maximumHeight = 0;
    if (!eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_WIDTH, &maximumWidth) ||
        !eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_HEIGHT, &maximumHeight) || maximumWidth <= 0 ||
        maximumHeight <= 0)
        return false;
    width = maximumWidth;
    height = maximumHeight;
    return true;
}
