#include "Game/World/LootManager.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Items/Currency.h"
#include "Game/Loot/CollectableLoot.h"
#include "Game/Loot/VaderFactory.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Progress/InventoryService.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
ILootDrops* FindLootManager()
{
    return LootManager::get_instance();
}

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
        most = std::max(most, std::min(limit + 1, each * std::min<int64_t>(entry->quantity, limit + 1)));
    }
    known.emplace(table, most);
    return most;
}
}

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

void LootTableDatabase::Resolve(LootTable* table, ScriptVector<ScriptString*>& into)
{
    // A drawn entry that yields nothing is drawn again, so the draw among the entries that yield,
    // by their tickets, comes out the same and always ends.
    int32_t r = RevazErevav::Random::Range(0, table->drawTickets);
    size_t drawn = 0;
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

namespace
{
void HandleLootRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<LootManager*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}
}

void LootManager::Awake()
{
    m_lootIdsGenerated = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
}

void LootManager::OnDestroy()
{
    if (m_listening)
        EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&HandleLootRoomChange, this));
    m_listening = false;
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
    activeCollectableLoots = ScriptNew<System::Collections::Generic::List<CollectableLoot*>>();
    vaderFactory = GetComponent<VaderFactory>();
    if (!m_listening)
        EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&HandleLootRoomChange, this));
    m_listening = true;
    m_inventory = InventoryService::Find();
    if (m_lootTables == nullptr)
        m_lootTables = ScriptNew<LootTableDatabase>(Framework::Required(m_lootJson)->get_text());
}

bool LootManager::get_doubleCoinStatus()
{
    return Framework::IsAlive(m_inventory) && m_inventory->GetQuantity(Framework::Text("Midas")) > 0;
}

void LootManager::GenerateLoot(CharacterSheet* characterSheet, RevazErevav::Vector2 corpseWorldLocation, bool)
{
    GenerateLoot(Framework::Required(characterSheet)->lootTableId, corpseWorldLocation);
}

void LootManager::GenerateLoot(ScriptString* lootTableId, RevazErevav::Vector2 worldPosition)
{
    set_enabled(true);
    if (m_lootIdsGenerated == nullptr)
        m_lootIdsGenerated = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
    m_lootIdsGenerated->Clear();
    ScriptArrayOf<ScriptString*>* ids = Framework::Required(m_lootTables)->GetLootList(lootTableId);
    const bool doubled = get_doubleCoinStatus();
    for (int32_t i = 0; i < ids->GetLength(); ++i)
    {
        ScriptString* id = (*ids)[i];
        const std::string text = Framework::Utf8(id);
        if (text == _noLootId)
            continue;
        if (!Currency::IsCurrency(id))
        {
            ProcessLoot(id, worldPosition);
            continue;
        }
        m_lootIdsGenerated->Add(id);
        if (doubled && text == "coin")
            m_lootIdsGenerated->Add(id);
    }
    int32_t coins = 0;
    for (int32_t i = 0; i < m_lootIdsGenerated->Count(); ++i)
        coins += Framework::Utf8((*m_lootIdsGenerated)[i]) == "coin" ? 1 : 0;
    GeneratePixels(coins, worldPosition);
}

void LootManager::GeneratePixels(int32_t quantity, RevazErevav::Vector2 worldPosition)
{
    VaderFactory* factory = Framework::Required(vaderFactory);
    factory->StartCoroutine(factory->MakePixelsOverTime(quantity, worldPosition));
    m_debugPrevQuantity = quantity;
    m_debugPrevWorldPosition = worldPosition;
}

void LootManager::ProcessLoot(ScriptString* lootId, RevazErevav::Vector2 worldPosition)
{
    if (Framework::Utf8(lootId) == _noLootId)
    {
        Framework::LogWarning("[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") +
                              "] Ignoring request to process noLoot");
        return;
    }
    // A level made without the item prefab still plays: the item is reported and not dropped.
    if (!Framework::IsAlive(m_collectableLootPrefab))
    {
        Framework::LogWarning("[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") +
                              "] Not dropping " + Framework::Utf8(lootId) +
                              " because the LootManager has no collectable loot prefab");
        return;
    }
    const RevazErevav::Vector3 at(worldPosition.x, worldPosition.y, 0.0f);
    auto* loot = static_cast<CollectableLoot*>(
        PrefabPool::Get(m_collectableLootPrefab, at, RevazErevav::Quaternion::get_identity()));
    if (auto* body = static_cast<RevazErevav::Rigidbody*>(loot->get_rigidbody()))
        body->set_position(at);
    loot->get_transform()->set_position(at);
    loot->Init(lootId);
    activeCollectableLoots->Add(loot);
}

void LootManager::HandleRoomChange(RoomChangeEvent*)
{
    for (int32_t i = activeCollectableLoots->Count() - 1; i >= 0; --i)
    {
        CollectableLoot* loot = (*activeCollectableLoots)[i];
        if (Framework::IsAlive(loot) && loot->get_gameObject()->get_activeSelf())
            PrefabPool::Return(loot);
    }
    activeCollectableLoots->Clear();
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
    builder.Interface<Corvane::Speck::ILevelLootManager>();
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_STATIC_FIELD(m_lootTables).Private();
    SCRIPT_FIELD(m_lootJson);
    SCRIPT_FIELD(m_collectableLootPrefab);
    SCRIPT_FIELD(m_inventory).Private().NotSerialized();
    SCRIPT_FIELD(vaderFactory).Private().NotSerialized();
    SCRIPT_FIELD(activeCollectableLoots).Private().NotSerialized();
    SCRIPT_FIELD(m_listening).Private().NotSerialized();
    SCRIPT_FIELD(m_debugPrevQuantity).Private();
    SCRIPT_FIELD(m_debugPrevWorldPosition).Private();
    SCRIPT_FIELD(m_lootIdsGenerated).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(get_doubleCoinStatus);
}
