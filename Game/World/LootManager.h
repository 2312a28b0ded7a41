// Loot: the level's loot manager and its tables. A table is a named list of weighted entries read
// from a JSON text asset; an entry names an item, "noLoot" or another table, drawn by its raffle
// tickets and resolved `quantity` times. What the level's start asks of the manager so far: its
// registration and the tables, read once per program run and kept across levels.
#pragma once

#include <string>

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class LootTableItem : public ScriptObject
{
    SCRIPT_CLASS(LootTableItem, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LootTableItem")
public:
    ScriptString* id = nullptr;
    int32_t quantity = 1;
    int32_t raffleTickets = 0;
};

// One table: its id and entries in file order.
class LootTable : public ScriptObject
{
    SCRIPT_CLASS(LootTable, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LootTable")
public:
    ScriptString* id = nullptr;
    ScriptVector<LootTableItem*> entries;
};

class LootTableDatabase : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LootTableDatabase, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "LootTableDatabase")
public:
    LootTableDatabase() = default;
    // One JSON object whose members are the tables, each an array of entries ("id", "quantity",
    // "raffleTickets"; a member missing or of another kind keeps its default). Text that is no
    // such object is logged as an error and gives no tables.
    explicit LootTableDatabase(ScriptString* lootJson);

    // The ids one draw of the table resolves to; an id that names no table is a leaf and comes back
    // alone. A table that can never yield an id (no tickets, or entries that resolve to nothing) or
    // that nests past kMaxDepth is logged and yields nothing.
    ScriptArrayOf<ScriptString*>* GetLootList(ScriptString* lootTableId);

    LootTable* Find(const std::string& id) const;

    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxDraws = 100;

    ScriptVector<LootTable*> m_lootTables;

private:
    bool Resolve(const std::string& id, int depth, ScriptVector<ScriptString*>& into);
};

class LootManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LootManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LootManager")
public:
    static constexpr const char* _noLootId = "noLoot";

    void Awake();
    void OnDestroy();
    // Registers the manager (a second one is reported and stays unregistered) and reads the tables
    // when no level has read them yet in this run.
    void Init();

    static LootManager* get_instance() { return Framework::IsAlive(m_instance) ? m_instance : nullptr; }

    RevazErevav::TextAsset* m_lootJson = nullptr;
    System::Collections::Generic::List<ScriptString*>* m_lootIdsGenerated = nullptr;
    static inline LootManager* m_instance = nullptr;
    static inline LootTableDatabase* m_lootTables = nullptr;
};
}
