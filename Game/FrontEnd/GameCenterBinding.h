// GameCenterBinding: the game-service plug-in's binding the front end opens views through. Its
// achievements view goes to the engine's game-center platform, over the platform's game kit
// (absent on Linux, where nothing shows); each request is counted.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class GameCenterBinding : public ScriptObject
{
    SCRIPT_CLASS(GameCenterBinding, ScriptObject, kGameAssemblyName, "", "GameCenterBinding")
public:
    static void showAchievements();
    // Requests made since the start (or since a test put it back).
    static inline int32_t showAchievementsRequests = 0;
};
