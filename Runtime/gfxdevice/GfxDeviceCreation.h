// Start-up creation of the device: the host's rendering interface picks a renderer id,
// and the creation function a back-end registered under that id makes the device.
#pragma once

#include <cstddef>

class GfxDevice;

using GfxDeviceCreateFunction = GfxDevice* (*)();

// Renderer ids 8, 11 and 16 take a back-end's creation function; null unregisters.
void RegisterGfxDeviceCreateFunction(int rendererId, GfxDeviceCreateFunction create);
// The function registered for the id; null when none is (or for any other id).
GfxDeviceCreateFunction GetGfxDeviceCreateFunction(int rendererId);

// The renderer id for a host rendering interface (2, 3, 4), 4 for any other.
int RendererIdFromRenderingAPI(int renderingAPI);

// Bit 0 threaded, bit 2 the real device directly (which the engine always asks for), bit 3
// no worker (refused: it needs a reader outside the process), bit 4 a worker whose render
// thread is not started.
enum GfxCreateFlags
{
    kGfxCreateThreaded = 1,
    kGfxCreateRealDevice = 4,
    kGfxCreateNoWorker = 8,
    kGfxCreateNoThread = 16,
};

// Creates the engine's device, registers it (also when null) and completes the
// capabilities; false when no device was made.
bool CreateGfxDevice();
// The back-end registered for the id, made now; null for any other id or a failed creation.
GfxDevice* CreateRealGfxDevice(int rendererId);
// With flag 4 the real device; otherwise the device client (GfxDeviceClient.h), null when
// its real device cannot be made.
GfxDevice* CreateClientGfxDevice(int rendererId, unsigned flags, size_t streamSize, void* memory);
// The flags CreateGfxDevice asks with, from the processor count and the session kind.
unsigned ComputeGfxCreateFlags(int processorCount, bool interactive);
