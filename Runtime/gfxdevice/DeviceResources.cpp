/*
 * Keeps one process-wide set of reload callbacks, replaced as a whole on each install, and runs
 * those picked by the flag bits in a fixed order.
 */
#include "Runtime/gfxdevice/DeviceResources.h"

namespace
{
DeviceResourceReloadFunctions gDeviceResourceReloadFunctions;
}

void SetDeviceResourceReloadFunctions(const DeviceResourceReloadFunctions& functions)
{
    gDeviceResourceReloadFunctions = functions;
}

const DeviceResourceReloadFunctions& GetDeviceResourceReloadFunctions()
{
    return gDeviceResourceReloadFunctions;
}

void ReloadDeviceResources(int flags)
{
    const DeviceResourceReloadFunctions& functions = gDeviceResourceReloadFunctions;
    // Flags of 5 (4 + 1) reload the textures, then release the render textures; shaders stay.
    if ((flags & kReloadTextures) != 0 && functions.reloadAllTextures != nullptr)
        functions.reloadAllTextures(true, true, 0);
    if ((flags & kReloadShaders) != 0 && functions.reloadAllShaders != nullptr)
        functions.reloadAllShaders();
    if ((flags & kReloadRenderTextures) != 0 && functions.releaseAllRenderTextures != nullptr)
        functions.releaseAllRenderTextures();
}
