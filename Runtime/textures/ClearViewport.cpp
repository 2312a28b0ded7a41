/*
 * Clears the current viewport through the device where that is possible, otherwise through a
 * replaceable drawing function held in one global; with no function installed, that second path
 * clears nothing.
 */
#include "Runtime/textures/ClearViewport.h"

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"

namespace clear_viewport
{
ViewportQuadClearFunction gViewportQuadClear = nullptr;
}

void ClearCurrentViewport(uint32_t flags, const float color[4], float depth, int stencil)
{
    GfxDevice& device = GetGfxDevice();
    int viewport[4];
    device.GetViewport(viewport);
    // A 512 x 768 viewport on a 1024 x 768 target fails this test: a device clear that ignores the
    // viewport would wipe the other half too.
    const bool wholeTarget = viewport[0] == 0 && viewport[1] == 0 &&
                             viewport[2] == device.GetCurrentTargetWidth() &&
                             viewport[3] == device.GetCurrentTargetHeight();
    if (GetDeviceCapabilities().hasViewportClear || wholeTarget)
        device.Clear(flags, color, depth, stencil);
    else if (clear_viewport::gViewportQuadClear != nullptr)
        clear_viewport::gViewportQuadClear(flags, color);
}

void SetViewportQuadClearFunction(ViewportQuadClearFunction function)
{
    clear_viewport::gViewportQuadClear = function;
}

ViewportQuadClearFunction GetViewportQuadClearFunction()
{
    return clear_viewport::gViewportQuadClear;
}
