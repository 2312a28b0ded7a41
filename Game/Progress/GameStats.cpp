/*
 * Keeps the save's running totals and two statistics that can be started and stopped, one for
 * enemy hits and kills and one for hero deaths per room. All of them are fed by listeners on the
 * event bus. GameStatTracker writes straight into the save's GameStatsService, while the two
 * statistics count in their own tallies and totals. After a change they build their whole text
 * anew and raise StatChanged with it. Start has to come before Stop, since it creates the tallies
 * and adds the listeners that Stop removes.
 */
#include "Game/Progress/GameStats.h"

#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/PlayReader.h"
#include "Game/Progress/SaveParts.h"
#include "Game/Progress/SaveService.h"
#include "Game/Time/GameTime.h"

namespace Corvane::Speck
{
namespace
{
// "{" + the real time since start-up + "} " + the text.
void StatWarning(const std::string& text)
{
    Framework::LogWarning("{" + Ids::RealTime() + "} " + text);
}

// A key not yet in the tally leaves count at 0, so its first event stores 1 and the next one 2.
// set_Item adds or overwrites, where Add would raise an error on a key already there.
void AddOne(StatTally* tally, ScriptString* key)
{
    int32_t count = 0;
    tally->TryGetValue(key, &count);
    tally->set_Item(key, count + 1);
}

// Gives one line per key, each ended by a line break: key "bat" with value 3 and label " hits: "
// becomes "bat hits: 3". A null tally, as before Start, gives no lines.
std::string TallyLines(StatTally* tally, const char* label)
{
    std::string text;
    for (int32_t i = 0; tally != nullptr && i < tally->get_Count(); ++i)
        text += Framework::Utf8(tally->KeyAt(i)) + label + std::to_string(tally->ValueAt(i)) + "\n";
    return text;
}

// The id of an enemy record, counted in the tally; the warnings say why one is not.
bool CountEnemy(StatTally* tally, ScriptString* id)
{
    if (ScriptRuntime::StringIsNullOrEmpty(id))
    {
        StatWarning("Heard that a null or empty enemy id died. Weird.");
        // False tells the handler to leave its total alone and to notify nobody.
        return false;
    }
    if (tally == nullptr)
    {
        StatWarning("Listening to enemy kill events but no way to track it.");
        return false;
    }
    AddOne(tally, id);
    return true;
}

// Goes through Required because saveService is null until Start has set it.
GameStatsService* Totals(SaveService* save)
{
    return Framework::Required(save)->get_gameStats();
}
}

void GameStatTracker::Start()
{
    saveService = SaveService::Find();
}

void GameStatTracker::Update()
{
    // Adds up GameTime's delta at each update, so the total follows the game's clock and not the
    // wall clock.
    Totals(saveService)->timeSpent += GameTime::get_deltaTime();
}

void GameStatTracker::OnEnable()
{
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<TobbinDeathEvent>(BusHandler<&GameStatTracker::OnTobbinDeath>(this));
    bus->AddListener<TobbinKilledEnemyEvent>(BusHandler<&GameStatTracker::OnTobbinKilledEnemy>(this));
    bus->AddListener<LevelEndReachedEvent>(BusHandler<&GameStatTracker::OnLevelEndReached>(this));
}

// Mirrors OnEnable event by event; a listener left behind would keep counting while the tracker is
// disabled.
void GameStatTracker::OnDisable()
{
    EventBus* bus = EventBus::m_instance;
    // The field is read without get_instance, so it can be null, and then there is nothing to
    // remove.
    if (bus == nullptr)
        return;
    bus->RemoveListener<TobbinDeathEvent>(BusHandler<&GameStatTracker::OnTobbinDeath>(this));
    bus->RemoveListener<TobbinKilledEnemyEvent>(BusHandler<&GameStatTracker::OnTobbinKilledEnemy>(this));
    bus->RemoveListener<LevelEndReachedEvent>(BusHandler<&GameStatTracker::OnLevelEndReached>(this));
}

void GameStatTracker::OnTobbinDeath(ScriptObject*)
{
    ++Totals(saveService)->deathCount;
}

void GameStatTracker::OnTobbinKilledEnemy(ScriptObject*)
{
    ++Totals(saveService)->enemiesKilled;
}

void GameStatTracker::OnLevelEndReached(ScriptObject*)
{
    auto* statistics = RevazErevav::Object::FindObjectOfType<LevelStatistics>();
    Totals(saveService)->pixelsCollected += Framework::Required(statistics)->get_pixelsCollectedThisLevel();
}

void EnemyKillsGameStat::Start()
{
    // A second Start must not reach the AddListener calls, or each event would be delivered, and
    // so counted, twice.
    if (m_running)
    {
        StatWarning("EnemyKillsGameStat is already running.");
        return;
    }
    // The tallies are made before the listeners are added, so the first event already finds one to
    // count in. New objects also drop the per-enemy counts of an earlier run.
    deathTally = ScriptNew<StatTally>();
    hitTally = ScriptNew<StatTally>();
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<EnemyDiedEvent>(BusHandler<&EnemyKillsGameStat::HandleEnemyDiedEvent>(this));
    bus->AddListener<EnemyHitEvent>(BusHandler<&EnemyKillsGameStat::HandleEnemyHitEvent>(this));
    m_running = true;
}

// The tallies are kept, so get_statString still gives the results after stopping; the next Start
// replaces them.
void EnemyKillsGameStat::Stop()
{
    if (!m_running)
        StatWarning("Stopping EnemyKillsGameStat even though it was not running.");
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<EnemyDiedEvent>(BusHandler<&EnemyKillsGameStat::HandleEnemyDiedEvent>(this));
    bus->RemoveListener<EnemyHitEvent>(BusHandler<&EnemyKillsGameStat::HandleEnemyHitEvent>(this));
    m_running = false;
}

void EnemyKillsGameStat::HandleEnemyDiedEvent(ScriptObject* e)
{
    // An event of another type casts to null and is passed on as a null id, so CountEnemy warns
    // about it and nothing is counted.
    auto* died = dynamic_cast<EnemyDiedEvent*>(e);
    if (!CountEnemy(deathTally, died != nullptr ? died->get_enemyId() : nullptr))
        return;
    ++m_totalDeaths;
    DispatchStatChanged();
}

void EnemyKillsGameStat::HandleEnemyHitEvent(ScriptObject* e)
{
    auto* hit = dynamic_cast<EnemyHitEvent*>(e);
    if (!CountEnemy(hitTally, hit != nullptr ? hit->get_enemyId() : nullptr))
        return;
    ++m_totalHits;
    DispatchStatChanged();
}

// The text is built once per change and the same string goes to all listeners.
void EnemyKillsGameStat::DispatchStatChanged()
{
    RaiseEvent(StatChanged, get_statString());
}

// For one enemy "bat", hit three times and killed once, the lines are "bat hits: 3", "Total hits:
// 3", "bat kills: 1" and "Total kills: 1", with no line break after the last. Before the first
// Start only the two total lines appear, both 0.
ScriptString* EnemyKillsGameStat::get_statString()
{
    return Framework::Text(TallyLines(hitTally, " hits: ") + "Total hits: " + std::to_string(m_totalHits) + "\n" +
                           TallyLines(deathTally, " kills: ") + "Total kills: " + std::to_string(m_totalDeaths));
}

void TobbinDeathsGameStat::Start()
{
    // Returning here keeps the listener from being added twice and the running tally from being
    // replaced.
    if (m_running)
    {
        StatWarning("TobbinDeathsGameStat is already running.");
        return;
    }
    deadlyRooms = ScriptNew<StatTally>();
    EventBus::get_instance()->AddListener<TobbinDeathEvent>(BusHandler<&TobbinDeathsGameStat::HandleTobbinDiedEvent>(this));
    m_running = true;
}

void TobbinDeathsGameStat::Stop()
{
    if (!m_running)
        StatWarning("Stopping TobbinDeathsGameStat even though it was not running.");
    EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(
        BusHandler<&TobbinDeathsGameStat::HandleTobbinDiedEvent>(this));
    m_running = false;
}

void TobbinDeathsGameStat::HandleTobbinDiedEvent(ScriptObject* e)
{
    // Counted before the event data is checked, so a death without a room still raises the total
    // and is announced. With two deaths in room A and one without a room, the text says 2 for A
    // and 3 in total.
    ++m_totalDeaths;
    auto* death = dynamic_cast<TobbinDeathEvent*>(e);
    PlayReader* play = PlayReader::get_current();
    if (deadlyRooms != nullptr && death != nullptr && death->get_deadlyRoom() != nullptr)
        AddOne(deadlyRooms, play != nullptr ? play->RoomText(death->get_deadlyRoom()) : Framework::Text(""));
    else
        StatWarning("We're getting some null dead event data.");
    DispatchStatChanged();
}

void TobbinDeathsGameStat::DispatchStatChanged()
{
    RaiseEvent(StatChanged, get_statString());
}

// The rooms come in the tally's own index order, not sorted by name or count.
ScriptString* TobbinDeathsGameStat::get_statString()
{
    std::string text;
    for (int32_t i = 0; deadlyRooms != nullptr && i < deadlyRooms->get_Count(); ++i)
        text += "Deaths in " + Framework::Utf8(deadlyRooms->KeyAt(i)) + ": " + std::to_string(deadlyRooms->ValueAt(i)) +
                "\n";
    return Framework::Text(text + "Total Tobbin deaths: " + std::to_string(m_totalDeaths));
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameStatTracker)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_FIELD(saveService).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::GameStatInterface) {}

// Only the interface is declared, which lets the runtime treat the object as a GameStatInterface.
SCRIPT_MEMBERS(Corvane::Speck::EnemyKillsGameStat)
{
    builder.Interface<Corvane::Speck::GameStatInterface>();
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinDeathsGameStat)
{
    builder.Interface<Corvane::Speck::GameStatInterface>();
}
