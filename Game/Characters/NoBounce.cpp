/*
 * Registers the marker with the script runtime; it has no members.
 */
#include "Game/Characters/NoBounce.h"

SCRIPT_MEMBERS(Corvane::Speck::NoBounce)
{
}
