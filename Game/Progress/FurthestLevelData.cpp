/*
 * Registers the furthest level's zone, level and zone name with the script runtime.
 */
#include "Game/Progress/FurthestLevelData.h"

#include "Game/Progress/SaveService.h"

SCRIPT_MEMBERS(Corvane::Speck::FurthestLevelData)
{
    SCRIPT_FIELD(zone);
    SCRIPT_FIELD(level);
    SCRIPT_FIELD(zoneName);
}
