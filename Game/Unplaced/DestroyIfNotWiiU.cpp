/*
 * Destroys its own game object on awaking, without testing any condition first.
 */
#include "Game/Unplaced/DestroyIfNotWiiU.h"

void DestroyIfNotWiiU::Awake()
{
    Destroy(get_gameObject());
}

SCRIPT_MEMBERS(DestroyIfNotWiiU)
{
    SCRIPT_METHOD(Awake);
}
