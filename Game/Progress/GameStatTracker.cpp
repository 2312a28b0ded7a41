/*
 * Adds play time, deaths, kills and collected pixels to the totals held by the save. Start fetches
 * the save service that Update and the event handlers all write through, and OnEnable and
 * OnDisable decide when the bus delivers events. The counts stop at the end of the integer range
 * instead of wrapping.
 */
#include "Game/Progress/GameStatTracker.h"

#include <cstdint>
#include <limits>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Progress/BusHandler.h"
#include "Game/Progress/GameStatsService.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace
{
// Update and the handlers reach the totals through here, so the check on the save service stands
// in one place. The service is null until Start has run.
GameStatsService* Totals(SaveService* save)
{
    return Framework::Required(save)->get_gameStats();
}

// A total read from a save may stand anywhere in its range: a count added to it holds at the
// range's end rather than overflow.
void AddHeld(int32_t& total, int32_t amount)
{
    // The builtin stores the wrapped sum even when it reports overflow, so the limit has to
    // overwrite it: 2147483647 plus 1 ends at 2147483647. The sign of the amount tells which end
    // was passed.
    if (__builtin_add_overflow(total, amount, &total))
        total = amount > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}
}

void GameStatTracker::Start()
{
    saveService = SaveService::Find();
}

void GameStatTracker::Update()
{
    Totals(saveService)->timeSpent += GameTime::get_deltaTime();
}

void GameStatTracker::OnEnable()
{
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<TobbinDeathEvent>(BusHandler<&GameStatTracker::OnTobbinDeath>(this));
    bus->AddListener<TobbinKilledEnemyEvent>(BusHandler<&GameStatTracker::OnTobbinKilledEnemy>(this));
    bus->AddListener<LevelEndReachedEvent>(BusHandler<&GameStatTracker::OnLevelEndReached>(this));
}

// Each listener added in OnEnable needs its counterpart here, or the disabled tracker would go on
// counting that event.
void GameStatTracker::OnDisable()
{
    // Reads the field directly, as it may be null; then there is no bus to leave.
    EventBus* bus = EventBus::m_instance;
    if (bus == nullptr)
        return;
    bus->RemoveListener<TobbinDeathEvent>(BusHandler<&GameStatTracker::OnTobbinDeath>(this));
    bus->RemoveListener<TobbinKilledEnemyEvent>(BusHandler<&GameStatTracker::OnTobbinKilledEnemy>(this));
    bus->RemoveListener<LevelEndReachedEvent>(BusHandler<&GameStatTracker::OnLevelEndReached>(this));
}

void GameStatTracker::OnTobbinDeath(ScriptObject*)
{
    AddHeld(Totals(saveService)->deathCount, 1);
}

void GameStatTracker::OnTobbinKilledEnemy(ScriptObject*)
{
    AddHeld(Totals(saveService)->enemiesKilled, 1);
}

// Without the level's statistics the end warns instead of failing inside the bus, where the
// failure would keep the end from the listeners after this one.
void GameStatTracker::OnLevelEndReached(ScriptObject*)
{
    // Searched for at each level end, so no reference to one level's statistics is carried into
    // the next.
    auto* statistics = RevazErevav::Object::FindObjectOfType<LevelStatistics>();
    if (!Framework::IsAlive(statistics))
    {
        Framework::LogWarning("No LevelStatistics at the level's end: its pixels are not counted.");
        return;
    }
    AddHeld(Totals(saveService)->pixelsCollected, statistics->get_pixelsCollectedThisLevel());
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
