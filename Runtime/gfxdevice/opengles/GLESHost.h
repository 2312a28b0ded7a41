// What the OpenGL ES devices ask of the host: its contexts and the present, straight through the
// host's callbacks (DarevHostCallbacks). Without a host no context exists and the present does
// nothing. The device facts some workarounds key on come from Runtime/core/device directly.
#pragma once

#include <cstdint>

// The device's start-up: the main screen's rendering with its own context (in the rendering-API
// selection's sharegroup) made current, and the render manager's window rectangle set to its
// size. True when the selection's context exists.
bool InitGLESContextFromHost(int renderingAPI);
// The device's taking and giving up of the context: the main display's context made current
// on the calling thread, then no context current there.
void DarevHostAcquireGLESContext();
void DarevHostReleaseGLESContext();
// Hands the frame to the host (DarevPresentCallback); nothing without a host.
void PresentThroughHost();

// A context is never lost on this platform.
bool IsGLESDeviceStateValid();
bool HandleInvalidGLESDeviceState(bool* resetNeeded);
