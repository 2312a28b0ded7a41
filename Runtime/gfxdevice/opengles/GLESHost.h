// What the OpenGL ES devices ask of the host: its context made current (or none), the
// present, and the device facts some workarounds key on. The host installs the table at
// start-up; until then no context exists and the present does nothing.
#pragma once

#include <cstdint>

struct GLESHostFunctions
{
    // Makes the main display's context of the given client version current; false when none exists.
    bool (*initContext)(int renderingAPI) = nullptr;
    void (*makeMainContextCurrent)() = nullptr;
    void (*clearCurrentContext)() = nullptr;
    void (*present)() = nullptr;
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
void PresentThroughHost();
int32_t GetDeviceGeneration();
bool IsSystemVersionInRange(const char* low, const char* high);

// A context is never lost on this platform.
bool IsGLESDeviceStateValid();
bool HandleInvalidGLESDeviceState(bool* resetNeeded);
