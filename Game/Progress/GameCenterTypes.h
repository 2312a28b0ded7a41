// The records of the game-service plug-in's answers: a player and an achievement's description.
//
// Holds GameCenterPlayer and GameCenterAchievementMetadata.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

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
