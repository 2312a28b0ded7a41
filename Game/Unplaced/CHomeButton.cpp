/*
 * Makes a component class known to the runtime without listing members.
 */
#include "Game/Unplaced/CHomeButton.h"

SCRIPT_MEMBERS(CHomeButton)
{
}
