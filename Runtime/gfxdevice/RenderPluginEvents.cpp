/*
 * Keeps one program-wide list of plug-in callbacks and, for an event, walks a snapshot of it on
 * the real device. Changes that a callback makes to the list take effect from the next event.
 */
#include "Runtime/gfxdevice/RenderPluginEvents.h"

#include <algorithm>
#include <vector>

#include "Runtime/gfxdevice/GfxDevice.h"

namespace
{
std::vector<RenderPluginEventCallback>& RenderPluginCallbacks()
{
    // Built on the first call, so a plug-in that registers during static initialisation still
    // finds a constructed list.
    static std::vector<RenderPluginEventCallback> callbacks;
    return callbacks;
}
} // namespace

void RegisterRenderPlugin(RenderPluginEventCallback callback)
{
    std::vector<RenderPluginEventCallback>& callbacks = RenderPluginCallbacks();
    if (std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end())
        callbacks.push_back(callback);
}

void UnregisterRenderPlugin(RenderPluginEventCallback callback)
{
    std::vector<RenderPluginEventCallback>& callbacks = RenderPluginCallbacks();
    // The remaining callbacks keep their order; removing one that was not registered changes
    // nothing.
    callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), callback), callbacks.end());
}

void IssueRenderPluginEvent(int eventId)
{
    if (!IsGfxDeviceCreated())
        return;
    // A copy: a callback may register or unregister plug-ins.
    const std::vector<RenderPluginEventCallback> callbacks = RenderPluginCallbacks();
    for (RenderPluginEventCallback callback : callbacks)
    {
        if (callback == nullptr)
            continue;
        GfxDevice& device = GetRealGfxDevice();
        // The hooks wrap each callback separately: two callbacks give before, first, after,
        // before, second, after.
        device.BeforePluginEvent();
        callback(eventId);
        device.AfterPluginEvent();
    }
}
