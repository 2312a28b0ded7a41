/*
 * Registers the loot manager interface with an empty member list.
 */
#include "Game/Level/ILevelLootManager.h"

SCRIPT_MEMBERS(Corvane::Speck::ILevelLootManager)
{
}
