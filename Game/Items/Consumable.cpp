/*
 * Decides which consumables exist, which are on sale, whether one can be used now, and what using
 * it does. The id methods are static: ids come from the item database, purchases and the town test
 * from Records(), and effects go to User(). Use asks CurrentlyUsable first for potions, detectors,
 * BitForce and FireOrbs, starts the sponges without asking, and hands the escape warp to Escape.
 * Without records, nothing counts as bought.
 */
#include "Game/Items/Consumable.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Items/Ids.h"
#include "Game/Items/ItemDatabase.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemSupport.h"

namespace Corvane::Speck
{
namespace
{
Tobbin* Hero()
{
    return User() != nullptr ? User()->get_hero() : nullptr;
}
}

Consumable::Consumable(Consumable* other) : quantity(other->quantity)
{
    // The record is shared by pointer, not cloned. The cached name and description are not copied,
    // so the new item looks them up itself.
    m_data = other->m_data;
}

IdTexts* Consumable::AllConsumableIds()
{
    ItemDatabase* database = ItemFactory::Database();
    // AvailableConsumableIds removes entries from this list, so it must be one the caller may
    // change.
    return KeysOf(database != nullptr ? database->get_consumableDatabase() : nullptr);
}

bool Consumable::IsConsumable(ScriptString* id)
{
    return Ids::Contains(AllConsumableIds(), id);
}

bool Consumable::IsHeartContainer(ScriptString* id)
{
    return Is(id, FirstHeartContainer) || Is(id, SecondHeartContainer) || Is(id, ThirdHeartContainer);
}

bool Consumable::IsNonHeartContainterConsumable(ScriptString* id)
{
    return !Ids::Empty(id) && !IsHeartContainer(id) && IsConsumable(id);
}

bool Consumable::HasBeenPurchased(ScriptString* id)
{
    // With the locator disabled nothing counts as bought, so AvailableConsumableIds then offers
    // the first container.
    if (!ServiceLocator::get_isEnabled() || Ids::Empty(id))
        return false;
    return Records() != nullptr && Records()->IsPurchased(id);
}

void Consumable::MarkAsPurchased(ScriptString* id)
{
    if (!ServiceLocator::get_isEnabled() || Ids::Empty(id))
        return;
    if (Records() != nullptr)
        Records()->MarkPurchased(id);
}

IdTexts* Consumable::AvailableConsumableIds()
{
    IdTexts* ids = AllConsumableIds();
    ScriptString* first = Framework::Text(FirstHeartContainer);
    ScriptString* second = Framework::Text(SecondHeartContainer);
    ScriptString* third = Framework::Text(ThirdHeartContainer);
    // The second and third containers are on sale once the one before is bought and until they are
    // bought themselves. With just the first bought, the third goes here, the second stays and the
    // first goes below; with none bought, the first alone is left.
    if (HasBeenPurchased(third) || !HasBeenPurchased(second))
        Ids::Remove(ids, third);
    if (HasBeenPurchased(second))
        Ids::Remove(ids, second);
    if (HasBeenPurchased(first))
        Ids::Remove(ids, first);
    else
        Ids::Remove(ids, second);
    return ids;
}

bool Consumable::CurrentlyUsable(ScriptString* id, ScriptString** errorString)
{
    *errorString = Framework::Text("");
    if (id == nullptr)
        return false;
    // Without records the hero counts as outside town.
    const bool inTown = Records() != nullptr && Records()->IsInTown();
    if (Is(id, HealthPotion) || Is(id, AutoPotion) || Is(id, HyperPotion))
    {
        if (inTown)
        {
            *errorString = Ids::Localized("ItemShopUnusableInTown");
            return false;
        }
        if (User() != nullptr && User()->HasFullHealth())
        {
            *errorString = Ids::Localized("ItemShopFullHealth");
            return false;
        }
        return true;
    }
    if (Is(id, VillagerDetector) || Is(id, TreasureDetector) || Is(id, BitForce) || Is(id, FireOrbs))
    {
        *errorString = Ids::Localized("ItemShopUnusableInTown");
        return !inTown;
    }
    // Other ids, the sponges and the escape warp among them, end here with an empty text; Use does
    // not ask this method about those.
    return false;
}

ScriptString* Consumable::Use(ScriptString* id)
{
    ScriptString* reason = Framework::Text("");
    if (Is(id, HealthPotion) || Is(id, HyperPotion) || Is(id, AutoPotion))
    {
        if (!CurrentlyUsable(id, &reason))
            return reason;
        // A hero implies a user, so User() needs no test of its own. The amount is the largest
        // int32, so it does not depend on how much health is missing.
        if (Hero() != nullptr)
            User()->Heal(2147483647);
        return Framework::Text("");
    }
    if (Is(id, EscapeWarp))
    {
        Escape();
        return reason;
    }
    if (Is(id, Sponge) || Is(id, SuperSponge))
    {
        if (User() != nullptr)
            User()->StartEffect(id);
        return reason;
    }
    if (Is(id, VillagerDetector) || Is(id, TreasureDetector) || Is(id, BitForce) || Is(id, FireOrbs))
    {
        if (!CurrentlyUsable(id, &reason))
            return reason;
        if (User() != nullptr)
            User()->StartEffect(id);
        // The check leaves its town text behind even when it passes; a used item reports no reason.
        return Framework::Text("");
    }
    Framework::LogWarning(Ids::GameTimeText() + " Consumable has not implemented using " + Framework::Utf8(id) +
                          " yet.");
    return reason;
}

void Consumable::Escape()
{
    // The hero is checked first, before an event is raised or progress is kept.
    Tobbin* hero = Framework::Required(Hero());
    EventBus* bus = EventBus::get_instance();
    InventoryService* inventory = Records() != nullptr ? Records()->FindInventory() : nullptr;
    bus->Raise(ScriptNew<CheckpointReachedEvent>(hero, inventory, Framework::Text(EscapeWarp)));
    if (Records() != nullptr)
        Records()->KeepProgress();
    bus->Raise(ScriptNew<GuiEvent>(Framework::Text(GuiEvent::Names::InventoryMenu), GuiEvent::Command::CLOSE, true));
    RequiredUser()->BitStreamAway();
}
}

SCRIPT_MEMBERS(Corvane::Speck::Consumable)
{
    SCRIPT_FIELD(quantity).Private();
    SCRIPT_METHOD(get_quantity);
    SCRIPT_METHOD(set_quantity);
    SCRIPT_METHOD(AllConsumableIds);
    SCRIPT_METHOD(IsConsumable);
    SCRIPT_METHOD(IsNonHeartContainterConsumable);
    SCRIPT_METHOD(HasBeenPurchased);
    SCRIPT_METHOD(MarkAsPurchased);
    SCRIPT_METHOD(AvailableConsumableIds);
    SCRIPT_METHOD(Use);
    SCRIPT_METHOD(Escape);
}
