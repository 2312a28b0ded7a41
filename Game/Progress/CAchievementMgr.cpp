/*
 * Keeps one status in memory per listed achievement id and sends the progress from events and
 * testers through Award, which calls the listeners when a status completes. Start has to build the
 * status map first, since Query finds nothing before that. Boss deaths come from the bus and are
 * matched by enemy id; an inventory event starts the item tester, and Process starts both testers.
 * The testers recompute their conditions from saved and live data on each run, and Award ignores a
 * status that is already complete, so repeated runs do not notify twice.
 */
#include "Game/Progress/CAchievementMgr.h"

#include <cmath>
#include <limits>
#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Consumable.h"
#include "Game/Progress/BusHandler.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelRecord.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Game/Progress/SavedLevelRecords.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace
{
ScriptString* AchievementText(const char* text)
{
    return Framework::Text(text);
}

// The whole text has to match, case included, and a null id matches nothing.
bool Same(ScriptString* a, const char* b)
{
    return a != nullptr && Framework::Utf8(a) == b;
}

// The levels the villager tester counts, by world; each holds three villagers.
ScriptArrayOf<ScriptString*>* LevelNames(const char* world, int32_t count)
{
    // Numbers run from 1: "Forest 1" with a count of 8 gives "Forest 1-1" to "Forest 1-8". The
    // text must equal the level titles and record keys, or the level adds nothing.
    auto* names = ScriptNewArray<ScriptString*>(count);
    for (int32_t i = 0; i < count; ++i)
        (*names)[i] = Framework::Text(std::string(world) + "-" + std::to_string(i + 1));
    return names;
}

struct WorldVillagers
{
    const char* levelPrefix;
    int32_t levels;
    const char* achievement;
};

constexpr WorldVillagers kWorlds[] = {
    {"Forest 1", 8, "ACH_FOREST_VILLAGERS_SAVED"}, {"Swamp 2", 8, "ACH_SWAMP_VILLAGERS_SAVED"},
    {"Caves 3", 8, "ACH_CAVES_VILLAGERS_SAVED"},   {"Lava 4", 8, "ACH_LAVA_VILLAGERS_SAVED"},
    {"Castle 5", 4, "ACH_CASTLE_VILLAGERS_SAVED"},
};
// The sum of the level counts in kWorlds, 4 * 8 + 4. Change both together, because the half and
// full villager thresholds are worked out from this number.
constexpr int32_t kLevelsCounted = 36;

// The bosses by exact id, in world order.
constexpr const char* kBosses[][2] = {
    {"DragonBeetleBoss", "ACH_FOREST_BOSS_DEFEATED"}, {"SwampBossPhase1", "ACH_SWAMP_BOSS_DEFEATED"},
    {"CaveBoss", "ACH_CAVES_BOSS_DEFEATED"},           {"LavaBoss", "ACH_LAVA_BOSS_DEFEATED"},
    {"DarkQueenBoss", "ACH_CASTLE_BOSS_DEFEATED"},
};

// A tester run when the routine starts; it ends on its next step.
bool VillagerTesterStep(FrameworkRoutine& routine)
{
    // Only state 0 does any work. The yield below moves the routine on to state 1, so each
    // coroutine tests once.
    if (routine.state != 0)
        return false;
    static_cast<CAchievementMgr*>(routine.self)->AchievementTester();
    return routine.Yield(1, nullptr);
}

bool ItemTesterStep(FrameworkRoutine& routine)
{
    if (routine.state != 0)
        return false;
    static_cast<CAchievementMgr*>(routine.self)->ItemAchievementTester();
    return routine.Yield(1, nullptr);
}
}

CAchievementMgr* CAchievementMgr::get_instance()
{
    // A cached manager that is no longer alive is looked up again by object name. A failed search
    // leaves null in the cache, so a later call searches once more.
    if (!Framework::IsAlive(m_Inst))
    {
        RevazErevav::GameObject* holder = RevazErevav::GameObject::Find(Framework::Text(kObjectName));
        m_Inst = holder != nullptr ? holder->GetComponent<CAchievementMgr>() : nullptr;
    }
    return m_Inst;
}

void CAchievementMgr::Awake()
{
    DontDestroyOnLoad(get_gameObject());
}

void CAchievementMgr::Start()
{
    // Every run of Start begins with an empty map, so progress is not carried over from an earlier
    // one. OnDestroy also takes a non-null map as the sign that Start has run.
    m_AchievementStatus = ScriptNew<AchievementStatusMap>();
    if (m_Achievements != nullptr)
        for (int32_t i = 0; i < m_Achievements->Count(); ++i)
        {
            CAchievement* achievement = (*m_Achievements)[i];
            // One status per id: a repeated id keeps the first definition's.
            if (achievement == nullptr || achievement->m_AchievementId == nullptr ||
                m_AchievementStatus->ContainsKey(achievement->m_AchievementId))
                continue;
            auto* status = ScriptNew<CAchievementStatus>();
            status->m_Ref = achievement;
            m_AchievementStatus->Add(achievement->m_AchievementId, status);
        }
    // Subscribed only after the statuses exist, so an event that arrives at once finds them in the
    // map.
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<InventoryEvent>(BusHandler<&CAchievementMgr::HandleEvent_OnCurrencyChange>(this));
    bus->AddListener<TobbinKilledEnemyEvent>(BusHandler<&CAchievementMgr::HandleEvent_TobbinKilledEnemy>(this));
    bus->AddListener<EnemyDiedEvent>(BusHandler<&CAchievementMgr::HandleEnemyDied>(this));
}

void CAchievementMgr::OnDestroy()
{
    // A manager that goes stops hearing the bus, so no event reaches a destroyed component.
    if (m_AchievementStatus == nullptr)
        return;
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<InventoryEvent>(BusHandler<&CAchievementMgr::HandleEvent_OnCurrencyChange>(this));
    bus->RemoveListener<TobbinKilledEnemyEvent>(BusHandler<&CAchievementMgr::HandleEvent_TobbinKilledEnemy>(this));
    bus->RemoveListener<EnemyDiedEvent>(BusHandler<&CAchievementMgr::HandleEnemyDied>(this));
    // Clears the cache only if it holds this manager, so that another manager cached in the
    // meantime stays.
    if (m_Inst == this)
        m_Inst = nullptr;
}

CAchievementStatus* CAchievementMgr::Query(ScriptString* key)
{
    CAchievementStatus* status = nullptr;
    if (m_AchievementStatus == nullptr || key == nullptr || !m_AchievementStatus->TryGetValue(key, &status))
        return nullptr;
    return status;
}

void CAchievementMgr::Award(ScriptString* key, float achVal)
{
    // Progress adds up rather than replacing the old value: two awards of 0.5 leave 0.5 and then
    // 1.0, and only the second calls the listeners. Unknown ids, null ids and completed
    // achievements end here without a message.
    CAchievementStatus* status = Query(key);
    if (status == nullptr || status->get_IsCompleted())
        return;
    // Progress that makes the value no number, or minus infinity, would stay in it for the rest
    // of the run, so that no later award could complete the achievement.
    const float value = status->get_value() + achVal;
    if (std::isnan(value) || value == -std::numeric_limits<float>::infinity())
    {
        Framework::LogError("Achievement " + Framework::Utf8(key) + " refuses the progress " +
                            ScriptRuntime::FormatFloat(achVal, "") + ": it leaves no number to complete.");
        return;
    }
    // Stored before UpdateStatus, which judges completion by the stored value. Plus infinity
    // passes the check above, because it still counts as having reached 1.
    status->set_value(value);
    if (status->UpdateStatus())
        RaiseEvent(ListenersDelegate, status);
}

void CAchievementMgr::Process()
{
    StartCoroutine(AchievementTesterAsync());
    StartCoroutine(ItemAchievementTesterAsync());
}

ScriptObject* CAchievementMgr::AchievementTesterAsync()
{
    return FrameworkRoutine::Make(&VillagerTesterStep, this);
}

ScriptObject* CAchievementMgr::ItemAchievementTesterAsync()
{
    return FrameworkRoutine::Make(&ItemTesterStep, this);
}

void CAchievementMgr::HandleEvent_OnCurrencyChange(ScriptObject*)
{
    // The event's content is not read; any inventory event simply has the item conditions tested
    // again.
    StartCoroutine(ItemAchievementTesterAsync());
}

void CAchievementMgr::HandleEvent_TobbinKilledEnemy(ScriptObject* e)
{
    // The cast relies on Start having registered this handler for TobbinKilledEnemyEvent; the two
    // must change together.
    if (e != nullptr)
        CheckBossKillAchievements(static_cast<TobbinKilledEnemyEvent*>(e)->get_enemyId());
}

void CAchievementMgr::HandleEnemyDied(ScriptObject* e)
{
    if (e != nullptr)
        CheckBossKillAchievements(static_cast<EnemyDiedEvent*>(e)->get_enemyId());
}

void CAchievementMgr::CheckBossKillAchievements(ScriptString* enemyId)
{
    // Both kill events lead here, so one boss may be reported twice; the second award then meets a
    // completed status and does nothing. An enemy outside the table awards nothing.
    for (const auto& boss : kBosses)
        if (Same(enemyId, boss[0]))
        {
            Award(AchievementText(boss[1]), 1.0f);
            return;
        }
}

int32_t CAchievementMgr::GetVillagerFoundCount(ScriptArrayOf<ScriptString*>* levelNames, ScriptString* achID)
{
    SaveService* save = get_saveService();
    SavedLevelRecords* records = save != nullptr ? save->get_savedLevelRecords() : nullptr;
    // No list of levels is none of them, not all of them.
    if (levelNames == nullptr || records == nullptr || GameDataService::Find() == nullptr)
        return 0;
    int32_t found = 0;
    // The level in play counts live; outside a level (no statistics or no current level) no name
    // adds anything.
    LevelStatistics* statistics = LevelStatistics::get_instance();
    for (ScriptString* name : *levelNames)
    {
        LevelData* current = Framework::IsAlive(statistics) ? LevelStatistics::get_currentLevel() : nullptr;
        if (current == nullptr)
            break;
        // The level in play uses its live count in place of its saved record, so its villagers are
        // not counted twice.
        if (current->get_title() != nullptr && Framework::Utf8(current->get_title()) == Framework::Utf8(name))
        {
            const int32_t here = statistics->get_foundVillagerQuantity();
            found += here;
            if (here == kVillagersPerLevel)
                Award(AchievementText("ACH_LEVEL_ALLVILLAGERS"), 1.0f);
        }
        else if (LevelRecord* record = records->GetLevelRecord(name))
            found += record->villagersFound->Count();
    }
    // Eight levels need 24 villagers and the four castle levels need 12. The count is returned
    // even when it falls short, because the caller adds up the worlds.
    if (found >= kVillagersPerLevel * levelNames->GetLength())
        Award(achID, 1.0f);
    return found;
}

void CAchievementMgr::AchievementTester()
{
    int32_t total = 0;
    // Each call also awards its own world's achievement when that world is complete, so the sum is
    // not the loop's only effect.
    for (const WorldVillagers& world : kWorlds)
        total += GetVillagerFoundCount(LevelNames(world.levelPrefix, world.levels), AchievementText(world.achievement));
    // 3 * 36 gives 108, so the half award starts at 54. The two tests are independent: a total of
    // 108 passes both.
    const int32_t maximum = kVillagersPerLevel * kLevelsCounted;
    if (total >= maximum / 2)
        Award(AchievementText("ACH_HALFVILLAGERS_SAVED"), 1.0f);
    if (total >= maximum)
        Award(AchievementText("ACH_ALLVILLAGERS_SAVED"), 1.0f);
}

// The purchase achievements are read from what the slot holds, not from the frame of a purchase,
// so a run that starts over a saved slot completes them again at its first test.
void CAchievementMgr::ItemAchievementTester()
{
    if (InventoryService* inventory = get_inventory())
    {
        if (inventory->GetUnpurchasedUpgrades()->Count() == 0)
            Award(AchievementText("ACH_UPGRADE_PURCHASE_ALL"), 1.0f);
        else if (inventory->GetUpgrades()->Count() > 0)
            Award(AchievementText("ACH_UPGRADE_PURCHASE"), 1.0f);
        if (inventory->get_availableConsumableSlots() <= 2)
            Award(AchievementText("ACH_ITEM_PURCHASE"), 1.0f);
    }
    // Tested outside the inventory block, so heart containers count even when no inventory service
    // is found. The award for all of them needs the first, second and third together.
    if (Consumable::HasBeenPurchased(AchievementText(Consumable::FirstHeartContainer)))
    {
        Award(AchievementText("ACH_HEARTCON_PURCHASE"), 1.0f);
        Award(AchievementText("ACH_ITEM_PURCHASE"), 1.0f);
        if (Consumable::HasBeenPurchased(AchievementText(Consumable::SecondHeartContainer)) &&
            Consumable::HasBeenPurchased(AchievementText(Consumable::ThirdHeartContainer)))
            Award(AchievementText("ACH_HEARTCON_PURCHASE_ALL"), 1.0f);
    }
    SaveService* save = get_saveService();
    // Compares the running total in the statistics, not the coins held now: 11239 is not enough,
    // 11240 is.
    if (save != nullptr && save->get_gameStats() != nullptr && save->get_gameStats()->pixelsCollected >= kPixelsForAchievement)
        Award(AchievementText("ACH_COLLECTED_PIXELS"), 1.0f);
}

InventoryService* CAchievementMgr::get_inventory()
{
    // Searched again once the cached service is no longer alive. The result may still be null, so
    // callers check it.
    if (!Framework::IsAlive(m_Inventory))
        m_Inventory = InventoryService::Find();
    return m_Inventory;
}

SaveService* CAchievementMgr::get_saveService()
{
    // Renewed in the same way as the inventory; the villager and pixel tests both treat null as
    // nothing saved.
    if (!Framework::IsAlive(m_SaveService))
        m_SaveService = SaveService::Find();
    return m_SaveService;
}
}

SCRIPT_MEMBERS(Corvane::Speck::CAchievementMgr)
{
    // The list of definitions is the one field not marked private and unserialized; Start builds
    // the status map, and the getters fill the two service caches.
    SCRIPT_FIELD(m_Achievements);
    SCRIPT_FIELD(m_AchievementStatus).Private().NotSerialized();
    SCRIPT_FIELD(m_Inventory).Private().NotSerialized();
    SCRIPT_FIELD(m_SaveService).Private().NotSerialized();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Subscribe);
    SCRIPT_METHOD(Unsubscribe);
    SCRIPT_METHOD(Query);
    SCRIPT_METHOD(Award);
    SCRIPT_METHOD(Process);
    SCRIPT_METHOD(AchievementTester);
    SCRIPT_METHOD(ItemAchievementTester);
    SCRIPT_METHOD(GetVillagerFoundCount);
    SCRIPT_METHOD(AchievementTesterAsync);
    SCRIPT_METHOD(ItemAchievementTesterAsync);
    SCRIPT_METHOD(get_inventory);
    SCRIPT_METHOD(get_saveService);
}
