/*
 * Registers InvisibleWall with the script runtime with an empty member list.
 */
#include "Game/Doodads/InvisibleWall.h"

SCRIPT_MEMBERS(Corvane::Speck::InvisibleWall)
{
}
