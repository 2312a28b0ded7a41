// The game-service plug-in's script side of its answers: GameCenterEventListener, a component
// the plug-in calls back by name, raises GameCenterManager's events (signed in, friends loaded,
// achievement descriptions loaded). Without a game kit here no answer ever comes.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"

// A friend of the signed-in player, as the plug-in reports it.
class GameCenterPlayer : public ScriptObject
{
    SCRIPT_CLASS(GameCenterPlayer, ScriptObject, kGameAssemblyName, "", "GameCenterPlayer")
public:
    ScriptString* playerId = nullptr;
    ScriptString* alias = nullptr;
};

// One of the service's achievement descriptions.
class GameCenterAchievementMetadata : public ScriptObject
{
    SCRIPT_CLASS(GameCenterAchievementMetadata, ScriptObject, kGameAssemblyName, "", "GameCenterAchievementMetadata")
public:
    ScriptString* identifier = nullptr;
    ScriptString* title = nullptr;
};

using GameCenterPlayerList = System::Collections::Generic::List<GameCenterPlayer*>;
using GameCenterAchievementMetadataList = System::Collections::Generic::List<GameCenterAchievementMetadata*>;

// Listeners: playerAuthenticatedEvent callbacks take nothing, playerDataLoadedEvent a
// GameCenterPlayerList*, achievementMetadataLoadedEvent a GameCenterAchievementMetadataList*.
class GameCenterManager : public ScriptObject
{
    SCRIPT_CLASS(GameCenterManager, ScriptObject, kGameAssemblyName, "", "GameCenterManager")
public:
    static inline CvCallbackList playerAuthenticatedEvent;
    static inline CvCallbackList playerDataLoadedEvent;
    static inline CvCallbackList achievementMetadataLoadedEvent;
};

class GameCenterEventListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GameCenterEventListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "GameCenterEventListener")
public:
    void playerAuthenticated();
    void playerDataLoaded(GameCenterPlayerList* friends);
    void achievementMetadataLoaded(GameCenterAchievementMetadataList* metadata);
};
