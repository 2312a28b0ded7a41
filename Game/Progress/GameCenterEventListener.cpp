/*
 * Turns the plug-in's calls into GameCenterManager events, handing the friends and achievement
 * lists on just as they came. The listeners sit in static lists, so the component needs no link to
 * them.
 */
#include "Game/Progress/GameCenterEventListener.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Progress/GameCenterManager.h"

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

// The plug-in finds these methods by name, so renaming one here would cut off its answer.
SCRIPT_MEMBERS(GameCenterEventListener)
{
    SCRIPT_METHOD(playerAuthenticated);
    SCRIPT_METHOD(playerDataLoaded);
    SCRIPT_METHOD(achievementMetadataLoaded);
}
