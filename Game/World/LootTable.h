// One table: its id and entries in file order, with what the check at parsing found: the table
// each entry names (none for a leaf), the tickets of the entries that can yield, and whether the
// table can be drawn at all.
#pragma once

#include "Game/Framework/ScriptVector.h"
#include "Game/World/LootTableItem.h"

namespace Corvane::Speck
{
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
}
