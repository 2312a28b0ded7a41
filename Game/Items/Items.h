// Items: the records of the item database (name and description keys, price, kind), the item
// objects built from them (consumables, currencies, permanent upgrades, items used on pick-up),
// the factory that builds them, the item database service over the start-up scene's three JSON
// text assets, and the icon table. Counts live in the inventory (InventoryService).
#pragma once

#include <string>
#include <string_view>

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Framework/ServiceLocator.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class InventoryService;
class PrefabLoader;

enum class ItemType : int32_t
{
    Consumable = 0,
    Currency = 1,
    PermaUpgrade = 2,
};
}
SCRIPT_ENUM(Corvane::Speck::ItemType, kGameAssemblyName, "Corvane.Speck", "ItemType");

namespace Corvane::Speck
{
using IdTexts = System::Collections::Generic::List<ScriptString*>;

class ItemData : public ScriptObject
{
    SCRIPT_CLASS(ItemData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ItemData")
public:
    ScriptString* id = nullptr;
    ScriptString* name = nullptr;
    ScriptString* description = nullptr;
    int32_t coinCost = 0;
    ItemType type = ItemType::Consumable;
};

using ItemTable = System::Collections::Generic::Dictionary<ScriptString*, ItemData*>;

class Item : public ScriptObject
{
    SCRIPT_CLASS(Item, ScriptObject, kGameAssemblyName, "Corvane.Speck", "Item")
public:
    ItemData* get_data() const { return m_data; }
    ScriptString* get_id() const { return Framework::Required(m_data)->id; }
    int32_t get_coinCost() const { return Framework::Required(m_data)->coinCost; }
    // The localized id + "Name" (id + "Description"), kept once read.
    ScriptString* get_name();
    ScriptString* get_description();
    // Half the price, rounded up.
    int32_t get_salePrice() const;
    PrefabLoader* get_icon() const;
    // The inventory service of the locator; without a locator, the scene's first one.
    static InventoryService* get_inventory();

    ItemData* m_data = nullptr;
    ScriptString* m_name = nullptr;
    ScriptString* m_description = nullptr;
};

class Consumable : public Item
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Consumable, Item, kGameAssemblyName, "Corvane.Speck", "Consumable")
public:
    static constexpr const char* HealthPotion = "healthPotion";
    static constexpr const char* HyperPotion = "HyperPotion";
    static constexpr const char* AutoPotion = "AutoPotion";
    static constexpr const char* Sponge = "Sponge";
    static constexpr const char* SuperSponge = "SuperSponge";
    static constexpr const char* EscapeWarp = "EscapeWarp";
    static constexpr const char* VillagerDetector = "VillagerDetector";
    static constexpr const char* TreasureDetector = "TreasureDetector";
    static constexpr const char* BitForce = "BitForce";
    static constexpr const char* FireOrbs = "FireOrbs";
    static constexpr const char* FirstHeartContainer = "FirstHeartContainer";
    static constexpr const char* SecondHeartContainer = "SecondHeartContainer";
    static constexpr const char* ThirdHeartContainer = "ThirdHeartContainer";

    Consumable() = default;
    explicit Consumable(Consumable* other);

    int32_t get_quantity() const { return quantity; }
    void set_quantity(int32_t value) { quantity = value; }

    static IdTexts* AllConsumableIds();
    static bool IsConsumable(ScriptString* id);
    static bool IsNonHeartContainterConsumable(ScriptString* id);
    static bool IsHeartContainer(ScriptString* id);
    static bool HasBeenPurchased(ScriptString* id);
    static void MarkAsPurchased(ScriptString* id);
    // Every consumable with the heart containers that are not for sale left out: at most the
    // next one not bought stays.
    static IdTexts* AvailableConsumableIds();
    // Whether the item can be used here and now; `errorString` is the localized reason.
    static bool CurrentlyUsable(ScriptString* id, ScriptString** errorString);
    // Uses the item: empty when it was used, else the reason it could not be.
    static ScriptString* Use(ScriptString* id);
    // The escape warp: the level's progress kept and saved, the item menu closed, the hero carried
    // off as a bit stream and, 3 s of engine time later, the world map behind the GUI's room
    // transition. It needs the hero.
    static void Escape();

    int32_t quantity = 0;
};

class Currency : public Item
{
    SCRIPT_CLASS(Currency, Item, kGameAssemblyName, "Corvane.Speck", "Currency")
public:
    static constexpr const char* Coin = "coin";
    static constexpr const char* Vader = "coin";
    static constexpr const char* HeartPiece = "heartPiece";

    static bool IsCurrency(ScriptString* id);
    int32_t get_totalQuantity() const { return tempQuantity + lockedInQuantity; }

    int32_t tempQuantity = 0;
    int32_t lockedInQuantity = 0;
};

class PermaUpgrade : public Item
{
    SCRIPT_CLASS(PermaUpgrade, Item, kGameAssemblyName, "Corvane.Speck", "PermaUpgrade")
public:
    static constexpr const char* Midas = "Midas";
    static constexpr const char* Cerberus = "Cerberus";
    static constexpr const char* WindSaber = "WindSaber";
    static constexpr const char* SpeedGloves = "SpeedGloves";
    static constexpr const char* Bat = "Bat";
    static constexpr const char* MagnetBracelet = "MagnetBracelet";
    static constexpr const char* PowerRing = "PowerRing";
    static constexpr const char* HeavyGloves = "HeavyGloves";

    static bool IsPermaUpgrade(ScriptString* id);
    static IdTexts* GetAllUpgradeIds();
};

// Items used the moment they are collected.
class Instause : public Item
{
    SCRIPT_CLASS(Instause, Item, kGameAssemblyName, "Corvane.Speck", "Instause")
public:
    static constexpr const char* SmallFood = "SmallFood";
    static constexpr const char* LargeFood = "LargeFood";
    static constexpr const char* HeartPiece = "HeartPiece";

    static bool IsInstause(ScriptString* id);
    // The pick-up's effect on the hero, who must be there.
    static void Use(ScriptString* id);
};

class ItemDatabase : public RevazErevav::ScriptBehaviour, public virtual AutoInitService
{
    SCRIPT_CLASS(ItemDatabase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ItemDatabase")
public:
    void InitService(ServiceLocator*) override { LoadDictionaries(); }
    // Reads each table still absent from its text asset, then lets the asset go.
    void LoadDictionaries();
    // The item table of one text asset: a JSON object from item id to its record. Null, with
    // the logged error "Item data <asset> could not be read: <reason>", when it is no such object.
    static ItemTable* ParseItemTable(std::string_view text, const std::string& source);

    ItemData* GetPreIdItemData(ScriptString* id);
    ItemData* GetItemData(ScriptString* id);
    int32_t GetPrice(ScriptString* id);
    ScriptString* GetName(ScriptString* id);

    ItemTable* get_consumableDatabase() const { return m_consumableDatabase; }
    void set_consumableDatabase(ItemTable* value) { m_consumableDatabase = value; }
    ItemTable* get_currencyDatabase() const { return m_currencyDatabase; }
    void set_currencyDatabase(ItemTable* value) { m_currencyDatabase = value; }
    ItemTable* get_permaUpgradeDatabase() const { return m_permaUpgradeDatabase; }
    void set_permaUpgradeDatabase(ItemTable* value) { m_permaUpgradeDatabase = value; }

    RevazErevav::ObjectRef<RevazErevav::TextAsset> m_consumableJson;
    RevazErevav::ObjectRef<RevazErevav::TextAsset> m_currencyJson;
    RevazErevav::ObjectRef<RevazErevav::TextAsset> m_permaUpgradesJson;
    ItemTable* m_consumableDatabase = nullptr;
    ItemTable* m_currencyDatabase = nullptr;
    ItemTable* m_permaUpgradeDatabase = nullptr;
};

// Registers the item database first of all (group -1).
class ItemDatabaseRegistration : public GenericMBServiceRegistrationOf<ItemDatabase>
{
    SCRIPT_CLASS(ItemDatabaseRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "ItemDatabaseRegistration")
public:
    void Awake() { SetRegistrationGroup(-1); }
};

class ItemFactory : public ScriptObject
{
    SCRIPT_CLASS(ItemFactory, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ItemFactory")
public:
    static Consumable* CreateConsumable(ScriptString* id);
    static Currency* CreateCurrency(ScriptString* id);
    // A consumable or a currency; anything else warns and gives null.
    static Item* Create(ScriptString* id);
    // The locator's item database when the locator is enabled.
    static ItemDatabase* Database();
};
}
