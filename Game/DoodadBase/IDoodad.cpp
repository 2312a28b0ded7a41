/*
 * Registers the interface with the script runtime, listing no members.
 */
#include "Game/DoodadBase/IDoodad.h"

SCRIPT_MEMBERS(Corvane::Speck::IDoodad)
{
}
