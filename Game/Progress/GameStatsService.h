// The slot's play totals, saved as "gameStats".
#pragma once

#include "Game/Progress/ISaveable.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// Keeps four running totals that start at zero and serves as its own save part. GetSavedData hands
// out this live object, not a copy, so later changes show in it too.
class GameStatsService : public ScriptObject, public virtual ISaveable
{
    SCRIPT_CLASS(GameStatsService, ScriptObject, kGameAssemblyName, "Corvane.Speck", "GameStatsService")
public:
    GameStatsService* GetSavedData() { return this; }
    void LoadData(GameStatsService* loadedData);

    float timeSpent = 0.0f;
    int32_t deathCount = 0;
    int32_t enemiesKilled = 0;
    int32_t pixelsCollected = 0;
};
}
