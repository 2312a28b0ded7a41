#include "Game/World/LootManager.h"

#include <nlohmann/json.hpp>

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
void ReadLootNumber(const nlohmann::json& entry, const char* name, int32_t& into)
{
    const auto member = entry.find(name);
    if (member != entry.end() && member->is_number_integer())
        into = member->get<int32_t>();
}

LootTableItem* ReadLootEntry(const nlohmann::json& entry)
{
    auto* item = ScriptNew<LootTableItem>();
    if (!entry.is_object())
        return item;
    const auto id = entry.find("id");
    if (id != entry.end() && id->is_string())
        item->id = Framework::Text(id->get<std::string>());
    ReadLootNumber(entry, "quantity", item->quantity);
    ReadLootNumber(entry, "raffleTickets", item->raffleTickets);
    return item;
}
}

LootTableDatabase::LootTableDatabase(ScriptString* lootJson)
{
    const nlohmann::json document = nlohmann::json::parse(Framework::Utf8(lootJson), nullptr, false);
    if (!document.is_object())
    {
        Framework::LogError("The loot tables are not a JSON object of tables.");
        return;
    }
    for (const auto& [name, entries] : document.items())
    {
        auto* table = ScriptNew<LootTable>();
        table->id = Framework::Text(name);
        if (entries.is_array())
            for (const nlohmann::json& entry : entries)
                table->entries.push_back(ReadLootEntry(entry));
        m_lootTables.push_back(table);
    }
}

LootTable* LootTableDatabase::Find(const std::string& id) const
{
    for (LootTable* table : m_lootTables)
        if (Framework::Utf8(table->id) == id)
            return table;
    return nullptr;
}

ScriptArrayOf<ScriptString*>* LootTableDatabase::GetLootList(ScriptString* lootTableId)
{
    ScriptVector<ScriptString*> ids;
    if (!Resolve(Framework::Utf8(lootTableId), 0, ids))
    {
        Framework::LogError("The loot table " + Framework::Utf8(lootTableId) + " yields no loot.");
        ids.clear();
    }
    auto* result = ScriptNewArray<ScriptString*>(static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        (*result)[static_cast<int32_t>(i)] = ids[i];
    return result;
}

bool LootTableDatabase::Resolve(const std::string& id, int depth, ScriptVector<ScriptString*>& into)
{
    LootTable* table = Find(id);
    if (table == nullptr)
    {
        into.push_back(Framework::Text(id));
        return true;
    }
    if (depth >= kMaxDepth)
        return false;
    int32_t tickets = 0;
    for (LootTableItem* entry : table->entries)
        tickets += std::max(entry->raffleTickets, 0);
    if (tickets < 1)
        return false;
    // A drawn entry of quantity 0 or less yields nothing and is drawn again.
    for (int draw = 0; draw < kMaxDraws; ++draw)
    {
        int32_t r = RevazErevav::Random::Range(0, tickets);
        LootTableItem* drawn = nullptr;
        for (LootTableItem* entry : table->entries)
        {
            r -= std::max(entry->raffleTickets, 0);
            if (r < 0)
            {
                drawn = entry;
                break;
            }
        }
        const size_t before = into.size();
        for (int32_t i = 0; i < drawn->quantity; ++i)
            if (!Resolve(drawn->id != nullptr ? Framework::Utf8(drawn->id) : std::string(), depth + 1, into))
                return false;
        if (into.size() > before)
            return true;
    }
    return false;
}

void LootManager::Awake()
{
    m_lootIdsGenerated = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
}

void LootManager::OnDestroy()
{
    if (m_instance == this)
        m_instance = nullptr;
}

void LootManager::Init()
{
    if (LootManager* registered = get_instance(); registered != nullptr && registered != this)
    {
        Framework::LogWarning("[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") +
                              "] There was already a LootManager assigned to m_instance with hash " +
                              std::to_string(registered->GetHashCode()) +
                              ". Should not be trying to instantiate LootManager with hash " +
                              std::to_string(GetHashCode()));
        return;
    }
    m_instance = this;
    if (m_lootTables == nullptr)
        m_lootTables = ScriptNew<LootTableDatabase>(Framework::Required(m_lootJson)->get_text());
}
}

SCRIPT_MEMBERS(Corvane::Speck::LootTableItem)
{
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(quantity);
    SCRIPT_FIELD(raffleTickets);
}

SCRIPT_MEMBERS(Corvane::Speck::LootTable)
{
    SCRIPT_FIELD(id);
}

SCRIPT_MEMBERS(Corvane::Speck::LootTableDatabase)
{
    SCRIPT_METHOD(GetLootList);
}

SCRIPT_MEMBERS(Corvane::Speck::LootManager)
{
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_STATIC_FIELD(m_lootTables).Private();
    SCRIPT_FIELD(m_lootJson);
    SCRIPT_FIELD(m_lootIdsGenerated).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(get_instance);
}
