/*
 * Declares a script class to the runtime with an empty member list.
 */
#include "Game/Unplaced/CDRCToggleButton.h"

SCRIPT_MEMBERS(CDRCToggleButton)
{
}
