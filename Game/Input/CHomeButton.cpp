/*
 * Registers CHomeButton with the script runtime and exposes no members.
 */
#include "Game/Input/CHomeButton.h"

SCRIPT_MEMBERS(CHomeButton)
{
}
