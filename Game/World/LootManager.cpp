/*
 * Turns a loot table id and a position into drops. GenerateLoot asks the tables for ids, sends
 * currency to a list whose coins are counted and handed to the VaderFactory, and has ProcessLoot
 * place other items from the prefab pool. Those items are remembered in activeCollectableLoots
 * until a room change returns them. Init must come before any drop: it registers the manager,
 * creates that list, subscribes to room changes and loads the tables, which are static and so
 * shared by later managers.
 */
#include "Game/World/LootManager.h"
#include "Game/World/LootTableDatabase.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/LootDrops.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Currency.h"
#include "Game/Level/ILevelLootManager.h"
#include "Game/Loot/CollectableLoot.h"
#include "Game/Loot/VaderFactory.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Progress/InventoryService.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
// Null until a manager has run Init, and again once that manager is destroyed.
ILootDrops* FindLootManager()
{
    return LootManager::get_instance();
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
    // Only a manager that got through Init is listening, so one that Init turned away removes
    // nothing here.
    if (m_listening)
        EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&HandleLootRoomChange, this));
    m_listening = false;
    // The test keeps a manager that was turned away from unregistering the one in use when it is
    // destroyed.
    if (m_instance == this)
        m_instance = nullptr;
}

void LootManager::Init()
{
    // The registered manager asking again is reported too: starting over would forget the items it
    // dropped, which then outlive the room.
    if (LootManager* registered = get_instance(); registered != nullptr)
    {
        Framework::LogWarning(Framework::EngineTimePrefix() + "There was already a LootManager assigned to m_instance with hash " +
                              std::to_string(registered->GetHashCode()) +
                              ". Should not be trying to instantiate LootManager with hash " +
                              std::to_string(GetHashCode()));
        return;
    }
    // Registration, the item list and the listener come before the tables are looked at, so the
    // early returns below still leave a working manager.
    m_instance = this;
    activeCollectableLoots = ScriptNew<System::Collections::Generic::List<CollectableLoot*>>();
    vaderFactory = GetComponent<VaderFactory>();
    if (!m_listening)
        EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&HandleLootRoomChange, this));
    m_listening = true;
    m_inventory = InventoryService::Find();
    // m_lootTables is static: once one manager has read the tables, later ones skip the parse and
    // keep the same database.
    if (m_lootTables != nullptr)
        return;
    // A manager without readable tables still starts (the gameplay manager goes on with the
    // level); its drops are reported and drop nothing, and the next level's manager reads again.
    if (!Framework::IsAlive(m_lootJson))
    {
        Framework::LogError(Framework::EngineTimePrefix() + "The LootManager has no loot tables text.");
        return;
    }
    auto* tables = ScriptNew<LootTableDatabase>(m_lootJson->get_text());
    // An unreadable text leaves m_lootTables null, so the next Init tries again instead of finding
    // a useless database.
    if (tables->m_readable)
        m_lootTables = tables;
}

// Any quantity above zero gives the same doubling: three Midas still make two coins out of one,
// not more. Without a live inventory the answer is false.
bool LootManager::get_doubleCoinStatus()
{
    return Framework::IsAlive(m_inventory) && m_inventory->GetQuantity(Framework::Text("Midas")) > 0;
}

// The sheet only supplies the table id; the unnamed flag has no effect on the drop.
void LootManager::GenerateLoot(CharacterSheet* characterSheet, RevazErevav::Vector2 corpseWorldLocation, bool)
{
    GenerateLoot(Framework::Required(characterSheet)->lootTableId, corpseWorldLocation);
}

void LootManager::GenerateLoot(ScriptString* lootTableId, RevazErevav::Vector2 worldPosition)
{
    set_enabled(true);
    if (m_lootIdsGenerated == nullptr)
        m_lootIdsGenerated = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
    // Cleared before the tables are checked, so a drop that fails does not leave the previous
    // drop's ids behind.
    m_lootIdsGenerated->Clear();
    if (m_lootTables == nullptr)
    {
        Framework::LogError(Framework::EngineTimePrefix() + "Not dropping the loot of " + Framework::Utf8(lootTableId) +
                            " because no loot tables are loaded");
        return;
    }
    ScriptArrayOf<ScriptString*>* ids = m_lootTables->GetLootList(lootTableId);
    // Read once before the loop, so one drop is doubled as a whole or not at all.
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
        // Only currency enters this list. Ids of coin, coin and the no-loot id give two entries,
        // or four when doubled, and GeneratePixels then gets 2 or 4.
        m_lootIdsGenerated->Add(id);
        if (doubled && text == "coin")
            m_lootIdsGenerated->Add(id);
    }
    int32_t coins = 0;
    // Other currency ids stay in the list but do not add to the count.
    for (int32_t i = 0; i < m_lootIdsGenerated->Count(); ++i)
        coins += Framework::Utf8((*m_lootIdsGenerated)[i]) == "coin" ? 1 : 0;
    GeneratePixels(coins, worldPosition);
}

void LootManager::GeneratePixels(int32_t quantity, RevazErevav::Vector2 worldPosition)
{
    // Recorded before the factory check, so the last request shows even when nothing was dropped.
    m_debugPrevQuantity = quantity;
    m_debugPrevWorldPosition = worldPosition;
    // Without its coin factory the manager still drops the other items of a drop.
    if (!Framework::IsAlive(vaderFactory))
    {
        if (quantity > 0)
            Framework::LogWarning(Framework::EngineTimePrefix() + "Not dropping " + std::to_string(quantity) +
                                  " coins because the LootManager has no VaderFactory");
        return;
    }
    // Reached for a quantity of zero as well. The routine runs on the factory, so the coins come
    // out under its control and not the manager's.
    vaderFactory->StartCoroutine(vaderFactory->MakePixelsOverTime(quantity, worldPosition));
}

void LootManager::ProcessLoot(ScriptString* lootId, RevazErevav::Vector2 worldPosition)
{
    // GenerateLoot already skips this id without a word; the check here covers direct callers and
    // reports them.
    if (Framework::Utf8(lootId) == _noLootId)
    {
        Framework::LogWarning(Framework::EngineTimePrefix() + "Ignoring request to process noLoot");
        return;
    }
    // A level made without the item prefab still plays: the item is reported and not dropped.
    if (!Framework::IsAlive(m_collectableLootPrefab))
    {
        Framework::LogWarning(Framework::EngineTimePrefix() + "Not dropping " + Framework::Utf8(lootId) +
                              " because the LootManager has no collectable loot prefab");
        return;
    }
    const RevazErevav::Vector3 at(worldPosition.x, worldPosition.y, 0.0f);
    auto* loot = static_cast<CollectableLoot*>(
        PrefabPool::Get(m_collectableLootPrefab, at, RevazErevav::Quaternion::get_identity()));
    // The body's position is set along with the transform's, so that physics and the drawn object
    // agree on where a pooled item now lies. An item without a body gets the transform alone.
    if (auto* body = static_cast<RevazErevav::Rigidbody*>(loot->get_rigidbody()))
        body->set_position(at);
    loot->get_transform()->set_position(at);
    loot->Init(lootId);
    // Needs the list made in Init. Nothing here removes an entry when its item is collected; the
    // list is emptied at the next room change.
    activeCollectableLoots->Add(loot);
}

void LootManager::HandleRoomChange(RoomChangeEvent*)
{
    // Runs from the end, so removing the current entry during a return would not shift those still
    // to be visited.
    for (int32_t i = activeCollectableLoots->Count() - 1; i >= 0; --i)
    {
        CollectableLoot* loot = (*activeCollectableLoots)[i];
        // Destroyed items and those already switched off are passed over; only items still active
        // go back to the pool.
        if (Framework::IsAlive(loot) && loot->get_gameObject()->get_activeSelf())
            PrefabPool::Return(loot);
    }
    activeCollectableLoots->Clear();
}
}

// The fields that Awake and Init fill at run time are marked NotSerialized, while the loot text
// and the item prefab are not, as no code here assigns them.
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
