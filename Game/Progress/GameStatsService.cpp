/*
 * Holds the save's play totals and restores them from loaded data by copying field by field.
 */
#include "Game/Progress/GameStatsService.h"

#include <gc/gc_allocator.h>

namespace Corvane::Speck
{
void GameStatsService::LoadData(GameStatsService* loadedData)
{
    // Without loaded data the current totals stay as they are.
    if (loadedData == nullptr)
        return;
    timeSpent = loadedData->timeSpent;
    deathCount = loadedData->deathCount;
    enemiesKilled = loadedData->enemiesKilled;
    pixelsCollected = loadedData->pixelsCollected;
}
}

// A new total needs a line here and a copy in LoadData.
SCRIPT_MEMBERS(Corvane::Speck::GameStatsService)
{
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(timeSpent);
    SCRIPT_FIELD(deathCount);
    SCRIPT_FIELD(enemiesKilled);
    SCRIPT_FIELD(pixelsCollected);
    SCRIPT_METHOD(GetSavedData);
    SCRIPT_METHOD(LoadData);
}
