/*
 * Swaps in the test's creation function for one renderer, creates the client device through it,
 * then restores the function that was registered before.
 */
#include "Tests/Support/ThreadedTestClient.h"

#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"
#include "Tests/Support/ConsoleCapture.h"

GfxDeviceClient* CreateThreadedTestClient(int rendererId, GfxDeviceCreateFunction create, unsigned flags,
                                          size_t streamSize, std::string& creationText)
{
    const GfxDeviceCreateFunction previous = GetGfxDeviceCreateFunction(rendererId);
    RegisterGfxDeviceCreateFunction(rendererId, create);
    GfxDeviceClient* client = nullptr;
    {
        // The capture covers the creation alone, and its text must be copied out before this block
        // ends it.
        ConsoleCapture console;
        client = static_cast<GfxDeviceClient*>(CreateClientGfxDevice(rendererId, flags, streamSize, nullptr));
        creationText = console.Text();
    }
    RegisterGfxDeviceCreateFunction(rendererId, previous);
    return client;
}
