#include "Runtime/gfxdevice/opengles/GLESHost.h"

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/gfxdevice/GfxHostQueries.h"
#include "Runtime/gfxdevice/RenderWindowRect.h"

bool InitGLESContextFromHost(int)
{
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    if (host.DarevGetContextEAGL == nullptr || host.DarevInitMainScreenRendering == nullptr ||
        host.DarevMakeCurrentContextEAGL == nullptr || host.DarevGetMainScreenContextGLES == nullptr)
        return false;
    void* selectionContext = host.DarevGetContextEAGL();
    int width = 0;
    int height = 0;
    host.DarevInitMainScreenRendering(&width, &height);
    host.DarevMakeCurrentContextEAGL(host.DarevGetMainScreenContextGLES());
    if (const auto setWindowRect = GetRenderWindowRectFunction())
        setWindowRect(width, height);
    return selectionContext != nullptr;
}

void MakeMainGLESContextCurrent()
{
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    if (host.DarevMakeCurrentContextEAGL != nullptr && host.DarevGetMainScreenContextGLES != nullptr)
        host.DarevMakeCurrentContextEAGL(host.DarevGetMainScreenContextGLES());
}

void ClearCurrentGLESContext()
{
    if (const auto makeCurrent = GetDarevHostCallbacks().DarevMakeCurrentContextEAGL)
        makeCurrent(nullptr);
}

void PresentThroughHost()
{
    if (const auto present = GetDarevHostCallbacks().DarevPresentCallback)
        present(DarevFrameStats());
}

int32_t GetDeviceGeneration()
{
    const auto generation = GetGfxHostQueries().deviceGeneration;
    return generation != nullptr ? generation() : 0;
}

bool IsSystemVersionInRange(const char* low, const char* high)
{
    const auto inRange = GetGfxHostQueries().systemVersionInRange;
    return inRange != nullptr && inRange(low, high);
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
