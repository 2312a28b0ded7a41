/*
 * Destroys its own game object on awaking; its button query answers None.
 */
#include "Game/Unplaced/WiiInputSource.h"

namespace Corvane::Speck
{
void WiiInputSource::Awake()
{
    Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::WiiInputSource)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(GetButtons);
}
