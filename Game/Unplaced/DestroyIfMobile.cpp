/*
 * Destroys its own game object on awaking, with no platform check at run time.
 */
#include "Game/Unplaced/DestroyIfMobile.h"

void DestroyIfMobile::Awake()
{
    Destroy(get_gameObject());
}

SCRIPT_MEMBERS(DestroyIfMobile)
{
    SCRIPT_METHOD(Awake);
}
