/*
 * Answers the items' questions from the services in play through one stateless object that
 * FindProgressItemRecords hands out. Services are looked up on each call, so nothing here goes
 * stale when they change. Without a save service or its keys nothing counts as purchased, and
 * marking a purchase does nothing.
 */
#include "Game/Progress/ProgressItemRecords.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"

namespace Corvane::Speck
{
namespace
{
KeyActionData* SlotKeys()
{
    SaveService* save = SaveService::Find();
    return save != nullptr ? save->GetSavedData<KeyActionData>() : nullptr;
}

class ProgressItemRecords final : public ItemRecords
{
public:
    InventoryService* get_inventory() override
    {
        // Without a locator the scene is searched for the service, which is slow and therefore
        // logged. FindInventory goes through InventoryService::Find instead.
        if (ServiceLocator::get_Get() == nullptr)
        {
            Framework::LogWarning(Framework::RealTimeStamp() + " Could not find ServiceLocator. Using slow Find method instead.");
            return CvUtils::FindObjectOfType<InventoryService>();
        }
        return ServiceLocator::get_Get()->GetService<InventoryService>();
    }

    InventoryService* FindInventory() override { return InventoryService::Find(); }

    PrefabLoader* GetIcon(InventoryService* inventory, ScriptString* itemId) override
    {
        // Unlike the key lookups, this needs an inventory: Required guards the pointer before it
        // is used.
        return Framework::Required(inventory)->GetIcon(itemId);
    }

    bool IsPurchased(ScriptString* id) override
    {
        KeyActionData* keys = SlotKeys();
        return keys != nullptr && keys->KeyIsSet(id);
    }

    void MarkPurchased(ScriptString* id) override
    {
        if (KeyActionData* keys = SlotKeys())
            keys->SetKey(id, true);
    }

    bool IsInTown() override
    {
        LevelData* level = LevelStatistics::get_currentLevel();
        // An unknown level counts as not the town.
        return level != nullptr && level->get_isTown();
    }

    void KeepProgress() override
    {
        // The level's villagers go into the records before the save, or the written file would
        // lack them.
        if (LevelStatistics* statistics = LevelStatistics::get_instance(); Framework::IsAlive(statistics))
            statistics->LockInVillagers();
        if (SaveService* save = SaveService::Find())
            save->Save();
    }
};

ProgressItemRecords g_ProgressItemRecords;
}

ItemRecords* FindProgressItemRecords()
{
    return &g_ProgressItemRecords;
}
}
