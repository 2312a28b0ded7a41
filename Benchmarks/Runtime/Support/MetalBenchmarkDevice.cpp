#include "Benchmarks/Runtime/Support/MetalBenchmarkDevice.h"

#include "Runtime/graphics/image/TextureFormat.h"

MetalBenchmarkDevice* MetalBenchmarkDevice::s_Current = nullptr;

MetalBenchmarkDevice::MetalBenchmarkDevice()
{
    s_Current = this;
    m_SavedCaps = GetDeviceCapabilities();
    m_SavedCallbacks = GetDarevHostCallbacks();
    m_PreviousDevice = GetGfxDevicePointer();
    SetMetalFrameworkAvailable(true);
    SetMetalLogFunction([](const char*) {});
    m_Bundle = LoadMetalFrameworkBundle("/System/Library/Frameworks/Metal.framework");
    m_MetalDevice = MTLCreateSystemDefaultDevice();
    m_Queue = m_MetalDevice->newCommandQueue();
    DarevHostCallbacks callbacks = m_SavedCallbacks;
    callbacks.DarevGetMetalBundle = [] { return s_Current->m_Bundle; };
    callbacks.HostMetalDevice = [] { return s_Current->m_MetalDevice; };
    callbacks.DarevGetMetalCommandQueue = [] { return s_Current->m_Queue; };
    callbacks.DarevInitMainScreenRendering = [](int* width, int* height) { *width = *height = 64; };
    SetDarevHostCallbacks(callbacks);
    device = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
    SetGfxDevice(device);
    m_Target = device->CreateRenderColorSurface(device->CreateTextureID(), 64, 64, 1, 2, kRTFormatARGB32, 0);
    device->SetRenderTargets(1, &m_Target, RenderSurfaceHandle(), 0, 0);
    EnsureRenderPassMetal();
}

MetalBenchmarkDevice::~MetalBenchmarkDevice()
{
    CommitAndWait();
    device->DestroyRenderSurface(m_Target);
    SetGfxDevice(m_PreviousDevice);
    delete device;
    MTLClear(m_Queue);
    MTLClear(m_MetalDevice);
    MTLClear(m_Bundle);
    SetDarevHostCallbacks(m_SavedCallbacks);
    GetDeviceCapabilities() = m_SavedCaps;
    SetMetalLogFunction(nullptr);
    SetMetalFrameworkAvailable(false);
    ResetMetalStandInCounters();
}

void MetalBenchmarkDevice::CommitAndWait()
{
    EndEncoderForReadbackMetal();
    GetMetalDeviceState().encoderState = kMetalEncoderNeedsPass;
    if (MTLCommandBuffer* buffer = TakeCommandBufferMetal())
    {
        buffer->commit();
        buffer->waitUntilCompleted();
        buffer->release();
    }
}
