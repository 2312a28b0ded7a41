/*
 * Chooses and makes the graphics device through a small table of creation functions, one slot per
 * supported renderer. Back-ends must register before CreateGfxDevice runs; it turns the host's
 * rendering interface into a renderer id, calls the function in that slot and publishes the
 * result.
 */
#include "Runtime/gfxdevice/GfxDeviceCreation.h"

#include "Runtime/core/process/CommandLine.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/GfxHostQueries.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"

namespace
{
GfxDeviceCreateFunction gCreateGLES20 = nullptr;
GfxDeviceCreateFunction gCreateGLES30 = nullptr;
GfxDeviceCreateFunction gCreateMetal = nullptr;

// Returns the slot's address, so registration and lookup share one list of supported ids; null
// marks an unsupported id.
GfxDeviceCreateFunction* CreateFunctionSlot(int rendererId)
{
    switch (rendererId)
    {
    case kGfxRendererOpenGLES20: return &gCreateGLES20;
    case kGfxRendererOpenGLES30: return &gCreateGLES30;
    case kGfxRendererMetal: return &gCreateMetal;
    default: return nullptr;
    }
}
} // namespace

void RegisterGfxDeviceCreateFunction(int rendererId, GfxDeviceCreateFunction create)
{
    // An unsupported id is ignored without a message, and a second registration replaces the
    // first.
    if (GfxDeviceCreateFunction* slot = CreateFunctionSlot(rendererId))
        *slot = create;
}

GfxDeviceCreateFunction GetGfxDeviceCreateFunction(int rendererId)
{
    GfxDeviceCreateFunction* slot = CreateFunctionSlot(rendererId);
    return slot != nullptr ? *slot : nullptr;
}

int RendererIdFromRenderingAPI(int renderingAPI)
{
    switch (renderingAPI)
    {
    case 2: return kGfxRendererOpenGLES20;
    case 3: return kGfxRendererOpenGLES30;
    case 4: return kGfxRendererMetal;
    default: return kGfxRendererUnsupported;
    }
}

GfxDevice* CreateRealGfxDevice(int rendererId)
{
    GfxDeviceCreateFunction* slot = CreateFunctionSlot(rendererId);
    // Covers both an unsupported id and a supported one with nothing registered.
    if (slot == nullptr || *slot == nullptr)
        return nullptr;
    return (*slot)();
}

GfxDevice* CreateClientGfxDevice(int rendererId, unsigned flags, size_t streamSize, void* memory)
{
    // This bit wins over the others; streamSize and memory matter only to the client device.
    if ((flags & kGfxCreateRealDevice) != 0)
        return CreateRealGfxDevice(rendererId);
    return CreateGfxDeviceClient(rendererId, flags, streamSize, memory);
}

unsigned ComputeGfxCreateFlags(int processorCount, bool interactive)
{
    // Two processors in an interactive session give 1 | 4 = 5; otherwise the result is 4.
    const unsigned threaded = processorCount > 1 && interactive ? static_cast<unsigned>(kGfxCreateThreaded) : 0u;
    return threaded | kGfxCreateRealDevice;
}

bool CreateGfxDevice()
{
    const int processors = GfxHostProcessorCount();
    const int renderingAPI = GfxHostSelectedRenderingAPI();
    const unsigned flags = ComputeGfxCreateFlags(processors, IsInteractiveSession());
    GfxDevice* device = CreateClientGfxDevice(RendererIdFromRenderingAPI(renderingAPI), flags, 0, nullptr);
    // Published even when null, so IsGfxDeviceCreated reflects a failed creation.
    SetGfxDevice(device);
    ComputePrePassCapability(GetDeviceCapabilities(), GfxHostPhysicalMemoryMB());
    return device != nullptr;
}
