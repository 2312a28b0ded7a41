// The save part "savedLevelRecords": the level records by level id.
#pragma once

#include "Game/Progress/FurthestLevelData.h"
#include "Game/Progress/ISaveable.h"
#include "Game/Progress/LevelRecord.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"

namespace Corvane::Speck
{
class LevelStatistics;

using LevelRecordMap = System::Collections::Generic::Dictionary<ScriptString*, LevelRecord*>;

class SavedLevelRecords : public ScriptObject, public virtual ISaveable
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SavedLevelRecords, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "SavedLevelRecords")
public:
    SavedLevelRecords() : m_levelRecords(ScriptNew<LevelRecordMap>()) {}
    LevelRecordMap* GetSaveData() { return m_levelRecords; }
    // A map replaces the part's; null keeps it.
    void LoadData(LevelRecordMap* loadedObject);
    LevelRecord* GetLevelRecord(ScriptString* levelId);
    void SaveLevelRecord(ScriptString* levelId, LevelRecord* levelRecord);
    bool VillagerHasBeenRescued(ScriptString* villagerId);
    // The furthest completed level the level database knows: zone 0, level 1, "Town" without one.
    static FurthestLevelData GetFurthestLevel(LevelRecordMap* savedLevelData);

    // Writes the record of the level in play: the villagers the statistics found, completed. Warns
    // and changes nothing without a save service, statistics or a level in play.
    static void RecordLevelInPlay(LevelStatistics* statistics);

    LevelRecordMap* m_levelRecords = nullptr;
};
}
