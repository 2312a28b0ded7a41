/*
 * Changes the player's progress from level scripts: each action reads its parameters on entry,
 * makes its change through the inventory, hero stats, save data, level statistics or achievement
 * manager, and finishes in the same call. Repairing a building and locking in villagers quietly do
 * nothing when their service is absent, while the other actions insist on theirs through Required
 * or RequiredStats. Only InvisibleSaveAction calls Save itself.
 */
#include "Game/Scripting/ProgressActions.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Progress/CAchievementMgr.h"
#include "Game/Progress/IRepairableBuildingTracker.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Kits/StateKit/FsmVariables.h"

namespace Corvane::Speck
{
void GiveItemAction::OnEnter()
{
    Framework::Required(get_inventory())
        ->AddItem(TextParameter(m_itemIdToGive), IntParameter(m_quantity), false);
    Finish();
}

void UnlockAbilityAction::OnEnter()
{
    ScriptString* ability = TextParameter(m_abilityId);
    // An empty id is only warned about, and the script goes on without the ability.
    if (ScriptRuntime::StringIsNullOrEmpty(ability))
        Framework::LogWarning(Framework::RealTimeInBraces() + "Cannot grant Tobbin a null or empty ability.");
    else
        Tobbin::RequiredStats()->AwardAbility(ability);
    Finish();
}

void LevelTobbin::OnEnter()
{
    // One level for each entry, so a state entered twice raises the hero twice.
    Tobbin::RequiredStats()->LevelUp();
    Finish();
}

void RaiseTobbinMaxLevel::Reset()
{
    m_description = Framework::Text("Does nothing if Tobbin is already this level or higher.");
}

void RaiseTobbinMaxLevel::OnEnter()
{
    TobbinStats* stats = Tobbin::RequiredStats();
    const int32_t desired = IntParameter(m_desiredLevel);
    // The cap only ever goes up here: with a cap of 10, a desired 8 leaves 10 and a desired 12
    // sets 12. The hero's current level is not touched.
    if (stats->get_maxLevel() < desired)
        stats->set_maxLevel(desired);
    Finish();
}

void RepairBuildingAction::OnEnter()
{
    ScriptString* building = TextParameter(m_buildingIdToRepair);
    // An empty id leaves save null, which in turn leaves tracker null, so the one test below
    // covers an empty id, no save service and no tracker.
    SaveService* save = ScriptRuntime::StringIsNullOrEmpty(building) ? nullptr : SaveService::Find();
    if (auto* tracker = save != nullptr ? save->GetSavedData<IRepairableBuildingTracker>() : nullptr)
        tracker->Repair(building);
    Finish();
}

void InvisibleSaveAction::OnEnter()
{
    // Save is called before the achievements are processed, so whatever that step changes comes
    // after the call.
    Framework::Required(SaveService::Find())->Save();
    Framework::Required(CAchievementMgr::get_instance())->Process();
    Finish();
}

void LockInRescuedVillagersAction::Reset()
{
    m_description = Framework::Text(
        "Tells the SaveService to mark villagers recently rescued to get written to file next time the game is saved.");
}

void LockInRescuedVillagersAction::OnEnter()
{
    // Outside a level there are no statistics and so nothing to commit. No save is asked for here.
    if (LevelStatistics::instance != nullptr)
        LevelStatistics::instance->LockInVillagers();
    Finish();
}

void AchievementAction::OnEnter()
{
    Framework::Required(CAchievementMgr::get_instance())->Award(TextParameter(m_achievementId), FloatParameter(m_progress));
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::GiveItemAction)
{
    SCRIPT_FIELD(m_itemIdToGive);
    SCRIPT_FIELD(m_quantity);
}

SCRIPT_MEMBERS(Corvane::Speck::UnlockAbilityAction)
{
    SCRIPT_FIELD(m_abilityId);
}

// Takes no settings from the script, so there is no field to register.
SCRIPT_MEMBERS(Corvane::Speck::LevelTobbin) {}

SCRIPT_MEMBERS(Corvane::Speck::RaiseTobbinMaxLevel)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_desiredLevel);
}

SCRIPT_MEMBERS(Corvane::Speck::RepairBuildingAction)
{
    SCRIPT_FIELD(m_buildingIdToRepair);
}

SCRIPT_MEMBERS(Corvane::Speck::InvisibleSaveAction) {}

SCRIPT_MEMBERS(Corvane::Speck::LockInRescuedVillagersAction)
{
    SCRIPT_FIELD(m_description);
}

SCRIPT_MEMBERS(Corvane::Speck::AchievementAction)
{
    SCRIPT_FIELD(m_achievementId);
    SCRIPT_FIELD(m_progress);
}
