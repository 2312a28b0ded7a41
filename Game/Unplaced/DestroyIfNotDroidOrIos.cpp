/*
 * Declares a component without members, so it leaves its object alone.
 */
#include "Game/Unplaced/DestroyIfNotDroidOrIos.h"

SCRIPT_MEMBERS(DestroyIfNotDroidOrIos)
{
}
