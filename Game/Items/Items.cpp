/*
 * Loads the item tables from JSON, looks records up by id and carries out what items do when used.
 * LoadDictionaries fills three tables through ParseItemTable; GetItemData then finds a record and
 * writes its kind and id, and ItemFactory hangs it on a new item object. The static checks and
 * uses work from the id alone and reach the hero and the saved progress through ItemUser and
 * ItemRecords, either of which may be null. Records are shared by pointer, so a write to one shows
 * in every item that holds it.
 */
#include "Game/Items/Items.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Items/Ids.h"
#include "Game/Items/ItemRecords.h"
#include "Game/Items/ItemUser.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
namespace
{
// The world's user of the items and the progress's records: null before the start-up tells how they
// are found.
ItemUser* User()
{
    return ItemUser::get_current();
}

ItemRecords* Records()
{
    return ItemRecords::get_current();
}

// Exact, case-sensitive match on the UTF-8 text: "heartPiece" is an id of Currency, "HeartPiece"
// one of Instause. A null id matches nothing.
bool Is(ScriptString* id, const char* text)
{
    return id != nullptr && Framework::Utf8(id) == text;
}

// Builds a new list on each call, so AvailableConsumableIds can remove ids from it without
// touching the table. A null table gives an empty list, not null.
IdTexts* KeysOf(ItemTable* table)
{
    auto* keys = ScriptNew<IdTexts>();
    for (int32_t i = 0; table != nullptr && i < table->get_Count(); ++i)
        keys->Add(table->KeyAt(i));
    return keys;
}

Tobbin* Hero()
{
    return User() != nullptr ? User()->get_hero() : nullptr;
}

ItemUser* RequiredUser()
{
    return Framework::Required(User());
}

ItemData* Lookup(ItemTable* table, ScriptString* id)
{
    ItemData* data = nullptr;
    return table != nullptr && table->TryGetValue(id, &data) ? data : nullptr;
}

// Both parameters are references to the database's own members. A table already there is left
// alone; otherwise the asset is dropped after one parse, whether or not it succeeded, so a
// repeated call does not parse the same text again.
void LoadTable(ItemTable*& table, RevazErevav::ObjectRef<RevazErevav::TextAsset>& asset)
{
    if (table != nullptr || !asset)
        return;
    const std::string name = Framework::Utf8(asset->get_name());
    table = ItemDatabase::ParseItemTable(Framework::Utf8(asset->get_text()), name);
    asset = nullptr;
}

}

// The key is built from the id, not taken from the record's name: "healthPotion" asks for
// "healthPotionName". A non-empty text is kept for the life of this object; an empty one is looked
// up again on the next call.
ScriptString* Item::get_name()
{
    if (Ids::Empty(m_name))
        m_name = Localization::Get(Framework::Text(Framework::Utf8(get_id()) + "Name"));
    return m_name;
}

ScriptString* Item::get_description()
{
    if (Ids::Empty(m_description))
        m_description = Localization::Get(Framework::Text(Framework::Utf8(get_id()) + "Description"));
    return m_description;
}

int32_t Item::get_salePrice() const
{
    const int32_t cost = get_coinCost();
    // Integer division drops the half, so an odd positive price gets one back: 7 gives 3 + 1 = 4,
    // while 8 gives 4 + 0 = 4.
    return cost / 2 + (cost % 2 > 0 ? 1 : 0);
}

// Goes through Required because the icon can come only from the records, whereas get_inventory
// answers null without them.
PrefabLoader* Item::get_icon() const
{
    return Framework::Required(Records())->GetIcon(get_inventory(), get_id());
}

InventoryService* Item::get_inventory()
{
    return Records() != nullptr ? Records()->get_inventory() : nullptr;
}

// Copies the count but shares the record. The cached name and description are not taken over, so
// the copy looks them up itself. The source must not be null.
Consumable::Consumable(Consumable* other) : quantity(other->quantity)
{
    m_data = other->m_data;
}

IdTexts* Consumable::AllConsumableIds()
{
    ItemDatabase* database = ItemFactory::Database();
    return KeysOf(database != nullptr ? database->get_consumableDatabase() : nullptr);
}

// Goes by the loaded table, not by the id constants, so without a database or its consumable table
// no id counts as a consumable.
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

// A disabled locator or absent records read as not bought, so a false here does not prove that the
// slot holds no purchase mark.
bool Consumable::HasBeenPurchased(ScriptString* id)
{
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
    // The containers are sold in order, and the three tests together leave at most one. With none
    // bought, third and second go and first stays; with first bought, only second stays; with
    // first and second bought, only third stays; with all bought, none does.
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

// Writes errorString before any test, so the pointer must be valid even for a null id. Ids outside
// the two groups below give false with an empty text.
bool Consumable::CurrentlyUsable(ScriptString* id, ScriptString** errorString)
{
    *errorString = Framework::Text("");
    if (id == nullptr)
        return false;
    const bool inTown = Records() != nullptr && Records()->IsInTown();
    if (Is(id, HealthPotion) || Is(id, AutoPotion) || Is(id, HyperPotion))
    {
        // Town is tested before health, so a hero at full health in town gets the town text.
        // Without records the level counts as no town, and without a user the health test is
        // skipped.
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
    return false;
}

// Applies the effect only and lowers no quantity. Potions, detectors and powers ask
// CurrentlyUsable first; the escape warp and the sponges start without that check.
ScriptString* Consumable::Use(ScriptString* id)
{
    ScriptString* reason = Framework::Text("");
    if (Is(id, HealthPotion) || Is(id, HyperPotion) || Is(id, AutoPotion))
    {
        if (!CurrentlyUsable(id, &reason))
            return reason;
        // Hero() is null without a user as well, so this one test covers both before Heal, which
        // needs the hero. All three potions ask for the same amount, the largest int32_t.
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

// The hero is required first, so that no event is raised and nothing is saved without him. The
// inventory in the checkpoint event may be null. BitStreamAway stays last because it starts the
// departure to the world map, and the level's progress has to be kept before that.
void Consumable::Escape()
{
    Tobbin* hero = Framework::Required(Hero());
    EventBus* bus = EventBus::get_instance();
    InventoryService* inventory = Records() != nullptr ? Records()->FindInventory() : nullptr;
    bus->Raise(ScriptNew<CheckpointReachedEvent>(hero, inventory, Framework::Text(EscapeWarp)));
    if (Records() != nullptr)
        Records()->KeepProgress();
    bus->Raise(ScriptNew<GuiEvent>(Framework::Text(GuiEvent::Names::InventoryMenu), GuiEvent::Command::CLOSE, true));
    RequiredUser()->BitStreamAway();
}

bool Currency::IsCurrency(ScriptString* id)
{
    return Is(id, Coin) || Is(id, HeartPiece);
}

// Asks the loaded table directly, so the answer depends on the JSON and not on the constants in
// PermaUpgrade. The null tests come first because the lookup needs both a table and an id.
bool PermaUpgrade::IsPermaUpgrade(ScriptString* id)
{
    ItemDatabase* database = ItemFactory::Database();
    if (database == nullptr || database->get_permaUpgradeDatabase() == nullptr || id == nullptr)
        return false;
    return database->get_permaUpgradeDatabase()->ContainsKey(id);
}

IdTexts* PermaUpgrade::GetAllUpgradeIds()
{
    ItemDatabase* database = ItemFactory::Database();
    return KeysOf(database != nullptr ? database->get_permaUpgradeDatabase() : nullptr);
}

bool Instause::IsInstause(ScriptString* id)
{
    return Is(id, SmallFood) || Is(id, LargeFood) || Is(id, HeartPiece);
}

// The user is required only inside a matching branch; any other id does nothing, even without a
// user.
void Instause::Use(ScriptString* id)
{
    if (Is(id, SmallFood))
        RequiredUser()->Heal(1);
    else if (Is(id, LargeFood))
        RequiredUser()->Heal(3);
    else if (Is(id, HeartPiece))
        RequiredUser()->AddMaxHealth();
}

// The tables load independently: one that cannot be read stays null and does not keep the others
// from loading.
void ItemDatabase::LoadDictionaries()
{
    LoadTable(m_consumableDatabase, m_consumableJson);
    LoadTable(m_currencyDatabase, m_currencyJson);
    LoadTable(m_permaUpgradeDatabase, m_permaUpgradesJson);
}

// Collects the first failure in reason and checks it at the end, so a single bad record rejects
// the whole table instead of leaving a partly filled one.
ItemTable* ItemDatabase::ParseItemTable(std::string_view text, const std::string& source)
{
    using Json = nlohmann::ordered_json;
    std::string reason;
    Json document;
    try
    {
        document = Json::parse(text.begin(), text.end());
    }
    catch (const Json::exception& error)
    {
        reason = error.what();
    }
    auto* table = ScriptNew<ItemTable>();
    if (reason.empty() && !document.is_object())
        reason = "the document is not an object";
    // Testing reason first keeps a failed or non-object document from being walked; key() is valid
    // only on an object's iterator.
    for (auto it = document.begin(); reason.empty() && it != document.end(); ++it)
    {
        const Json& record = it.value();
        auto* data = ScriptNew<ItemData>();
        if (!record.is_object())
        {
            reason = it.key() + " is not an object";
            break;
        }
        // A missing or null member leaves the field null; any other non-string value is an error.
        // The rest of the record is still read, and the loop condition then ends the walk.
        for (const char* member : {"name", "description"})
            if (auto found = record.find(member); found != record.end())
            {
                if (found->is_string())
                    (std::string(member) == "name" ? data->name : data->description) =
                        Framework::Text(found->get_ref<const std::string&>());
                else if (!found->is_null())
                    reason = it.key() + "." + member + " is not a string";
            }
        if (auto cost = record.find("coinCost"); cost != record.end())
        {
            // is_number_integer also holds for unsigned values, and converting a huge one to
            // int64_t can wrap into range: 18446744073709551615 becomes -1. The unsigned test
            // catches that. A price such as 3.0 or null is refused, while a missing one stays 0.
            if (cost->is_number_integer() && cost->get<int64_t>() >= INT32_MIN && cost->get<int64_t>() <= INT32_MAX &&
                !(cost->is_number_unsigned() && cost->get<uint64_t>() > INT32_MAX))
                data->coinCost = static_cast<int32_t>(cost->get<int64_t>());
            else
                reason = it.key() + ".coinCost is not a 32-bit integer";
        }
        table->set_Item(Framework::Text(it.key()), data);
    }
    if (!reason.empty())
    {
        Framework::LogError("Item data " + source + " could not be read: " + reason);
        return nullptr;
    }
    return table;
}

// The JSON reader does not set a kind, so it is written here from the table in which the id was
// found. The order decides for an id present in several tables: consumable, then currency, then
// permanent upgrade. The record's id is left as it was.
ItemData* ItemDatabase::GetPreIdItemData(ScriptString* id)
{
    if (Ids::Empty(id))
        return nullptr;
    const std::pair<ItemTable*, ItemType> tables[] = {{m_consumableDatabase, ItemType::Consumable},
                                                      {m_currencyDatabase, ItemType::Currency},
                                                      {m_permaUpgradeDatabase, ItemType::PermaUpgrade}};
    for (const auto& [table, type] : tables)
        if (ItemData* data = Lookup(table, id))
        {
            data->type = type;
            return data;
        }
    return nullptr;
}

// Parsing leaves the record's id null, and this is where it is filled in. Item::get_id reads it
// from the record, so items have to get their data through this method.
ItemData* ItemDatabase::GetItemData(ScriptString* id)
{
    ItemData* data = GetPreIdItemData(id);
    if (data != nullptr)
        data->id = id;
    return data;
}

// An unknown id gives -1, which keeps it apart from a record without a coinCost, whose price is 0.
int32_t ItemDatabase::GetPrice(ScriptString* id)
{
    ItemData* data = GetItemData(id);
    return data != nullptr ? data->coinCost : -1;
}

// Uses the name key stored in the record, whereas Item::get_name builds its key from the id.
ScriptString* ItemDatabase::GetName(ScriptString* id)
{
    ItemData* data = GetItemData(id);
    return Localization::Get(data != nullptr ? data->name : id);
}

ItemDatabase* ItemFactory::Database()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<ItemDatabase>() : nullptr;
}

// Does not check the record's kind and returns an object even for an unknown id. Its m_data is
// then null, which the getters that go through Required do not accept.
Consumable* ItemFactory::CreateConsumable(ScriptString* id)
{
    auto* consumable = ScriptNew<Consumable>();
    ItemDatabase* database = Database();
    consumable->m_data = database != nullptr ? database->GetItemData(id) : nullptr;
    return consumable;
}

Currency* ItemFactory::CreateCurrency(ScriptString* id)
{
    auto* currency = ScriptNew<Currency>();
    ItemDatabase* database = Database();
    currency->m_data = database != nullptr ? database->GetItemData(id) : nullptr;
    return currency;
}

// Reads the record only to choose the creator, which looks the id up again for itself.
Item* ItemFactory::Create(ScriptString* id)
{
    ItemDatabase* database = Database();
    ItemData* data = database != nullptr ? database->GetItemData(id) : nullptr;
    if (data != nullptr && data->type == ItemType::Consumable)
        return CreateConsumable(id);
    if (data != nullptr && data->type == ItemType::Currency)
        return CreateCurrency(id);
    Framework::LogWarning(Framework::EngineTimePrefix() + "Did not recognize item id " + Framework::Utf8(id));
    return nullptr;
}
}

SCRIPT_ENUM_MEMBERS(Corvane::Speck::ItemType)
{
    SCRIPT_ENUM_MEMBER(Consumable);
    SCRIPT_ENUM_MEMBER(Currency);
    SCRIPT_ENUM_MEMBER(PermaUpgrade);
}

SCRIPT_MEMBERS(Corvane::Speck::ItemData)
{
    builder.Serializable();
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(description);
    SCRIPT_FIELD(coinCost);
    SCRIPT_FIELD(type);
}

SCRIPT_MEMBERS(Corvane::Speck::Item)
{
    SCRIPT_FIELD(m_data).Protected();
    SCRIPT_FIELD(m_name).Private();
    SCRIPT_FIELD(m_description).Private();
    SCRIPT_METHOD(get_data);
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(get_coinCost);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(get_description);
    SCRIPT_METHOD(get_salePrice);
    SCRIPT_METHOD(get_icon);
    SCRIPT_METHOD(get_inventory);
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

SCRIPT_MEMBERS(Corvane::Speck::Currency)
{
    SCRIPT_FIELD(tempQuantity);
    SCRIPT_FIELD(lockedInQuantity);
    SCRIPT_METHOD(IsCurrency);
    SCRIPT_METHOD(get_totalQuantity);
}

SCRIPT_MEMBERS(Corvane::Speck::PermaUpgrade)
{
    SCRIPT_METHOD(IsPermaUpgrade);
    SCRIPT_METHOD(GetAllUpgradeIds);
}

SCRIPT_MEMBERS(Corvane::Speck::Instause)
{
    SCRIPT_METHOD(IsInstause);
    SCRIPT_METHOD(Use);
}

// The text assets are serialized so that the scene can supply them; the tables are not, since
// LoadDictionaries builds them from those assets.
SCRIPT_MEMBERS(Corvane::Speck::ItemDatabase)
{
    builder.Interface<AutoInitService>();
    SCRIPT_FIELD(m_consumableJson).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_currencyJson).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_permaUpgradesJson).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_consumableDatabase).Private().NotSerialized();
    SCRIPT_FIELD(m_currencyDatabase).Private().NotSerialized();
    SCRIPT_FIELD(m_permaUpgradeDatabase).Private().NotSerialized();
    SCRIPT_METHOD(InitService);
    SCRIPT_METHOD(LoadDictionaries);
    SCRIPT_METHOD(GetPreIdItemData);
    SCRIPT_METHOD(GetItemData);
    SCRIPT_METHOD(GetPrice);
    SCRIPT_METHOD(GetName);
}

SCRIPT_MEMBERS(Corvane::Speck::ItemDatabaseRegistration)
{
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(Corvane::Speck::ItemFactory)
{
    SCRIPT_METHOD(CreateConsumable);
    SCRIPT_METHOD(CreateCurrency);
    SCRIPT_METHOD(Create);
}
