/*
 * Registers the fields of the plug-in's player and achievement description records.
 */
#include "Game/Progress/GameCenterTypes.h"

SCRIPT_MEMBERS(GameCenterPlayer)
{
    SCRIPT_FIELD(playerId);
    SCRIPT_FIELD(alias);
}

SCRIPT_MEMBERS(GameCenterAchievementMetadata)
{
    SCRIPT_FIELD(identifier);
    SCRIPT_FIELD(title);
}
