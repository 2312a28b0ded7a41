/*
 * Answers whether a village building counts as repaired by asking two sources in turn, the current
 * level's statistics and then the saved rescue records, and registers the building's prefab,
 * parent and effect fields for scripting.
 */
#include "Game/Doodads/RepairableBuildingParameter.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/SavedLevelRecords.h"

namespace Corvane::Speck
{
bool RepairableBuildingParameter::get_repaired()
{
    LevelStatistics* statistics = LevelStatistics::instance;
    if (statistics == nullptr || ScriptRuntime::StringIsNullOrEmpty(m_fixOnVillagerId))
    {
        Framework::LogWarning("RepairableBuilding was unable to find LevelStatistics, or was not provided a villager id.");
        return false;
    }
    // A find in this level settles the answer at once, so the save is read only for a villager not
    // found here.
    if (statistics->IsVillagerFound(m_fixOnVillagerId))
        return true;
    SaveService* save = SaveService::Find();
    SavedLevelRecords* records = save != nullptr ? save->get_savedLevelRecords() : nullptr;
    // With no save service or no records the answer is a plain false, without a warning.
    return records != nullptr && records->VillagerHasBeenRescued(m_fixOnVillagerId);
}
}

SCRIPT_MEMBERS(Corvane::Speck::RepairableBuildingParameter)
{
    SCRIPT_FIELD(m_fixOnVillagerId);
    SCRIPT_FIELD(m_wreckedBuildingPrefab);
    SCRIPT_FIELD(m_wreckedBuildingParent);
    SCRIPT_FIELD(m_repairedBuildingPrefab);
    SCRIPT_FIELD(m_repairedBuildingParent);
    SCRIPT_FIELD(m_repairingEffectPrefab);
    SCRIPT_FIELD(m_repairingEffectParent);
}
