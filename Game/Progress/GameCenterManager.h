// Listeners: playerAuthenticatedEvent callbacks take nothing, playerDataLoadedEvent a
// GameCenterPlayerList*, achievementMetadataLoadedEvent a GameCenterAchievementMetadataList*.
#pragma once

#include "Game/Framework/CvCallback.h"

class GameCenterManager : public ScriptObject
{
    SCRIPT_CLASS(GameCenterManager, ScriptObject, kGameAssemblyName, "", "GameCenterManager")
public:
    static inline CvCallbackList playerAuthenticatedEvent;
    static inline CvCallbackList playerDataLoadedEvent;
    static inline CvCallbackList achievementMetadataLoadedEvent;
};
