/*
 * Registers DestroyIfNotDroidOrIos with no script-visible fields or methods.
 */
#include "Game/Input/DestroyIfNotDroidOrIos.h"

SCRIPT_MEMBERS(DestroyIfNotDroidOrIos)
{
}
