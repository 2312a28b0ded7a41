/*
 * Holds the shared list of controllers and creates the one class object that owns it.
 * LoadGCControllerClass starts SDL first and then fills the list with what is already connected.
 */
#include "Platform/GameController/GameController.h"

#include <algorithm>

#include "Platform/GameController/SDLGameControllers.h"

void GCController::Pause()
{
    if (controllerPausedHandler)
        controllerPausedHandler(*this);
}

void GCControllerClass::AddController(std::shared_ptr<GCController> controller)
{
    m_Controllers.push_back(std::move(controller));
}

void GCControllerClass::RemoveController(const GCController* controller)
{
    std::erase_if(m_Controllers, [controller](const auto& entry) { return entry.get() == controller; });
}

int GCControllerClass::IndexOf(const GCController* controller) const
{
    const auto found = std::find_if(m_Controllers.begin(), m_Controllers.end(),
                                    [controller](const auto& entry) { return entry.get() == controller; });
    // The index is the place in the list, so removing an earlier controller moves it down by one.
    return found == m_Controllers.end() ? -1 : static_cast<int>(found - m_Controllers.begin());
}

GCControllerClass* LoadGCControllerClass()
{
    static GCControllerClass* loaded = nullptr;
    // A failed start leaves the pointer null, so the next call tries again.
    if (loaded == nullptr && StartSDLGameControllers())
    {
        static GCControllerClass controllerClass;
        loaded = &controllerClass;
        AddConnectedSDLGameControllers(controllerClass);
    }
    return loaded;
}
