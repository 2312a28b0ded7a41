#include "Platform/Host/HostEvents.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
struct RegisteredHostEventHandler
{
    HostEventHandlerId id;
    HostEventHandler handler;
};

std::vector<RegisteredHostEventHandler> gHostEventHandlers;
HostEventHandlerId gLastHostEventHandlerId = 0;
int gHostEventDispatchDepth = 0;

// Entries removed during a dispatch are emptied there and erased once no dispatch walks the list.
void EraseRemovedHostEventHandlers()
{
    std::erase_if(gHostEventHandlers, [](const RegisteredHostEventHandler& entry) { return !entry.handler; });
}
} // namespace

HostEventHandlerId AddHostEventHandler(HostEventHandler handler)
{
    const HostEventHandlerId id = ++gLastHostEventHandlerId;
    gHostEventHandlers.push_back({id, std::move(handler)});
    return id;
}

void RemoveHostEventHandler(HostEventHandlerId id)
{
    for (RegisteredHostEventHandler& entry : gHostEventHandlers)
    {
        if (entry.id == id)
            entry.handler = nullptr;
    }
    if (gHostEventDispatchDepth == 0)
        EraseRemovedHostEventHandlers();
}

bool DispatchHostEvent(const SDL_Event& event)
{
    ++gHostEventDispatchDepth;
    bool consumed = false;
    // Handlers added by a handler see the next event, not this one.
    const size_t count = gHostEventHandlers.size();
    for (size_t i = 0; i < count && !consumed; ++i)
    {
        // A copy: the handler may add handlers, which can move the list.
        HostEventHandler handler = gHostEventHandlers[i].handler;
        if (handler)
            consumed = handler(event);
    }
    if (--gHostEventDispatchDepth == 0)
        EraseRemovedHostEventHandlers();
    return consumed;
}

size_t GetHostEventHandlerCount()
{
    return static_cast<size_t>(std::count_if(gHostEventHandlers.begin(), gHostEventHandlers.end(),
                                             [](const RegisteredHostEventHandler& entry) { return !!entry.handler; }));
}
