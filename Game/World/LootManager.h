// Loot: the level's loot manager and its tables. A table is a named list of weighted entries read
// from a JSON text asset; an entry names an item, "noLoot" or another table, drawn by its raffle
// tickets and resolved `quantity` times. The manager draws a drop: its coins added up go to the coin
// factory on its object, every other item drops as a pooled collectable; a room change takes the
// dropped items back. The tables are read once per program run and kept across levels.
#pragma once

#include <string>

#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/LootDrops.h"
#include "Game/Framework/FrameworkSupport.h"
#include "Game/Level/GameplayManager.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class CollectableLoot;
class InventoryService;
class VaderFactory;

class LootTableItem : public ScriptObject
{
    SCRIPT_CLASS(LootTableItem, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LootTableItem")
public:
    ScriptString* id = nullptr;
    int32_t quantity = 1;
    int32_t raffleTickets = 0;
};

// One table: its id and entries in file order, with what the check at parsing found: the table
// each entry names (none for a leaf), the tickets of the entries that can yield, and whether the
// table can be drawn at all.
class LootTable : public ScriptObject
{
    SCRIPT_CLASS(LootTable, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LootTable")
public:
    ScriptString* id = nullptr;
    ScriptVector<LootTableItem*> entries;
    ScriptVector<LootTable*> entryTables;
    int32_t drawTickets = 0;
    bool drawable = false;
};

class LootTableDatabase : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LootTableDatabase, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "LootTableDatabase")
public:
    LootTableDatabase() = default;
    // One JSON object whose members are the tables, each an array of entries ("id", "quantity",
    // "raffleTickets"; a member missing or of another kind keeps its default). Text that is no
    // such object is logged as an error and gives no tables. Every table is checked here: one
    // whose draw could never end (no entry with tickets that yields, a table containing itself)
    // or could yield more than kMaxLootPerDraw ids is logged by name and draws as "noLoot".
    explicit LootTableDatabase(ScriptString* lootJson);

    // The ids one draw of the table resolves to; an id that names no table is a leaf and comes back
    // alone, and no id at all gives none.
    ScriptArrayOf<ScriptString*>* GetLootList(ScriptString* lootTableId);

    LootTable* Find(const std::string& id) const;

    static constexpr int64_t kMaxLootPerDraw = 10000;

    ScriptVector<LootTable*> m_lootTables;

private:
    void CheckTables();
    void Resolve(LootTable* table, ScriptVector<ScriptString*>& into);
};

// What lives in a room asks for drops through its ILootDrops.
class LootManager : public RevazErevav::ScriptBehaviour, public virtual ILevelLootManager, public ILootDrops
{
    SCRIPT_CLASS(LootManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LootManager")
public:
    static constexpr const char* _noLootId = "noLoot";

    void Awake();
    void OnDestroy();
    // Registers the manager (a second one is reported and stays unregistered), listens for room
    // changes and reads the tables when no level has read them yet in this run.
    void Init() override;

    static LootManager* get_instance() { return Framework::IsAlive(m_instance) ? m_instance : nullptr; }

    // One draw of the table at the spot: its coins (twice each while the inventory holds "Midas")
    // added up for the coin factory, also an amount of 0; other items but currencies dropped one
    // by one (reported and not dropped when the manager has no item prefab); "noLoot" drops nothing.
    void GenerateLoot(ScriptString* lootTableId, RevazErevav::Vector2 worldPosition) override;
    void GenerateLoot(CharacterSheet* characterSheet, RevazErevav::Vector2 corpseWorldLocation)
    {
        GenerateLoot(characterSheet, corpseWorldLocation, false);
    }
    // The flag changes nothing.
    void GenerateLoot(CharacterSheet* characterSheet, RevazErevav::Vector2 corpseWorldLocation,
                      bool generateOnlyCurrency) override;

    bool get_doubleCoinStatus();
    VaderFactory* get_vaderFactory() const { return vaderFactory; }
    void set_vaderFactory(VaderFactory* value) { vaderFactory = value; }
    System::Collections::Generic::List<CollectableLoot*>* get_activeCollectableLoots() const
    {
        return activeCollectableLoots;
    }
    void HandleRoomChange(RoomChangeEvent* e);

    RevazErevav::TextAsset* m_lootJson = nullptr;
    CollectableLoot* m_collectableLootPrefab = nullptr;
    int32_t m_debugPrevQuantity = 0;
    RevazErevav::Vector2 m_debugPrevWorldPosition;
    System::Collections::Generic::List<ScriptString*>* m_lootIdsGenerated = nullptr;
    static inline LootManager* m_instance = nullptr;
    static inline LootTableDatabase* m_lootTables = nullptr;
    InventoryService* m_inventory = nullptr;
    VaderFactory* vaderFactory = nullptr;
    System::Collections::Generic::List<CollectableLoot*>* activeCollectableLoots = nullptr;
    bool m_listening = false;

private:
    void GeneratePixels(int32_t quantity, RevazErevav::Vector2 worldPosition);
    void ProcessLoot(ScriptString* lootId, RevazErevav::Vector2 worldPosition);
};

// ILootDrops' finder: what lives in a room asks the registered manager for its drops.
ILootDrops* FindLootManager();
}
