/*
 * Turns a JSON text into loot tables and draws item ids from them. The constructor builds the
 * tables, then CheckTables links each entry to the table it names, adds up the tickets and marks
 * the tables that cannot be drawn. GetLootList relies on those marks and hands a drawable table to
 * Resolve, which picks one entry by its tickets and calls itself for nested tables. Links and
 * marks are worked out once, so a later change to an entry would leave them out of date.
 */
#include "Game/World/LootTableDatabase.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Items/Ids.h"
#include "Game/World/LootManager.h"
#include "Game/World/LootTableItem.h"
#include "ScriptEngine/Random.h"

namespace Corvane::Speck
{
namespace
{
// A whole number past 32 bits would wrap into another count (4294967297 tickets into 1): it is
// reported and the member keeps its default instead.
void ReadLootNumber(const std::string& table, const nlohmann::json& entry, const char* name, int32_t& into)
{
    const auto member = entry.find(name);
    if (member == entry.end() || !member->is_number_integer())
        return;
    // The parser stores whole numbers from 0 up as unsigned, and one above the signed 64-bit range
    // would turn negative if read as int64_t, so each kind is compared in its own type.
    const bool fits = member->is_number_unsigned()
                          ? member->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : member->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                member->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (fits)
    {
        into = member->get<int32_t>();
        return;
    }
    Framework::LogError("The loot table " + table + " has an entry whose " + name + " " + member->dump() +
                        " is out of range; it keeps " + std::to_string(into) + ".");
}

// An entry that is no object still takes its place in the table, with the default quantity of 1
// and 0 tickets, so it is never drawn.
LootTableItem* ReadLootEntry(const std::string& table, const nlohmann::json& entry)
{
    auto* item = ScriptNew<LootTableItem>();
    if (!entry.is_object())
        return item;
    const auto id = entry.find("id");
    if (id != entry.end() && id->is_string())
        item->id = Framework::Text(id->get<std::string>());
    ReadLootNumber(table, entry, "quantity", item->quantity);
    ReadLootNumber(table, entry, "raffleTickets", item->raffleTickets);
    return item;
}
}

LootTableDatabase::LootTableDatabase(ScriptString* lootJson)
{
    // The last argument turns exceptions off: broken text gives a discarded value, which is no
    // object and so ends in the error below.
    const nlohmann::json document = nlohmann::json::parse(Framework::Utf8(lootJson), nullptr, false);
    if (!document.is_object())
    {
        Framework::LogError("The loot tables are not a JSON object of tables.");
        return;
    }
    m_readable = true;
    for (const auto& [name, entries] : document.items())
    {
        auto* table = ScriptNew<LootTable>();
        table->id = Framework::Text(name);
        // A member that is no array becomes a table without entries. CheckTables marks it as not
        // drawable, so its name gives "noLoot" instead of passing as an item id.
        if (entries.is_array())
            for (const nlohmann::json& entry : entries)
                table->entries.push_back(ReadLootEntry(name, entry));
        m_lootTables.push_back(table);
    }
    CheckTables();
}

LootTable* LootTableDatabase::Find(const std::string& id) const
{
    for (LootTable* table : m_lootTables)
        if (Framework::Utf8(table->id) == id)
            return table;
    return nullptr;
}

namespace
{
// Only an entry with tickets and a quantity of at least 1 can come out of a draw with ids: the
// others are never drawn, or drawn again.
bool LootEntryYields(const LootTableItem* entry)
{
    return entry->raffleTickets > 0 && entry->quantity >= 1;
}

// The tables that contain themselves, through the entries that can yield: every table of a
// strongly connected group of more than one, or that names itself.
class SelfContainment
{
public:
    // Runs Tarjan's algorithm over all tables. The entryTables have to be filled already, because
    // Visit reads them by the index of the entry.
    explicit SelfContainment(const ScriptVector<LootTable*>& tables) : m_Tables(tables)
    {
        for (size_t i = 0; i < tables.size(); ++i)
            m_Index.emplace(tables[i], i);
        m_Order.assign(tables.size(), -1);
        m_Low.assign(tables.size(), 0);
        m_OnStack.assign(tables.size(), false);
        m_Cyclic.assign(tables.size(), false);
        for (size_t i = 0; i < tables.size(); ++i)
            if (m_Order[i] < 0)
                Visit(i);
    }
    bool Contains(size_t table) const { return m_Cyclic[table]; }

private:
    // Numbers the tables in visiting order and lowers m_Low to the earliest open table within
    // reach. If A names B and B names A, they get 0 and 1, B's low drops to 0, and both stay on
    // the stack until A closes the group.
    void Visit(size_t node)
    {
        m_Order[node] = m_Low[node] = m_Next++;
        m_Stack.push_back(node);
        m_OnStack[node] = true;
        LootTable* table = m_Tables[node];
        for (size_t e = 0; e < table->entries.size(); ++e)
        {
            if (table->entryTables[e] == nullptr || !LootEntryYields(table->entries[e]))
                continue;
            const size_t next = m_Index.at(table->entryTables[e]);
            if (next == node)
                m_Cyclic[node] = true;
            // A table visited before counts only while it is on the stack; once off it, its group
            // is closed and cannot lead back here.
            if (m_Order[next] < 0)
            {
                Visit(next);
                m_Low[node] = std::min(m_Low[node], m_Low[next]);
            }
            else if (m_OnStack[next])
                m_Low[node] = std::min(m_Low[node], m_Order[next]);
        }
        if (m_Low[node] != m_Order[node])
            return;
        size_t first = m_Stack.size();
        do
            --first;
        while (m_Stack[first] != node);
        // A group of one is cyclic only when it names itself, which the loop above has marked
        // already; the mark is kept below.
        const bool group = m_Stack.size() - first > 1;
        for (size_t i = first; i < m_Stack.size(); ++i)
        {
            m_OnStack[m_Stack[i]] = false;
            m_Cyclic[m_Stack[i]] = m_Cyclic[m_Stack[i]] || group;
        }
        m_Stack.resize(first);
    }

    const ScriptVector<LootTable*>& m_Tables;
    std::unordered_map<const LootTable*, size_t> m_Index;
    std::vector<int64_t> m_Order, m_Low;
    std::vector<bool> m_OnStack, m_Cyclic;
    std::vector<size_t> m_Stack;
    int64_t m_Next = 0;
};

// The most ids one draw of a drawable table can give, at most limit + 1; a table that is not
// drawable draws as the one id "noLoot". Tables containing themselves are not drawable, so the
// walk ends.
int64_t MostLootOf(LootTable* table, int64_t limit, std::unordered_map<const LootTable*, int64_t>& known)
{
    if (!table->drawable)
        return 1;
    if (const auto found = known.find(table); found != known.end())
        return found->second;
    int64_t most = 0;
    for (size_t e = 0; e < table->entries.size(); ++e)
    {
        const LootTableItem* entry = table->entries[e];
        if (!LootEntryYields(entry))
            continue;
        const int64_t each = table->entryTables[e] != nullptr ? MostLootOf(table->entryTables[e], limit, known) : 1;
        // A draw takes one entry, so the largest counts and not the sum. Both factors are at most
        // limit + 1, which keeps the product far inside 64 bits. At a limit of 10000, 200 times a
        // table giving 100 is cut from 20000 to 10001, still over the limit.
        most = std::max(most, std::min(limit + 1, each * std::min<int64_t>(entry->quantity, limit + 1)));
    }
    known.emplace(table, most);
    return most;
}
}

// Works in passes over all tables, because an entry may name a table that comes later: links
// first, then faults, then sizes.
void LootTableDatabase::CheckTables()
{
    std::unordered_map<std::string, LootTable*> byName;
    for (LootTable* table : m_lootTables)
        byName.emplace(Framework::Utf8(table->id), table);
    for (LootTable* table : m_lootTables)
        for (LootTableItem* entry : table->entries)
        {
            const auto named = byName.find(entry->id != nullptr ? Framework::Utf8(entry->id) : std::string());
            table->entryTables.push_back(named != byName.end() ? named->second : nullptr);
        }

    const SelfContainment selfContainment(m_lootTables);
    std::vector<std::string> faults(m_lootTables.size());
    for (size_t i = 0; i < m_lootTables.size(); ++i)
    {
        LootTable* table = m_lootTables[i];
        // Counted in 64 bits so that the sum cannot wrap: two entries of 2000000000 tickets give
        // 4000000000, which is caught below as too many.
        int64_t tickets = 0;
        for (const LootTableItem* entry : table->entries)
            tickets += LootEntryYields(entry) ? entry->raffleTickets : 0;
        if (selfContainment.Contains(i))
            faults[i] = "contains itself";
        else if (tickets < 1)
            faults[i] = "has no entry with raffle tickets that yields loot";
        else if (tickets > std::numeric_limits<int32_t>::max())
            faults[i] = "has more raffle tickets than a draw can count";
        table->drawTickets = faults[i].empty() ? static_cast<int32_t>(tickets) : 0;
        table->drawable = faults[i].empty();
    }
    // Sizes after the faults above, so a table naming a faulty one counts it as its one "noLoot".
    std::unordered_map<const LootTable*, int64_t> mostLoot;
    // Faults found here are only noted, and drawable changes in the last loop, so the sizes do not
    // hang on the order of the tables. A table with a yielding entry that names an oversized one
    // is oversized too.
    for (size_t i = 0; i < m_lootTables.size(); ++i)
        if (m_lootTables[i]->drawable && MostLootOf(m_lootTables[i], kMaxLootPerDraw, mostLoot) > kMaxLootPerDraw)
            faults[i] = "can yield more than " + std::to_string(kMaxLootPerDraw) + " ids in one draw";
    for (size_t i = 0; i < m_lootTables.size(); ++i)
    {
        if (faults[i].empty())
            continue;
        m_lootTables[i]->drawable = false;
        Framework::LogError("The loot table " + Framework::Utf8(m_lootTables[i]->id) + " " + faults[i] +
                            "; it drops noLoot.");
    }
}

ScriptArrayOf<ScriptString*>* LootTableDatabase::GetLootList(ScriptString* lootTableId)
{
    // No id at all (a stat sheet without a loot table) names neither a table nor an item.
    if (lootTableId == nullptr)
        return ScriptNewArray<ScriptString*>(0);
    ScriptVector<ScriptString*> ids;
    LootTable* table = Find(Framework::Utf8(lootTableId));
    if (table == nullptr)
        ids.push_back(lootTableId);
    else if (!table->drawable)
        ids.push_back(Framework::Text(LootManager::_noLootId));
    else
        Resolve(table, ids);
    auto* result = ScriptNewArray<ScriptString*>(static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        (*result)[static_cast<int32_t>(i)] = ids[i];
    return result;
}

// Expects a drawable table, which has at least one ticket and does not contain itself, so there is
// an entry to pick and the nested calls end.
void LootTableDatabase::Resolve(LootTable* table, ScriptVector<ScriptString*>& into)
{
    // A drawn entry that yields nothing is drawn again, so the draw among the entries that yield,
    // by their tickets, comes out the same and always ends.
    int32_t r = RevazErevav::Random::Range(0, table->drawTickets);
    size_t drawn = 0;
    // Takes tickets off until r falls below 0. With 1, 3 and 6 tickets an r of 3 becomes 2, then
    // -1, and the second entry is drawn. The entries skipped are those drawTickets leaves out too,
    // so the counts agree.
    for (size_t e = 0; e < table->entries.size(); ++e)
    {
        if (!LootEntryYields(table->entries[e]))
            continue;
        drawn = e;
        r -= table->entries[e]->raffleTickets;
        if (r < 0)
            break;
    }
    const LootTableItem* entry = table->entries[drawn];
    LootTable* nested = table->entryTables[drawn];
    // Each round draws the nested table anew, so a quantity of 3 can give three different results.
    for (int32_t i = 0; i < entry->quantity; ++i)
    {
        if (nested == nullptr)
            into.push_back(entry->id != nullptr ? entry->id : Framework::Text(""));
        else if (!nested->drawable)
            into.push_back(Framework::Text(LootManager::_noLootId));
        else
            Resolve(nested, into);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::LootTableDatabase)
{
    SCRIPT_METHOD(GetLootList);
}
