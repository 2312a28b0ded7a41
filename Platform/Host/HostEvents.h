// Handlers for the SDL events the application loop does not consume itself (window and quit
// events are its own). Stand-ins that feed on SDL input (touches, controllers, the keyboard)
// register here; the loop hands each remaining event to the handlers in registration order
// until one of them reports it consumed. Main thread only.
#pragma once

#include <functional>

union SDL_Event;

// Returns true when the event was the handler's own and later handlers need not see it.
using HostEventHandler = std::function<bool(const SDL_Event&)>;
using HostEventHandlerId = int;

// Ids are never 0 and never reused within a process.
HostEventHandlerId AddHostEventHandler(HostEventHandler handler);
// A handler removed while events are being dispatched sees no further event.
void RemoveHostEventHandler(HostEventHandlerId id);
// Hands one event to the handlers; returns whether one consumed it.
bool DispatchHostEvent(const SDL_Event& event);
size_t GetHostEventHandlerCount();

// Registers in the constructor and removes in the destructor, for stand-ins and tests.
class ScopedHostEventHandler
{
public:
    explicit ScopedHostEventHandler(HostEventHandler handler) : m_Id(AddHostEventHandler(std::move(handler))) {}
    ~ScopedHostEventHandler() { RemoveHostEventHandler(m_Id); }
    ScopedHostEventHandler(const ScopedHostEventHandler&) = delete;
    ScopedHostEventHandler& operator=(const ScopedHostEventHandler&) = delete;

private:
    HostEventHandlerId m_Id;
};
