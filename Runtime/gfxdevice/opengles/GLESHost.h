// What the OpenGL ES devices ask of the host: its contexts and the present, straight through the
// host's callbacks (DarevHostCallbacks), and the device facts some workarounds key on, which
// GfxHostQueries carries. Without a host no context exists and the present does nothing.
#pragma once

#include <cstdint>

// The device's start-up: the main screen's rendering with its own context (in the rendering-API
// selection's sharegroup) made current, and the render manager's window rectangle set to its
// size. True when the selection's context exists.
bool InitGLESContextFromHost(int renderingAPI);
void MakeMainGLESContextCurrent();
void ClearCurrentGLESContext();
// Hands the frame to the host (DarevPresentCallback); nothing without a host.
void PresentThroughHost();
// 0 until the host interface installs the facts.
int32_t GetDeviceGeneration();
bool IsSystemVersionInRange(const char* low, const char* high);

// A context is never lost on this platform.
bool IsGLESDeviceStateValid();
bool HandleInvalidGLESDeviceState(bool* resetNeeded);
