// The loot tables, read once per program run from a JSON text asset and kept across levels.
#pragma once

#include <string>

#include "Game/Framework/ScriptVector.h"
#include "Game/World/LootTable.h"

namespace Corvane::Speck
{
class LootTableDatabase : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LootTableDatabase, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "LootTableDatabase")
public:
    LootTableDatabase() = default;
    // One JSON object whose members are the tables, each an array of entries ("id", "quantity",
    // "raffleTickets"; a member missing or of another kind keeps its default, one past 32 bits is
    // logged and keeps it too). Text that is no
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
    // Whether the text was a JSON object of tables; a manager keeps no tables read from other text,
    // whose table ids would otherwise drop as items of those names.
    bool m_readable = false;

private:
    void CheckTables();
    void Resolve(LootTable* table, ScriptVector<ScriptString*>& into);
};
}
