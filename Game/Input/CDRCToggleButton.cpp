/*
 * Registers CDRCToggleButton with an empty member list: no fields, no methods.
 */
#include "Game/Input/CDRCToggleButton.h"

SCRIPT_MEMBERS(CDRCToggleButton)
{
}
