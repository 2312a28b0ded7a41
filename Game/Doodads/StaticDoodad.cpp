/*
 * Registers the class without members; its behaviour comes from Doodad.
 */
#include "Game/Doodads/StaticDoodad.h"

SCRIPT_MEMBERS(Corvane::Speck::StaticDoodad)
{
}
