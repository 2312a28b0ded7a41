// The Metal device over the stand-in, made the way the host makes it, drawing into a 64x64 target
// whose pass is open; everything it changed (capabilities, host callbacks, the current device,
// the stand-in's availability and counters) is put back when it goes.
#pragma once

#include "Platform/Host/HostCallbacks.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"

class MetalBenchmarkDevice
{
public:
    MetalBenchmarkDevice();
    ~MetalBenchmarkDevice();
    MetalBenchmarkDevice(const MetalBenchmarkDevice&) = delete;
    MetalBenchmarkDevice& operator=(const MetalBenchmarkDevice&) = delete;

    // Ends the open encoder and commits the frame's command buffer, waiting for it.
    static void CommitAndWait();

    GfxDeviceMetal* device = nullptr;

private:
    static MetalBenchmarkDevice* s_Current;
    DeviceCapabilities m_SavedCaps;
    DarevHostCallbacks m_SavedCallbacks;
    GfxDevice* m_PreviousDevice = nullptr;
    MTLBundle* m_Bundle = nullptr;
    MTLDevice* m_MetalDevice = nullptr;
    MTLCommandQueue* m_Queue = nullptr;
    RenderSurfaceHandle m_Target;
};
