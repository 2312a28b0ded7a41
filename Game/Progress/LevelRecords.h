// Level records: per level id, the villagers rescued there, whether it was completed and whether
// the world map opened its road; the save part "savedLevelRecords", the furthest completed level
// for the file select, and the logger that records the level in play when its end is reached.
#pragma once

#include "Game/Progress/SaveParts.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class LevelStatistics;

class LevelRecord : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LevelRecord, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LevelRecord")
public:
    LevelRecord() : villagersFound(Ids::NewList()) {}

    ScriptString* levelId = nullptr;
    IdList* villagersFound = nullptr;
    bool isCompleted = false;
    bool isAccessibleByRoad = false;
};

using LevelRecordMap = System::Collections::Generic::Dictionary<ScriptString*, LevelRecord*>;

struct FurthestLevelData
{
    SCRIPT_STRUCT(FurthestLevelData, kGameAssemblyName, "Corvane.Speck", "FurthestLevelData")
public:
    int32_t zone;
    int32_t level;
    ScriptString* zoneName;
};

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
    // and changes nothing without a level in play.
    static void RecordLevelInPlay(LevelStatistics* statistics);

    LevelRecordMap* m_levelRecords = nullptr;
};

// Records the level in play when its end is reached.
class LevelRecordLogger : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LevelRecordLogger, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "LevelRecordLogger")
public:
    void OnEnable();
    void OnDisable();
    void OnLevelEndReached(ScriptObject* record);
};
}
