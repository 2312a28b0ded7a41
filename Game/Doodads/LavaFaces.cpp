/*
 * Registers both lava interfaces, listing no members for either one.
 */
#include "Game/Doodads/LavaFaces.h"

SCRIPT_MEMBERS(Corvane::Speck::ILava)
{
}

SCRIPT_MEMBERS(Corvane::Speck::ISolidifyable)
{
}
