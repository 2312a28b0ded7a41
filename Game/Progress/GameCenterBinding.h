// GameCenterBinding: the game-service plug-in's calls the game makes (Platform/GameService). With no
// game kit here the local player is never signed in (said once); the other calls are logged and
// reports are kept by the plug-in at their highest percent. The achievements view goes to the
// engine's game-center platform (nothing shows here); each request is counted.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class GameCenterBinding : public ScriptObject
{
    SCRIPT_CLASS(GameCenterBinding, ScriptObject, kGameAssemblyName, "", "GameCenterBinding")
public:
    static void authenticateLocalPlayer();
    static void reportAchievement(ScriptString* identifier, float percent);
    static void showCompletionBannerForAchievements();
    static void loadProfilePhotoForLocalPlayer();
    static void retrieveFriends(bool loadProfileImages, bool loadLargeProfileImages);
    static void showAchievements();
    // Whether the local player is signed in to the game service; never without a game kit.
    static bool isPlayerAuthenticated();

    // Requests made since the start (or since a test put it back).
    static inline int32_t showAchievementsRequests = 0;
    // The missing kit was said once.
    static inline bool noKitReported = false;
};
