/*
 * Registers the forest boss with the script runtime, with no fields or methods of its own.
 */
#include "Game/Enemies/Bosses/ForestBossNpc.h"

SCRIPT_MEMBERS(Corvane::Speck::ForestBossNpc)
{
}
