/*
 * Gives the runtime a component class that has no fields or methods.
 */
#include "Game/Unplaced/CDisplayButton.h"

SCRIPT_MEMBERS(Corvane::Speck::CDisplayButton)
{
}
