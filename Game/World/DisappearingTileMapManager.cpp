/*
 * Registers the marker component with an empty member list.
 */
#include "Game/World/DisappearingTileMapManager.h"

SCRIPT_MEMBERS(Corvane::Speck::DisappearingTileMapManager)
{
}
