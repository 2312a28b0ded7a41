// What the OpenGL ES devices ask of the host: its context made current (or none), the present,
// and the device facts some workarounds key on. The present goes straight to the host's
// DarevPresentCallback; the contexts and the facts are a table the engine side of the host
// interface installs at start-up (until then no context exists).
#pragma once

#include <cstdint>

struct GLESHostFunctions
{
    // Makes the main display's context of the given client version current; false when none exists.
    bool (*initContext)(int renderingAPI) = nullptr;
    void (*makeMainContextCurrent)() = nullptr;
    void (*clearCurrentContext)() = nullptr;
    int32_t (*deviceGeneration)() = nullptr;
    bool (*systemVersionInRange)(const char* low, const char* high) = nullptr;
};

// Installs the host's table; null members answer the defaults (no context, generation 0,
// no version in range).
void SetGLESHostFunctions(const GLESHostFunctions& functions);
const GLESHostFunctions& GetGLESHostFunctions();

bool InitGLESContextFromHost(int renderingAPI);
void MakeMainGLESContextCurrent();
void ClearCurrentGLESContext();
// Hands the frame to the host (DarevPresentCallback); nothing without a host.
void PresentThroughHost();
int32_t GetDeviceGeneration();
bool IsSystemVersionInRange(const char* low, const char* high);

// A context is never lost on this platform.
bool IsGLESDeviceStateValid();
bool HandleInvalidGLESDeviceState(bool* resetNeeded);
