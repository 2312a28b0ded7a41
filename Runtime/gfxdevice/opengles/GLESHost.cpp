/*
 * Forwards context handling and presenting to callbacks that the host registers, checking each for
 * null before it is called.
 */
#include "Runtime/gfxdevice/opengles/GLESHost.h"

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/gfxdevice/RenderWindowRect.h"

bool InitGLESContextFromHost(int)
{
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    // All the callbacks are checked before the first is called, so a partly filled set leaves
    // nothing half started.
    if (host.DarevGetContextEAGL == nullptr || host.DarevInitMainScreenRendering == nullptr ||
        host.DarevMakeCurrentContextEAGL == nullptr || host.DarevGetMainScreenContextGLES == nullptr)
        return false;
    void* selectionContext = host.DarevGetContextEAGL();
    int width = 0;
    int height = 0;
    // Runs before the main screen's context is requested and made current, and supplies the size
    // for the window rectangle.
    host.DarevInitMainScreenRendering(&width, &height);
    host.DarevMakeCurrentContextEAGL(host.DarevGetMainScreenContextGLES());
    if (const auto setWindowRect = GetRenderWindowRectFunction())
        setWindowRect(width, height);
    // Reports only the selection's context; the steps above have run either way.
    return selectionContext != nullptr;
}

void DarevHostAcquireGLESContext()
{
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    if (host.DarevMakeCurrentContextEAGL != nullptr && host.DarevGetMainScreenContextGLES != nullptr)
        host.DarevMakeCurrentContextEAGL(host.DarevGetMainScreenContextGLES());
}

void DarevHostReleaseGLESContext()
{
    if (const auto makeCurrent = GetDarevHostCallbacks().DarevMakeCurrentContextEAGL)
        makeCurrent(nullptr);
}

void PresentThroughHost()
{
    if (const auto present = GetDarevHostCallbacks().DarevPresentCallback)
        present(DarevFrameStats());
}

bool IsGLESDeviceStateValid()
{
    return true;
}

// Reports success and no reset; resetNeeded may be null.
bool HandleInvalidGLESDeviceState(bool* resetNeeded)
{
    if (resetNeeded != nullptr)
        *resetNeeded = false;
    return true;
}
