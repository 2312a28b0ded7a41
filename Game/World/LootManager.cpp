#include "Game/World/LootManager.h"

#include <nlohmann/json.hpp>

#include "Game/Characters/MessageStamps.h"
#include "ScriptEngine/Random.h"

namespace Corvane::Speck
{
using System::Collections::Generic::List;

namespace
{
bool IsLootCurrency(ScriptString* id)
{
    const std::string text = Framework::Utf8(id);
    return text == "coin" || text == "heartPiece";
}

LootTableItem* ReadLootItem(const nlohmann::json& entry)
{
    auto* item = ScriptNew<LootTableItem>();
    if (!entry.is_object())
        return item;
    const auto id = entry.find("id");
    if (id != entry.end() && id->is_string())
        item->id = Framework::Text(id->get<std::string>());
    const auto quantity = entry.find("quantity");
    if (quantity != entry.end() && quantity->is_number_integer())
        item->quantity = quantity->get<int32_t>();
    const auto tickets = entry.find("raffleTickets");
    if (tickets != entry.end() && tickets->is_number_integer())
        item->raffleTickets = tickets->get<int32_t>();
    return item;
}
}

LootTableDatabase::LootTableDatabase(const std::string& lootJson)
    : m_lootTables(ScriptNew<System::Collections::Generic::Dictionary<ScriptString*, ItemList*>>())
{
    const nlohmann::json document = nlohmann::json::parse(lootJson, nullptr, false);
    if (!document.is_object())
        return;
    for (auto member = document.begin(); member != document.end(); ++member)
    {
        auto* items = ScriptNew<ItemList>();
        if (member.value().is_array())
            for (const nlohmann::json& entry : member.value())
                items->Add(ReadLootItem(entry));
        m_lootTables->set_Item(Framework::Text(member.key()), items);
    }
}

void LootTableDatabase::Resolve(ScriptString* lootTableId, List<ScriptString*>* into)
{
    ItemList* items = nullptr;
    if (lootTableId == nullptr || !m_lootTables->TryGetValue(lootTableId, &items))
    {
        into->Add(lootTableId);
        return;
    }
    int32_t tickets = 0;
    for (int32_t i = 0; i < items->Count(); ++i)
        tickets += (*items)[i]->raffleTickets;
    // A table nobody can win drops nothing.
    if (tickets <= 0)
        return;
    // An entry whose quantity is below 1 gives nothing and is drawn again; when no winnable entry
    // gives anything, no draw could end and the table drops nothing.
    bool anyGives = false;
    for (int32_t i = 0; i < items->Count(); ++i)
        anyGives = anyGives || ((*items)[i]->raffleTickets > 0 && (*items)[i]->quantity >= 1);
    if (!anyGives)
        return;
    for (;;)
    {
        int32_t ticket = RevazErevav::Random::Range(0, tickets);
        LootTableItem* drawn = nullptr;
        for (int32_t i = 0; i < items->Count() && drawn == nullptr; ++i)
        {
            ticket -= (*items)[i]->raffleTickets;
            if (ticket < 0)
                drawn = (*items)[i];
        }
        if (drawn->quantity < 1)
            continue;
        for (int32_t n = 0; n < drawn->quantity; ++n)
            Resolve(drawn->id, into);
        return;
    }
}

ScriptArrayOf<ScriptString*>* LootTableDatabase::GetLootList(ScriptString* lootTableId)
{
    auto* ids = ScriptNew<List<ScriptString*>>();
    Resolve(lootTableId, ids);
    auto* result = ScriptNewArray<ScriptString*>(ids->Count());
    for (int32_t i = 0; i < ids->Count(); ++i)
        (*result)[i] = (*ids)[i];
    return result;
}

void LootManager::Awake()
{
    m_lootIdsGenerated = ScriptNew<List<ScriptString*>>();
}

void LootManager::Init()
{
    if (Framework::IsAlive(m_instance))
    {
        Framework::LogWarning(MessageStamps::EngineTimeInBrackets() +
                              "There was already a LootManager assigned to m_instance with hash " +
                              std::to_string(m_instance->GetHashCode()) +
                              ". Should not be trying to instantiate LootManager with hash " +
                              std::to_string(GetHashCode()));
        return;
    }
    m_instance = this;
    if (m_lootTables == nullptr)
        m_lootTables = ScriptNew<LootTableDatabase>(Framework::IsAlive(m_lootJson) ? Framework::Utf8(m_lootJson->get_text())
                                                                                   : std::string());
}

void LootManager::OnDestroy()
{
    if (m_instance == this)
        m_instance = nullptr;
}

void LootManager::GenerateLoot(CharacterSheet* characterSheet, RevazErevav::Vector2 corpseWorldLocation, bool)
{
    GenerateLoot(Framework::Required(characterSheet)->lootTableId, corpseWorldLocation);
}

void LootManager::GenerateLoot(ScriptString* lootTableId, RevazErevav::Vector2 worldPosition)
{
    set_enabled(true);
    if (m_lootIdsGenerated == nullptr)
        m_lootIdsGenerated = ScriptNew<List<ScriptString*>>();
    m_lootIdsGenerated->Clear();
    if (m_lootTables == nullptr)
        m_lootTables = ScriptNew<LootTableDatabase>(std::string());
    ScriptArrayOf<ScriptString*>* ids = m_lootTables->GetLootList(lootTableId);
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        if (IsLootCurrency((*ids)[i]))
            m_lootIdsGenerated->Add((*ids)[i]);
    int32_t coins = 0;
    for (int32_t i = 0; i < m_lootIdsGenerated->Count(); ++i)
        coins += Framework::Utf8((*m_lootIdsGenerated)[i]) == "coin" ? 1 : 0;
    GeneratePixels(coins, worldPosition);
}

void LootManager::GeneratePixels(int32_t quantity, RevazErevav::Vector2 worldPosition)
{
    m_debugPrevQuantity = quantity;
    m_debugPrevWorldPosition = worldPosition;
}
}

SCRIPT_MEMBERS(Corvane::Speck::LootTableItem)
{
    builder.Serializable();
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(quantity);
    SCRIPT_FIELD(raffleTickets);
}

SCRIPT_MEMBERS(Corvane::Speck::LootTableDatabase)
{
    SCRIPT_FIELD(m_lootTables).Private().NotSerialized();
    SCRIPT_METHOD(GetLootList);
}

SCRIPT_MEMBERS(Corvane::Speck::LootManager)
{
    SCRIPT_FIELD(m_lootJson).Private();
    SCRIPT_FIELD(m_debugPrevQuantity).Private();
    SCRIPT_FIELD(m_debugPrevWorldPosition).Private();
    SCRIPT_FIELD(m_lootIdsGenerated).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_STATIC_FIELD(m_lootTables).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(OnDestroy);
}
