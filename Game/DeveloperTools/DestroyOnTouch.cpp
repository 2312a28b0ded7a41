/*
 * Polls for a new press each frame and destroys the whole game object, not just this component.
 */
#include "Game/DeveloperTools/DestroyOnTouch.h"

#include "Game/DeveloperTools/RestartOnAnyKey.h"

void DestroyOnTouch::Update()
{
    if (Corvane::Speck::AnyPressThisFrame())
        Destroy(get_gameObject());
}

SCRIPT_MEMBERS(DestroyOnTouch)
{
    SCRIPT_METHOD(Update);
}
