/*
 * Registers DestroyIfWiiU with an empty list of fields and methods.
 */
#include "Game/Input/DestroyIfWiiU.h"

SCRIPT_MEMBERS(DestroyIfWiiU)
{
}
