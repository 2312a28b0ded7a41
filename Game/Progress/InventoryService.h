// InventoryService: the one place that counts what the player owns. Every change goes through
// AddItem or RemoveItem and is announced with an InventoryEvent; the counts are the save service's
// InventoryData part, fetched on each use. It also answers the item menus' questions from the item
// and icon databases.
#pragma once

#include "Game/Items/Consumable.h"
#include "Game/Items/IconDatabase.h"
#include "Game/Items/ItemDatabase.h"
#include "Game/Progress/SavePartTypes.h"

namespace Corvane::Speck
{
class SaveService;

using QuantityMap = ItemQuantities;

class InventoryService : public RevazErevav::ScriptBehaviour, public virtual AutoInitService
{
    SCRIPT_CLASS(InventoryService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "InventoryService")
public:
    void InitService(ServiceLocator* s) override;
    // The save service's counts; null without a save service.
    QuantityMap* get_itemQuantities();
    void AddItem(ScriptString* itemId) { AddItem(itemId, 1, false); }
    void AddItem(ScriptString* itemId, int32_t quantity, bool purchased);
    bool RemoveItem(ScriptString* itemId) { return RemoveItem(itemId, 1); }
    bool RemoveItem(ScriptString* itemId, int32_t quantity);
    ScriptString* UseItem(ScriptString* itemId);
    int32_t GetQuantity(ScriptString* itemId);
    QuantityMap* GetConsumableQuantities();
    int32_t get_availableConsumableSlots();
    IdTexts* GetUpgrades();
    IdTexts* GetUnpurchasedUpgrades();
    ScriptString* GetName(ScriptString* itemId);
    ScriptString* GetDescription(ScriptString* itemId);
    int32_t GetPrice(ScriptString* itemId);
    PrefabLoader* GetIcon(ScriptString* itemId);
    IconDatabase* get_iconDatabase() const { return m_iconDatabase; }

    // The locator's inventory service, or null (quietly when there is no locator).
    static InventoryService* Find();

    IconDatabase* m_iconDatabase = nullptr;
    SaveService* m_saveService = nullptr;
    ItemDatabase* m_itemDb = nullptr;
};
}
