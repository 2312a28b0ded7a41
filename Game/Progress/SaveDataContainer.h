// What one save slot's document holds: the level records, the current level, the repaired
// buildings, the inventory, the hero's data, the saved keys and the statistics (SaveFile reads and
// writes it). Members the document lacks stay null.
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
