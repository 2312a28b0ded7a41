/*
 * Registers the interface with the script runtime, listing no members.
 */
#include "Game/Loot/ILootChestTarget.h"

SCRIPT_MEMBERS(Corvane::Speck::ILootChestTarget)
{
}
