// The program's one EGL set-up, shared with the tests' headless contexts: a display without a
// window system (surfaceless, else the first device, else the default display), or the display
// of an SDL window under a window system; one configuration for OpenGL ES 3 (else 2) contexts;
// and the surface every context draws onto: the window's, or a pbuffer headless.
#pragma once

#include <EGL/egl.h>

#include <string>

// Whether a space-separated extension list (EGL or GL) names the extension.
bool HasExtensionInList(const char* extensions, const char* name);

// Opened and initialised once per process; EGL_NO_DISPLAY when none can be made.
EGLDisplay OpenHeadlessEGLDisplay();

// A configuration with 8-bit RGBA for the OpenGL ES version (2 or 3), with pbuffer support
// when asked; false when the display has none.
bool ChooseEGLConfig(EGLDisplay display, int glesVersion, bool pbuffer, EGLConfig& config);

// A context of the OpenGL ES version sharing objects with share (EGL_NO_CONTEXT for none).
EGLContext CreateEGLContextForVersion(EGLDisplay display, EGLConfig config, int glesVersion, EGLContext share);

struct SDL_Window;

// The surface the host's contexts draw onto and present to. Headless it is a pbuffer resized to
// the main view; windowed it is the window's own EGL surface (made through SDL, which owns it).
struct HostEGLTarget
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    SDL_Window* window = nullptr;
    int glesVersion = 0;
    int width = 0;
    int height = 0;
};

// Headless: a display without a window system and a width x height pbuffer, OpenGL ES 3 when
// the driver has it, else 2. False with the reason in error.
bool InitHeadlessEGLTarget(int width, int height, std::string& error);
// Windowed: the window's EGL display, configuration and surface (SDL's context, made on the way,
// stays SDL's). The window must have been created for OpenGL ES.
bool InitWindowEGLTarget(SDL_Window* window, std::string& error);
// Headless only: a new pbuffer of the size once the main view's pixel size is known.
bool ResizeHeadlessEGLTarget(int width, int height);
// Windowed only: the window's drawable size again, after the window changed size.
void UpdateWindowEGLTargetSize();
void ShutdownEGLTarget();
// The largest surface the headless display's configuration makes (its pbuffer limits); false
// when there is no display to ask.
bool GetEGLLargestSurfaceSize(int& width, int& height);
const HostEGLTarget& GetEGLTarget();
bool HasEGLTarget();
