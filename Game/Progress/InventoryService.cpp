/*
 * Counts what the player holds, working directly on the quantity map of the save service's
 * InventoryData. InitService caches the save service and the item database, and the methods that
 * use them check for null. AddItem and RemoveItem write the map and then raise an InventoryEvent
 * with the old and new count, while the list and map queries build a fresh result on each call.
 * UseItem sits on top: it lets Consumable apply the item and takes one away unless the use is
 * refused.
 */
#include "Game/Progress/InventoryService.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Consumable.h"
#include "Game/Items/Currency.h"
#include "Game/Items/IconDatabase.h"
#include "Game/Items/ItemDatabase.h"
#include "Game/Items/ItemUser.h"
#include "Game/Items/PermaUpgrade.h"
#include "Game/Progress/SavePartTypes.h"
#include "Game/Progress/SaveService.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
// Must run before the first query: until then both pointers are null, counts read as 0 and
// additions are dropped. A service that is not found is only logged, and the inventory goes on in
// that same state.
void InventoryService::InitService(ServiceLocator* s)
{
    m_saveService = s->GetService<SaveService>();
    if (m_saveService == nullptr)
        Framework::LogWarning("InventoryService is unable to find the SaveService.");
    m_itemDb = s->GetService<ItemDatabase>();
    if (m_itemDb == nullptr)
        Framework::LogWarning("InventoryService is unable to find the ItemDatabase.");
}

InventoryService* InventoryService::Find()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<InventoryService>() : nullptr;
}

// Null also when the save service has no InventoryData to give, so each caller checks the result
// before using it.
QuantityMap* InventoryService::get_itemQuantities()
{
    InventoryData* data = m_saveService != nullptr ? m_saveService->GetSavedData<InventoryData>() : nullptr;
    return data != nullptr ? data->get_itemQuantities() : nullptr;
}

// The event never says purchased: what follows purchases (the achievements) reads what is held.
void InventoryService::AddItem(ScriptString* itemId, int32_t quantity, bool)
{
    QuantityMap* quantities = get_itemQuantities();
    // Zero is turned away so that no event announces a change that did not happen.
    if (Ids::Empty(itemId) || quantity == 0 || quantities == nullptr)
        return;
    // Handled before the counting below and left by its own return, so the container's id gets no
    // entry from here. The quantity plays no part: asking for 3 still adds one heart piece.
    if (Consumable::IsHeartContainer(itemId))
    {
        // A heart container is never counted: it gives one heart piece, is marked bought and heals.
        ItemUser* user = ItemUser::get_current();
        const bool hasHero = user != nullptr && user->get_hero() != nullptr;
        // A lambda, so that the value is read afresh at each call and the second log line shows
        // the maximum after the heart piece was added.
        auto maxHealth = [&] { return ScriptRuntime::FormatFloat(Framework::Required(user)->get_maxHealth(), ""); };
        Framework::LogInfo("Tobbin is getting a heart. Current max health: " + maxHealth());
        // Calls this method again with the heart piece's id, which takes the ordinary path below:
        // its count rises by one and its own InventoryEvent goes out.
        AddItem(Framework::Text(Currency::HeartPiece), 1, false);
        Framework::LogInfo("Tobbin got a heart. Current max health: " + maxHealth());
        Consumable::MarkAsPurchased(itemId);
        if (hasHero)
        {
            Framework::LogInfo("Healing Tobbin because he got a heart. Current health: " +
                               ScriptRuntime::FormatFloat(user->get_currentHealth(), ""));
            // The largest int32_t, so that the amount asked for is not the limit on the healing.
            user->Heal(2147483647);
            Framework::LogInfo("Healed Tobbin because he got a heart. Current health: " +
                               ScriptRuntime::FormatFloat(user->get_currentHealth(), ""));
        }
        return;
    }
    int32_t old = 0;
    if (!quantities->TryGetValue(itemId, &old))
        quantities->set_Item(itemId, 0);
    // Added as unsigned because signed overflow is undefined in C++. The sum wraps instead:
    // 2147483647 plus 1 gives -2147483648.
    const int32_t now = static_cast<int32_t>(static_cast<uint32_t>(old) + static_cast<uint32_t>(quantity));
    quantities->set_Item(itemId, now);
    // Raised after the map is written, so a listener that asks GetQuantity sees the new count.
    // Holding 2 and adding 3 stores 5 and sends 2 and 5.
    EventBus::get_instance()->Raise(ScriptNew<InventoryEvent>(itemId, old, now, false));
}

bool InventoryService::RemoveItem(ScriptString* itemId, int32_t quantity)
{
    QuantityMap* quantities = get_itemQuantities();
    int32_t old = 0;
    // Removing a negative quantity would add it: refused, as removing more than is held is.
    if (quantities == nullptr || Ids::Empty(itemId) || !quantities->TryGetValue(itemId, &old) || quantity <= 0 ||
        old < quantity)
        return false;
    // Cannot overflow or go below zero, since the guard ensures that quantity is positive and at
    // most old.
    const int32_t now = old - quantity;
    // The entry stays in the map even at 0: holding 2 and removing 2 leaves the id with count 0.
    // Code that walks the map must therefore test the count, not just the presence of the key.
    quantities->set_Item(itemId, now);
    EventBus::get_instance()->Raise(ScriptNew<InventoryEvent>(itemId, old, now, false));
    return true;
}

// Returns the reason for a refusal as Consumable::Use gives it, for the caller to show or test
// with Ids::Empty. An id that is not a consumable changes no count.
ScriptString* InventoryService::UseItem(ScriptString* itemId)
{
    if (Ids::Empty(itemId))
        return Framework::Text("");
    if (Consumable::IsConsumable(itemId))
    {
        // The escape writes the slot as it leaves the level and is never refused: spent first, the
        // warp is not in the slot it writes, which loading would give back.
        if (Framework::Utf8(itemId) == Consumable::EscapeWarp)
        {
            RemoveItem(itemId, 1);
            return Consumable::Use(itemId);
        }
        // Ordinary consumables are used first and spent after, so a refused use costs nothing.
        ScriptString* reason = Consumable::Use(itemId);
        if (Ids::Empty(reason))
            RemoveItem(itemId, 1);
        return reason;
    }
    if (PermaUpgrade::IsPermaUpgrade(itemId))
        Framework::LogWarning(Ids::GameTimeText() +
                              " Should never use a PermaUpgrade. InventoryService received a request to use " +
                              Framework::Utf8(itemId));
    return Framework::Text("");
}

// Gives 0 alike for an id never held, an id used up and a missing save part; callers cannot tell
// these apart.
int32_t InventoryService::GetQuantity(ScriptString* itemId)
{
    QuantityMap* quantities = get_itemQuantities();
    int32_t count = 0;
    if (Ids::Empty(itemId) || quantities == nullptr || !quantities->TryGetValue(itemId, &count))
        return 0;
    return count;
}

// Copies the entries whose id is in the consumable table into a new map, so changing the result
// leaves the save untouched. It is empty, not null, when the counts or the table are missing, and
// it may hold entries with count 0.
QuantityMap* InventoryService::GetConsumableQuantities()
{
    auto* consumables = ScriptNew<QuantityMap>();
    QuantityMap* quantities = get_itemQuantities();
    ItemTable* table = m_itemDb != nullptr ? m_itemDb->get_consumableDatabase() : nullptr;
    for (int32_t i = 0; quantities != nullptr && table != nullptr && i < quantities->get_Count(); ++i)
        if (table->ContainsKey(quantities->KeyAt(i)))
            consumables->set_Item(quantities->KeyAt(i), quantities->ValueAt(i));
    return consumables;
}

int32_t InventoryService::get_availableConsumableSlots()
{
    QuantityMap* consumables = GetConsumableQuantities();
    // Summed round in 32 bits, as the runtime's arithmetic does, whatever counts a save file holds.
    uint32_t held = 0;
    for (int32_t i = 0; i < consumables->get_Count(); ++i)
        held += static_cast<uint32_t>(consumables->ValueAt(i));
    // Two consumables held leave 1 slot. Holding 5 makes the unsigned difference wrap, and the
    // cast turns it into -2, so a caller should test for greater than zero and not for non-zero.
    return static_cast<int32_t>(3u - held);
}

// The test for at least 1 keeps out upgrades whose entry remains at count 0.
IdTexts* InventoryService::GetUpgrades()
{
    auto* upgrades = ScriptNew<IdTexts>();
    QuantityMap* quantities = get_itemQuantities();
    for (int32_t i = 0; quantities != nullptr && i < quantities->get_Count(); ++i)
        if (PermaUpgrade::IsPermaUpgrade(quantities->KeyAt(i)) && quantities->ValueAt(i) >= 1)
            upgrades->Add(quantities->KeyAt(i));
    return upgrades;
}

// Walks the upgrade table and not the held counts, because an upgrade never owned has no entry
// there. Without a save part each upgrade of the table is listed, as GetQuantity then gives 0.
IdTexts* InventoryService::GetUnpurchasedUpgrades()
{
    auto* missing = ScriptNew<IdTexts>();
    ItemTable* table = m_itemDb != nullptr ? m_itemDb->get_permaUpgradeDatabase() : nullptr;
    for (int32_t i = 0; table != nullptr && i < table->get_Count(); ++i)
        if (GetQuantity(table->KeyAt(i)) <= 0)
            missing->Add(table->KeyAt(i));
    return missing;
}

ScriptString* InventoryService::GetName(ScriptString* itemId)
{
    return m_itemDb != nullptr ? m_itemDb->GetName(itemId) : Framework::Text("The Unknown");
}

// The stored description is a localization key and is looked up here; the fallback sentence is
// returned without a lookup.
ScriptString* InventoryService::GetDescription(ScriptString* itemId)
{
    ItemData* data = m_itemDb != nullptr ? m_itemDb->GetItemData(itemId) : nullptr;
    if (data == nullptr || Ids::Empty(data->description))
        return Framework::Text("Item is missing a description.");
    return Localization::Get(data->description);
}

int32_t InventoryService::GetPrice(ScriptString* itemId)
{
    if (Ids::Empty(itemId) || m_itemDb == nullptr)
        return 0;
    return m_itemDb->GetPrice(itemId);
}

PrefabLoader* InventoryService::GetIcon(ScriptString* itemId)
{
    return Framework::Required(m_iconDatabase)->GetIcon(itemId);
}
}

SCRIPT_MEMBERS(Corvane::Speck::InventoryService)
{
    builder.Interface<AutoInitService>();
    SCRIPT_FIELD(m_iconDatabase).Private().Attribute<RevazErevav::SerializeField>();
    // Found again by InitService at run time, so it is kept out of the serialized data, unlike the
    // icon database above.
    SCRIPT_FIELD(m_saveService).Private().NotSerialized();
    SCRIPT_FIELD(m_itemDb).Private().NotSerialized();
    SCRIPT_METHOD(InitService);
    SCRIPT_METHOD(get_itemQuantities);
    // AddItem and RemoveItem are overloaded, so the cast has to pick the signature; the bare name
    // would be ambiguous as a template argument.
    builder.Method<static_cast<void (Corvane::Speck::InventoryService::*)(ScriptString*)>(
        &Corvane::Speck::InventoryService::AddItem)>("AddItem");
    builder.Method<static_cast<void (Corvane::Speck::InventoryService::*)(ScriptString*, int32_t, bool)>(
        &Corvane::Speck::InventoryService::AddItem)>("AddItem");
    builder.Method<static_cast<bool (Corvane::Speck::InventoryService::*)(ScriptString*)>(
        &Corvane::Speck::InventoryService::RemoveItem)>("RemoveItem");
    builder.Method<static_cast<bool (Corvane::Speck::InventoryService::*)(ScriptString*, int32_t)>(
        &Corvane::Speck::InventoryService::RemoveItem)>("RemoveItem");
    SCRIPT_METHOD(UseItem);
    SCRIPT_METHOD(GetQuantity);
    SCRIPT_METHOD(GetConsumableQuantities);
    SCRIPT_METHOD(get_availableConsumableSlots);
    SCRIPT_METHOD(GetUpgrades);
    SCRIPT_METHOD(GetUnpurchasedUpgrades);
    SCRIPT_METHOD(GetName);
    SCRIPT_METHOD(GetDescription);
    SCRIPT_METHOD(GetPrice);
    SCRIPT_METHOD(GetIcon);
    SCRIPT_METHOD(get_iconDatabase);
}
