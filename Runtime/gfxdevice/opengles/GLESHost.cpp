#include "Runtime/gfxdevice/opengles/GLESHost.h"

#include "Platform/Host/HostCallbacks.h"

namespace
{
GLESHostFunctions gGLESHostFunctions;
}

void SetGLESHostFunctions(const GLESHostFunctions& functions)
{
    gGLESHostFunctions = functions;
}

const GLESHostFunctions& GetGLESHostFunctions()
{
    return gGLESHostFunctions;
}

bool InitGLESContextFromHost(int renderingAPI)
{
    return gGLESHostFunctions.initContext != nullptr && gGLESHostFunctions.initContext(renderingAPI);
}

void MakeMainGLESContextCurrent()
{
    if (gGLESHostFunctions.makeMainContextCurrent != nullptr)
        gGLESHostFunctions.makeMainContextCurrent();
}

void ClearCurrentGLESContext()
{
    if (gGLESHostFunctions.clearCurrentContext != nullptr)
        gGLESHostFunctions.clearCurrentContext();
}

void PresentThroughHost()
{
    if (const auto present = GetDarevHostCallbacks().DarevPresentCallback)
        present(DarevFrameStats());
}

int32_t GetDeviceGeneration()
{
    return gGLESHostFunctions.deviceGeneration != nullptr ? gGLESHostFunctions.deviceGeneration() : 0;
}

bool IsSystemVersionInRange(const char* low, const char* high)
{
    return gGLESHostFunctions.systemVersionInRange != nullptr && gGLESHostFunctions.systemVersionInRange(low, high);
}

bool IsGLESDeviceStateValid()
{
    return true;
}

bool HandleInvalidGLESDeviceState(bool* resetNeeded)
{
    if (resetNeeded != nullptr)
        *resetNeeded = false;
    return true;
}
