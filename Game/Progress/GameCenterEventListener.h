// The component the game-service plug-in calls back by name: it raises GameCenterManager's events
// (signed in, friends loaded, achievement descriptions loaded). Without a game kit here no answer
// ever comes.
#pragma once

#include "Game/Progress/GameCenterTypes.h"
#include "ScriptEngine/ObjectModel.h"

using GameCenterPlayerList = System::Collections::Generic::List<GameCenterPlayer*>;
using GameCenterAchievementMetadataList = System::Collections::Generic::List<GameCenterAchievementMetadata*>;

class GameCenterEventListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GameCenterEventListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "GameCenterEventListener")
public:
    void playerAuthenticated();
    void playerDataLoaded(GameCenterPlayerList* friends);
    void achievementMetadataLoaded(GameCenterAchievementMetadataList* metadata);
};
