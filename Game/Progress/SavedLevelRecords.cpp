/*
 * Holds the level records by level id and answers what they prove: which villagers were found and
 * how far the player has come. RecordLevelInPlay takes the current level id from the save service
 * and the villagers from the statistics, and stores a completed record through SaveLevelRecord.
 * GetFurthestLevel works on a map passed to it and looks each completed level up in the level
 * database for its world and number.
 */
#include "Game/Progress/SavedLevelRecords.h"

#include <algorithm>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/ISaveable.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelDatabase.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/WorldTypeHelper.h"

namespace Corvane::Speck
{
// Takes over the map object itself, not a copy, so the caller and this part then share one map.
void SavedLevelRecords::LoadData(LevelRecordMap* loadedObject)
{
    if (loadedObject != nullptr)
        m_levelRecords = loadedObject;
}

// Hands out the stored record, so changes to it show in the map. Null means that the id is empty,
// has no entry or has a null one.
LevelRecord* SavedLevelRecords::GetLevelRecord(ScriptString* levelId)
{
    LevelRecord* record = nullptr;
    if (m_levelRecords == nullptr || Ids::Empty(levelId) || !m_levelRecords->TryGetValue(levelId, &record))
        return nullptr;
    return record;
}

// Replaces a record already under the id. A null record is refused with a warning, whereas a null
// id raises.
void SavedLevelRecords::SaveLevelRecord(ScriptString* levelId, LevelRecord* levelRecord)
{
    if (levelRecord == nullptr)
    {
        Framework::LogWarning("SavedLevelRecords was just asked to save a null LevelRecord for levelId " +
                              Framework::Utf8(levelId) + ".");
        return;
    }
    if (levelId == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: key");
    m_levelRecords->set_Item(levelId, levelRecord);
}

// Walks the records until one lists the villager. Whether that level was completed plays no part.
bool SavedLevelRecords::VillagerHasBeenRescued(ScriptString* villagerId)
{
    if (m_levelRecords == nullptr || Ids::Empty(villagerId))
        return false;
    for (int32_t i = 0; i < m_levelRecords->get_Count(); ++i)
    {
        LevelRecord* record = m_levelRecords->ValueAt(i);
        if (record != nullptr && Ids::Contains(record->villagersFound, villagerId))
            return true;
    }
    return false;
}

// The higher world number wins, and within one world the higher level. Completed levels 1-3, 2-1
// and 1-5, in that order, give zone 1 level 3, then zone 2 level 1, which 1-5 no longer changes.
FurthestLevelData SavedLevelRecords::GetFurthestLevel(LevelRecordMap* savedLevelData)
{
    FurthestLevelData result{0, 1, Framework::Text("Town")};
    GameDataService* data = GameDataService::Find();
    LevelDatabase* levels = data != nullptr ? data->get_levelDatabase() : nullptr;
    if (levels == nullptr || savedLevelData == nullptr)
        return result;
    for (int32_t i = 0; i < savedLevelData->get_Count(); ++i)
    {
        LevelRecord* record = savedLevelData->ValueAt(i);
        if (record == nullptr || !record->isCompleted)
            continue;
        // Looks up the record's own levelId, not the map's key, which is why RecordLevelInPlay
        // fills that field in. A level the database does not know is passed over.
        LevelData* level = levels->GetLevelData(record->levelId);
        if (level == nullptr)
            continue;
        const int32_t w = WorldTypeHelper::GetWorldNumber(level->get_world());
        const int32_t n = level->get_level();
        // For world number 0 only this step applies: it can raise the level, but the name stays
        // "Town".
        if (w == result.zone)
            result.level = std::max(result.level, n);
        if (result.zone < w)
        {
            // The new zone's level is taken as it is, even when it is lower than the one held for
            // the previous zone.
            result.zone = w;
            result.zoneName = WorldTypeHelper::GetName(level->get_world());
            result.level = n;
        }
    }
    return result;
}

void SavedLevelRecords::RecordLevelInPlay(LevelStatistics* statistics)
{
    // A level end heard without its save service or statistics warns instead of failing: the
    // failure would end the bus's raise and the tally and the other listeners of the end would
    // not hear it.
    SaveService* save = SaveService::Find();
    if (save == nullptr)
    {
        Framework::LogWarning("No save service to record the level in play.");
        return;
    }
    if (!Framework::IsAlive(statistics))
    {
        Framework::LogWarning("No LevelStatistics to record the level in play: nothing is recorded.");
        return;
    }
    SavedLevelRecords* records = save->get_savedLevelRecords();
    ScriptString* id = Framework::Required(save->get_levelData())->get_currentLevelId();
    if (id == nullptr)
    {
        Framework::LogWarning("No level in play to record: the current level id is null.");
        return;
    }
    LevelRecord* record = records->GetLevelRecord(id);
    // A level played before keeps its record object, which is updated in place. The villager list
    // is replaced by the one from the statistics, not added to.
    if (record == nullptr)
        record = ScriptNew<LevelRecord>();
    record->levelId = id;
    record->villagersFound = statistics->GetFoundVillagers();
    record->isCompleted = true;
    // Changes the record in memory; the slot's file is not written here, which takes a call of
    // SaveService::Save.
    records->SaveLevelRecord(id, record);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SavedLevelRecords)
{
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(m_levelRecords).Private();
    SCRIPT_METHOD(GetSaveData);
    SCRIPT_METHOD(LoadData);
    SCRIPT_METHOD(GetLevelRecord);
    SCRIPT_METHOD(SaveLevelRecord);
    SCRIPT_METHOD(VillagerHasBeenRescued);
    SCRIPT_METHOD(GetFurthestLevel);
}
