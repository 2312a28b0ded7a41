/*
 * Raises GameCenterManager's static events from the plug-in's answers and registers the answer
 * records, the manager and the listener component with the script runtime.
 */
#include "Game/Progress/GameCenterEvents.h"

void GameCenterEventListener::playerAuthenticated()
{
    RaiseEvent(GameCenterManager::playerAuthenticatedEvent);
}

void GameCenterEventListener::playerDataLoaded(GameCenterPlayerList* friends)
{
    RaiseEvent(GameCenterManager::playerDataLoadedEvent, friends);
}

void GameCenterEventListener::achievementMetadataLoaded(GameCenterAchievementMetadataList* metadata)
{
    RaiseEvent(GameCenterManager::achievementMetadataLoadedEvent, metadata);
}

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

// The event lists are left unregistered, so scripts do not see them as fields.
SCRIPT_MEMBERS(GameCenterManager) {}

// The plug-in calls these by name, so the names have to stay as they are.
SCRIPT_MEMBERS(GameCenterEventListener)
{
    SCRIPT_METHOD(playerAuthenticated);
    SCRIPT_METHOD(playerDataLoaded);
    SCRIPT_METHOD(achievementMetadataLoaded);
}
