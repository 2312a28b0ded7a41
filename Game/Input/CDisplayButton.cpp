/*
 * Registers CDisplayButton with the script runtime, listing no members for it.
 */
#include "Game/Input/CDisplayButton.h"

SCRIPT_MEMBERS(Corvane::Speck::CDisplayButton)
{
}
