/*
 * Registers the ViewPlacement interface with the script runtime, with no members declared.
 */
#include "Game/Framework/ViewPlacement.h"

SCRIPT_MEMBERS(ViewPlacement)
{
}
