/*
 * Keeps the running progress of the level in play and undoes part of it on a death or a quit.
 * Start and Update both call Init, which waits for the service locator, seeds m_currentData from
 * the save and copies it into the level-start and last-checkpoint snapshots. Bus events then
 * change m_currentData: a checkpoint copies it into the checkpoint snapshot, a death copies that
 * back, and a quit to the map returns to the level start. Awake must run first, because Init and
 * the rollbacks use the objects it creates without a null check. Coins live in the inventory
 * service, so they are rolled back there as a difference.
 */
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/CheckpointData.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Currency.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/BusHandler.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelRecord.h"
#include "Game/Progress/PlayReader.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/SavedLevelRecords.h"
#include "Game/Progress/VillagerDatabase.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
ScriptString* CoinId()
{
    return Framework::Text(Currency::Coin);
}

// Zero also stands for a missing inventory service, so a snapshot taken without one records no
// coins.
int32_t CoinsHeld()
{
    InventoryService* inventory = InventoryService::Find();
    return inventory != nullptr ? inventory->GetQuantity(CoinId()) : 0;
}
}

void LevelStatistics::Awake()
{
    // A later instance replaces a living earlier one, whose whole game object is destroyed.
    // IsAlive is asked besides the null test, so a pointer left to a destroyed instance counts as
    // none.
    if (instance != nullptr && Framework::IsAlive(instance))
    {
        Framework::LogError("LevelStatistics instance already exists!");
        RevazErevav::Object::Destroy(instance->get_gameObject());
    }
    instance = this;
    // Handlers can run before Init, so these exist from the start. m_lastCheckpointData stays null
    // until Init or a checkpoint sets it.
    m_levelStartData = ScriptNew<CheckpointData>();
    m_currentData = ScriptNew<CheckpointData>();
    m_checkpointsActivated = Ids::NewList();
}

void LevelStatistics::OnDestroy()
{
    // When Awake has replaced this instance, the field already names the newer one; clearing it
    // regardless would leave the level without its statistics.
    if (instance == this)
        instance = nullptr;
}

// Each subscription made here is removed in OnDisable with the same event type and member. A
// handler added to one must be added to the other, or the bus keeps a callback into a disabled
// object.
void LevelStatistics::OnEnable()
{
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<VillagerFoundEvent>(BusHandler<&LevelStatistics::OnVillagerFound>(this));
    bus->AddListener<ChestOpenedEvent>(BusHandler<&LevelStatistics::OnChestOpened>(this));
    bus->AddListener<CheckpointReachedEvent>(BusHandler<&LevelStatistics::OnCheckpointReached>(this));
    bus->AddListener<TobbinDeathEvent>(BusHandler<&LevelStatistics::OnTobbinDeath>(this));
    bus->AddListener<QuitToMapEvent>(BusHandler<&LevelStatistics::OnQuitToMap>(this));
    bus->AddListener<LevelEndReachedEvent>(BusHandler<&LevelStatistics::OnLevelClear>(this));
}

void LevelStatistics::OnDisable()
{
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<VillagerFoundEvent>(BusHandler<&LevelStatistics::OnVillagerFound>(this));
    bus->RemoveListener<ChestOpenedEvent>(BusHandler<&LevelStatistics::OnChestOpened>(this));
    bus->RemoveListener<CheckpointReachedEvent>(BusHandler<&LevelStatistics::OnCheckpointReached>(this));
    bus->RemoveListener<TobbinDeathEvent>(BusHandler<&LevelStatistics::OnTobbinDeath>(this));
    bus->RemoveListener<QuitToMapEvent>(BusHandler<&LevelStatistics::OnQuitToMap>(this));
    bus->RemoveListener<LevelEndReachedEvent>(BusHandler<&LevelStatistics::OnLevelClear>(this));
}

LevelData* LevelStatistics::get_currentLevel()
{
    SaveService* save = SaveService::Find();
    GameDataService* data = GameDataService::Find();
    // A null result means the level is not known, and callers must expect it: OnQuitToMap then
    // rolls back as for a level that is not the town.
    if (save == nullptr || data == nullptr || data->get_levelDatabase() == nullptr)
        return nullptr;
    CurrentLevelData* current = save->get_levelData();
    return current != nullptr ? data->get_levelDatabase()->GetLevelData(current->get_currentLevelId()) : nullptr;
}

int32_t LevelStatistics::get_villagersInLevel()
{
    return VillagerDatabase::VillagersIn(get_currentLevel(), VillagerDatabase::kVillagersPerLevel);
}

// The body runs once. While the service locator is not enabled the call returns early, so Update
// keeps retrying until m_initialized is set. IsVillagerFound calls it too, so that a query made
// before Start can already see the villagers saved earlier.
void LevelStatistics::Init()
{
    if (m_initialized || !ServiceLocator::get_isEnabled())
        return;
    m_saveService = SaveService::Find();
    if (m_saveService != nullptr)
    {
        SavedLevelRecords* records = m_saveService->get_savedLevelRecords();
        LevelData* level = get_currentLevel();
        // The record is looked up by the level's title. Adding through AddVillagerFound skips
        // empty and repeated ids and raises the change event once per villager added.
        if (records != nullptr && level != nullptr && !Ids::Empty(level->get_title()))
            if (LevelRecord* record = records->GetLevelRecord(level->get_title()))
                for (int32_t i = 0; record->villagersFound != nullptr && i < record->villagersFound->Count(); ++i)
                    AddVillagerFound((*record->villagersFound)[i]);
        if (KeyActionData* keys = m_saveService->GetSavedData<KeyActionData>())
            m_currentData->saveServiceKeyActionKeys = keys->GetSavedData();
    }
    m_isCheckpointReached = false;
    m_currentData->coins = CoinsHeld();
    if (m_saveService != nullptr)
        if (TobbinData* tobbin = m_saveService->get_tobbinData())
        {
            m_currentData->tobbinLevel = tobbin->level;
            m_currentData->maxLevel = tobbin->maxLevel;
        }
    // The snapshots come last, so that they include the villagers, keys, coins and form levels
    // read above. They are separate objects because OnTobbinDeath writes into the checkpoint's,
    // which must not replace the level start's lists.
    m_levelStartData = ScriptNew<CheckpointData>(m_currentData);
    m_lastCheckpointData = ScriptNew<CheckpointData>(m_levelStartData);
    m_initialized = true;
}

void LevelStatistics::AddVillagerFound(ScriptString* villagerId)
{
    if (Ids::Empty(villagerId))
    {
        Framework::LogWarning("Cannot mark an empty or null villagerId as rescued. Taking no action.");
        return;
    }
    if (Ids::Contains(m_currentData->villagers, villagerId))
    {
        Framework::LogInfo("You are trying to mark villager " + Framework::Utf8(villagerId) +
                           " as rescued but it is already marked as rescued.");
        return;
    }
    // The event carries the count after the change: with two villagers held, a third raises it
    // with 3. Refused ids have returned above and raise nothing.
    m_currentData->villagers->Add(villagerId);
    DispatchRescuedVillagersChanged(m_currentData->villagers->Count());
}

void LevelStatistics::RemoveVillagerFound(ScriptString* villagerId)
{
    // Listeners hear of a removal only when the id was really in the list.
    if (!Ids::Remove(m_currentData->villagers, villagerId))
    {
        Framework::LogInfo("You are trying to remove a villager that is not in the list.");
        return;
    }
    DispatchRescuedVillagersChanged(m_currentData->villagers->Count());
}

bool LevelStatistics::IsVillagerFound(ScriptString* villagerId)
{
    Init();
    return Ids::Contains(m_currentData->villagers, villagerId);
}

IdList* LevelStatistics::GetFoundVillagers()
{
    // Callers get a copy, so changing it does not bypass the change event; GetActivatedCheckpoints
    // hands out the list itself.
    return Ids::Copy(m_currentData->villagers);
}

int32_t LevelStatistics::get_foundVillagerQuantity()
{
    // The null checks let this be asked before Awake, when the answer is 0.
    return m_currentData != nullptr && m_currentData->villagers != nullptr ? m_currentData->villagers->Count() : 0;
}

void LevelStatistics::LockInVillagers()
{
    SavedLevelRecords::RecordLevelInPlay(this);
}

// Activated checkpoints are kept beside the snapshots, not in them, so neither a death nor a quit
// takes an id out of this list.
void LevelStatistics::AddCheckpointActivated(ScriptString* id)
{
    if (id == nullptr)
        return;
    if (Ids::Contains(m_checkpointsActivated, id))
    {
        Framework::LogError("You are trying to add a checkpoint that is already in the list.");
        return;
    }
    m_checkpointsActivated->Add(id);
}

void LevelStatistics::RemoveCheckpointActivated(ScriptString* id)
{
    if (!Ids::Remove(m_checkpointsActivated, id))
        Framework::LogInfo("You are trying to remove a checkpoint that is not in the list.");
}

bool LevelStatistics::IsTreasureChestOpened(ScriptString* chestId)
{
    return Ids::Contains(m_currentData->chests, chestId);
}

// These keys are held in the level's data and are not written to the save's KeyActionData. A death
// keeps them, because OnTobbinDeath carries their list over.
void LevelStatistics::SetLevelKeyAction(ScriptString* key, bool setActive)
{
    if (Ids::Empty(key))
        return;
    Ids::SetPresent(m_currentData->levelKeyActionKeys, key, setActive);
}

// Asks the level's own keys, then the snapshot of the saved keys, then the save's live ones, so a
// key saved since the last snapshot is found too.
bool LevelStatistics::KeyActionKeyIsSet(ScriptString* id)
{
    if (Ids::Empty(id))
        return false;
    if (Ids::Contains(m_currentData->levelKeyActionKeys, id) ||
        Ids::Contains(m_currentData->saveServiceKeyActionKeys, id))
        return true;
    // Before Init the cached service is null, so it is looked up on the spot.
    SaveService* save = m_saveService != nullptr ? m_saveService : SaveService::Find();
    KeyActionData* keys = save != nullptr ? save->GetSavedData<KeyActionData>() : nullptr;
    return keys != nullptr && keys->KeyIsSet(id);
}

int32_t LevelStatistics::get_pixelsCollectedThisLevel()
{
    const int32_t start = m_levelStartData->coins;
    InventoryService* inventory = InventoryService::Find();
    if (inventory == nullptr)
        return start;
    const int32_t now = inventory->GetQuantity(CoinId());
    Framework::LogInfo("LevelStatistics is reporting that we earned " + std::to_string(now - start) +
                       " pixels. That's " + std::to_string(now) + " now minus " + std::to_string(start) +
                       " that we started with.");
    // Spending makes this negative: from a start of 40 coins, holding 55 gives 15 and holding 30
    // gives -10.
    return now - start;
}

void LevelStatistics::KeepSavedCoins()
{
    // Before Init there is no snapshot to update. Only the checkpoint's coin count changes;
    // m_levelStartData is left alone.
    if (m_initialized && m_lastCheckpointData != nullptr)
        m_lastCheckpointData->coins = CoinsHeld();
}

void LevelStatistics::DispatchRescuedVillagersChanged(int32_t newQuantity)
{
    RaiseEvent(RescuedVillagersChanged, newQuantity);
}

// Moves the purse to the given count by the difference: for a target of 50, holding 70 removes 20
// and holding 30 adds 20. An equal count touches nothing.
void LevelStatistics::RollBackCoins(int32_t newCoinQuantity)
{
    InventoryService* inventory = InventoryService::Find();
    if (inventory == nullptr)
        return;
    const int32_t have = inventory->GetQuantity(CoinId());
    if (newCoinQuantity < have)
        inventory->RemoveItem(CoinId(), have - newCoinQuantity);
    else if (newCoinQuantity > have)
        inventory->AddItem(CoinId(), newCoinQuantity - have, false);
}

void LevelStatistics::OnVillagerFound(ScriptObject* record)
{
    AddVillagerFound(static_cast<VillagerFoundEvent*>(record)->get_villagerId());
}

void LevelStatistics::OnChestOpened(ScriptObject* record)
{
    ScriptString* chestId = static_cast<ChestOpenedEvent*>(record)->get_chestId();
    // The same chest may be reported twice; its id is kept once.
    if (!Ids::Contains(m_currentData->chests, chestId))
        m_currentData->chests->Add(chestId);
}

void LevelStatistics::OnCheckpointReached(ScriptObject* record)
{
    auto* reached = static_cast<CheckpointReachedEvent*>(record);
    m_isCheckpointReached = true;
    SaveService* save = SaveService::Find();
    Tobbin* hero = reached->get_tobbin();
    PlayReader* play = PlayReader::get_current();
    // The hero's own form levels come first. The saved ones are used when there is no reader or it
    // finds no hero or stats.
    const bool fromHero =
        play != nullptr && play->ReadFormLevels(hero, &m_currentData->tobbinLevel, &m_currentData->maxLevel);
    if (TobbinData* tobbin = !fromHero && save != nullptr ? save->get_tobbinData() : nullptr)
    {
        m_currentData->tobbinLevel = tobbin->level;
        m_currentData->maxLevel = tobbin->maxLevel;
    }
    // PositionOf needs a hero, so without one the earlier position stays.
    if (play != nullptr && hero != nullptr)
        m_currentData->tobbinPosition = play->PositionOf(hero);
    if (InventoryService* inventory = reached->get_inventory())
        m_currentData->coins = inventory->GetQuantity(CoinId());
    KeyActionData* keys = save != nullptr ? save->GetSavedData<KeyActionData>() : nullptr;
    // Copied so that keys saved after this checkpoint do not slip into the snapshot.
    m_currentData->saveServiceKeyActionKeys = Ids::Copy(keys != nullptr ? keys->GetSavedData() : nullptr);
    // Must follow the updates above, or the snapshot would hold older values. Reaching the same
    // checkpoint again renews the snapshot; only the activated list rejects the repeated id.
    m_lastCheckpointData = ScriptNew<CheckpointData>(m_currentData);
    AddCheckpointActivated(reached->get_checkpointId());
}

void LevelStatistics::OnTobbinDeath(ScriptObject*)
{
    // Before the first checkpoint a death rolls nothing back here.
    if (!m_isCheckpointReached)
        return;
    // Rescued villagers and level keys survive a death, so their lists are moved into the snapshot
    // before it replaces m_currentData; afterwards they would be lost. The rest, opened chests
    // included, comes from the checkpoint. With 80 coins there and 95 at the death, 15 are taken
    // out.
    m_lastCheckpointData->villagers = m_currentData->villagers;
    m_lastCheckpointData->levelKeyActionKeys = m_currentData->levelKeyActionKeys;
    m_currentData = ScriptNew<CheckpointData>(m_lastCheckpointData);
    RollBackCoins(m_lastCheckpointData->coins);
    DispatchRescuedVillagersChanged(get_foundVillagerQuantity());
}

void LevelStatistics::OnQuitToMap(ScriptObject*)
{
    const std::string frame = std::to_string(RevazErevav::Time::get_frameCount());
    Framework::LogInfo(frame + " LevelStatistics received notice that we are QuittingToMap.");
    // Leaving the town undoes nothing: its purchases and form levels stay as they are.
    LevelData* level = get_currentLevel();
    if (level != nullptr && level->get_isTown())
        return;
    Framework::LogInfo(frame + " Setting max level to " + std::to_string(m_levelStartData->maxLevel) +
                       " and level to " + std::to_string(m_levelStartData->tobbinLevel));
    SaveService* save = SaveService::Find();
    if (TobbinData* tobbin = save != nullptr ? save->get_tobbinData() : nullptr)
    {
        tobbin->maxLevel = m_levelStartData->maxLevel;
        tobbin->level = m_levelStartData->tobbinLevel;
    }
    // The saved hero data was set above; the hero in play holds his own maximum and has to be told
    // separately.
    if (PlayReader* play = PlayReader::get_current())
        play->SetHeroMaxLevel(m_levelStartData->maxLevel);
    m_currentData = m_levelStartData;
    RollBackCoins(m_levelStartData->coins);
    if (KeyActionData* keys = save != nullptr ? save->GetSavedData<KeyActionData>() : nullptr)
        keys->LoadData(m_levelStartData->saveServiceKeyActionKeys);
    // The reload follows the resets. Placed before them, the level-start values would be written
    // over what was just loaded.
    if (save != nullptr)
        save->Load();
}

void LevelStatistics::OnLevelClear(ScriptObject*)
{
    // Nothing in this class sets the flag back, so it holds for the rest of the instance's life.
    m_levelCleared = true;
}
}

// The fields are registered as not serialized: progress inside a level is rebuilt by Awake and
// Init, and what must last goes through the save service.
SCRIPT_MEMBERS(Corvane::Speck::LevelStatistics)
{
    SCRIPT_STATIC_FIELD(instance).Private();
    SCRIPT_FIELD(m_checkpointsActivated).Private().NotSerialized();
    SCRIPT_FIELD(m_saveService).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_isCheckpointReached).Private().NotSerialized();
    SCRIPT_FIELD(m_lastCheckpointData).Private().NotSerialized();
    SCRIPT_FIELD(m_levelStartData).Private().NotSerialized();
    SCRIPT_FIELD(m_currentData).Private().NotSerialized();
    SCRIPT_FIELD(m_levelCleared).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(get_currentLevel);
    SCRIPT_METHOD(get_villagersInLevel);
    SCRIPT_METHOD(AddVillagerFound);
    SCRIPT_METHOD(RemoveVillagerFound);
    SCRIPT_METHOD(IsVillagerFound);
    SCRIPT_METHOD(GetFoundVillagers);
    SCRIPT_METHOD(get_foundVillagerQuantity);
    SCRIPT_METHOD(LockInVillagers);
    SCRIPT_METHOD(AddCheckpointActivated);
    SCRIPT_METHOD(RemoveCheckpointActivated);
    SCRIPT_METHOD(IsCheckpointActivated);
    SCRIPT_METHOD(IsTreasureChestOpened);
    SCRIPT_METHOD(SetLevelKeyAction);
    SCRIPT_METHOD(KeyActionKeyIsSet);
    SCRIPT_METHOD(get_pixelsCollectedThisLevel);
    SCRIPT_METHOD(KeepSavedCoins);
    SCRIPT_METHOD(get_isCheckpointReached);
    SCRIPT_METHOD(get_levelCleared);
}
