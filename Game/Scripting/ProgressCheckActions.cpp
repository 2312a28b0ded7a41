/*
 * Tests the player's progress once, on entry, and steers the level script by the result. The
 * upgrade, building and villager checks answer yes or no through AnswerYesNo; the item and level
 * checks go through PassOrFail, which finishes or sends "fail". In the yes/no checks an absent
 * service or an empty id counts as no, while the item and level checks insist on the inventory and
 * the hero's stats.
 */
#include "Game/Scripting/ProgressCheckActions.h"

#include "Game/Characters/ScriptedAction.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/IRepairableBuildingTracker.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/SavedLevelRecords.h"

namespace Corvane::Speck
{
namespace
{
// A pass finishes; a fail is sent and the action stays.
void PassOrFail(StateWorks::StateKit::FsmStateAction* action, bool pass)
{
    // A failing check does not finish, so its state needs a transition on "fail" to move on.
    if (pass)
        action->Finish();
    else
        action->get_Fsm()->Event(Framework::Text("fail"));
}
}

void HasAllUpgradesCheck::Reset()
{
    m_description = Framework::Text("Fires 'yes' if all PermaUpgrades have been purchased. 'no' otherwise.");
}

void HasAllUpgradesCheck::OnEnter()
{
    InventoryService* inventory = InventoryService::Find();
    IdTexts* unbought = inventory != nullptr ? inventory->GetUnpurchasedUpgrades() : nullptr;
    // No inventory or no list means the answer is unknown and is given as no; only a list that
    // exists and is empty means yes. One upgrade left gives no.
    AnswerYesNo(this, unbought != nullptr && unbought->Count() == 0);
}

void ItemQuantityCheck::Reset()
{
    m_description = Framework::Text("FINISHED if the player has the items. 'fail' if the player fails the check.");
}

void ItemQuantityCheck::OnEnter()
{
    // The bound is inclusive: with a quantity of 3, holding 3 passes and holding 2 fails.
    PassOrFail(this, Framework::Required(get_inventory())->GetQuantity(TextParameter(m_itemIdToCheck)) >= IntParameter(m_quantity));
}

void LevelRequirementAction::Reset()
{
    m_description = Framework::Text("FINISHED if Tobbin is at least min level. 'fail' otherwise.");
}

void LevelRequirementAction::OnEnter()
{
    // A hero without his stats is the same null reference as no hero, not a read through nothing.
    TobbinStats* stats = Tobbin::RequiredStats();
    // Inclusive too: for a minimum of 5, level 5 finishes and level 4 sends "fail".
    PassOrFail(this, stats->get_level() >= IntParameter(m_minLevel));
}

void RepairedCheck::Reset()
{
    m_description = Framework::Text("'yes' if the building id is repaired. 'no' if the building id is still wrecked.");
}

void RepairedCheck::OnEnter()
{
    ScriptString* building = TextParameter(m_buildingIdToCheck);
    SaveService* save = ScriptRuntime::StringIsNullOrEmpty(building) ? nullptr : SaveService::Find();
    auto* tracker = save != nullptr ? save->GetSavedData<IRepairableBuildingTracker>() : nullptr;
    // An empty id or an absent tracker also answers no, so a no does not prove that the building
    // is still wrecked.
    AnswerYesNo(this, tracker != nullptr && tracker->IsRepaired(building));
}

void VillagerRescuedCheck::Reset()
{
    m_description = Framework::Text("'yes' villager id is rescued. 'no' if still missing.");
}

bool VillagerRescuedCheck::VillagerIsRescued(ScriptString* villagerId)
{
    // This level's finds are asked first, since a villager found during the visit need not be in
    // the saved records yet; either source is enough.
    if (LevelStatistics::instance != nullptr && LevelStatistics::instance->IsVillagerFound(villagerId))
        return true;
    SaveService* save = SaveService::Find();
    SavedLevelRecords* records = save != nullptr ? save->get_savedLevelRecords() : nullptr;
    // Without a save service or its records, a villager not found in this level counts as missing.
    return records != nullptr && records->VillagerHasBeenRescued(villagerId);
}

void VillagerRescuedCheck::OnEnter()
{
    ScriptString* villager = TextParameter(m_villagerIdToCheck);
    // The id is tested before the call because VillagerIsRescued hands it on unchecked.
    AnswerYesNo(this, !ScriptRuntime::StringIsNullOrEmpty(villager) && VillagerIsRescued(villager));
}
}

SCRIPT_MEMBERS(Corvane::Speck::HasAllUpgradesCheck)
{
    SCRIPT_FIELD(m_description);
}

SCRIPT_MEMBERS(Corvane::Speck::ItemQuantityCheck)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_quantity);
    SCRIPT_FIELD(m_itemIdToCheck);
}

SCRIPT_MEMBERS(Corvane::Speck::LevelRequirementAction)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_minLevel);
}

SCRIPT_MEMBERS(Corvane::Speck::RepairedCheck)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_buildingIdToCheck);
}

// Registered without fields: the script has nothing to set on this type.
SCRIPT_MEMBERS(Corvane::Speck::RequireAllOnAction) {}

SCRIPT_MEMBERS(Corvane::Speck::VillagerRescuedCheck)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_villagerIdToCheck);
}

SCRIPT_MEMBERS(Corvane::Speck::RequireItemAction)
{
    SCRIPT_FIELD(m_itemId);
}
