// The process-wide device registry and threading mode. Written only while devices are
// created and destroyed, before and after any drawing; readers take no lock.
#include <pthread.h>

#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/PropertyLayoutEpoch.h"

namespace
{
GfxDevice* gMainGfxDevice = nullptr;
GfxDevice* gRealGfxDevice = nullptr;
ThreadID gGfxRenderThread{};
bool gGfxRenderThreadSet = false;
int gGfxThreadingMode = 0;
} // namespace

GfxDevice& GetGfxDevice()
{
    return *gMainGfxDevice;
}

GfxDevice* GetGfxDevicePointer()
{
    return gMainGfxDevice;
}

GfxDevice& GetRealGfxDevice()
{
    return gRealGfxDevice != nullptr ? *gRealGfxDevice : *gMainGfxDevice;
}

bool IsGfxDeviceCreated()
{
    return gMainGfxDevice != nullptr;
}

void SetGfxDevice(GfxDevice* device)
{
    // Lookups kept by parameter lists may point at the old device's built-in values.
    NotePropertyLayoutChanged();
    gMainGfxDevice = device;
}

void SetRealGfxDevice(GfxDevice* device)
{
    gRealGfxDevice = device;
    SetRenderThreadToCurrent();
}

void SetRenderThreadToCurrent()
{
    gGfxRenderThread = GetCurrentThreadID();
    gGfxRenderThreadSet = true;
}

bool IsRenderThreadCurrent()
{
    return gGfxRenderThreadSet && pthread_equal(gGfxRenderThread, GetCurrentThreadID()) != 0;
}

void DestroyRealGfxDevice()
{
    if (gRealGfxDevice == nullptr)
        return;
    delete gRealGfxDevice;
    gRealGfxDevice = nullptr;
}

void SetGfxThreadingMode(int mode)
{
    gGfxThreadingMode = mode;
}

int GetGfxThreadingMode()
{
    return gGfxThreadingMode;
}
