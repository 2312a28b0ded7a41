/*
 * Declares a component without members, so its object stays in place.
 */
#include "Game/Unplaced/DestroyIfWiiU.h"

SCRIPT_MEMBERS(DestroyIfWiiU)
{
}
