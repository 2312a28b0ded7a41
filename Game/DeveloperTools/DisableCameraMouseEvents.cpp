/*
 * Clears the event mask of the camera on the same object once, at start.
 */
#include "Game/DeveloperTools/DisableCameraMouseEvents.h"

#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
void DisableCameraMouseEvents::Start()
{
    if (auto* camera = GetComponent<RevazErevav::Camera>())
        camera->set_eventMask(0);
    // Removes only this component; the camera keeps its mask. This also happens when no camera was
    // found.
    Destroy(this);
}
}

SCRIPT_MEMBERS(Corvane::Speck::DisableCameraMouseEvents)
{
    SCRIPT_METHOD(Start);
}
