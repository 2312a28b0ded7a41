// Members the document lacks stay null.
#pragma once

#include "Game/Progress/GameStatsService.h"
#include "Game/Progress/SavePartTypes.h"
#include "Game/Progress/SavedLevelRecords.h"

namespace Corvane::Speck
{
class SaveDataContainer : public ScriptObject
{
    SCRIPT_CLASS(SaveDataContainer, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SaveDataContainer")
public:
    LevelRecordMap* savedLevelRecords = nullptr;
    ScriptString* currentLevelId = nullptr;
    IdList* repairedBuildings = nullptr;
    ItemQuantities* inventory = nullptr;
    TobbinData* tobbinData = nullptr;
    IdList* keyActionSavedKeys = nullptr;
    GameStatsService* gameStats = nullptr;
};
}
