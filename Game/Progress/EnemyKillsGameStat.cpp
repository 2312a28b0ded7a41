/*
 * Counts enemy hits and deaths heard on the event bus. Start makes the tallies and adds two bus
 * listeners; each event then goes through one shared check, which adds to the tally for its enemy
 * id. Only a counted event raises the matching total and sends the whole text to the StatChanged
 * listeners. Stop takes the listeners off the bus but keeps the numbers, so the text can still be
 * read afterwards.
 */
#include "Game/Progress/EnemyKillsGameStat.h"

#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/BusHandler.h"
#include "Game/Progress/GameStatSupport.h"

namespace Corvane::Speck
{
namespace
{
// Gives one line per id, such as "bat hits: 3" for the id "bat". A tally that is still null, as
// before the first Start, gives an empty text.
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
}

void EnemyKillsGameStat::Start()
{
    // A second Start would replace the running tallies and listen twice, counting each event
    // double.
    if (m_running)
    {
        StatWarning("EnemyKillsGameStat is already running.");
        return;
    }
    deathTally = ScriptNew<StatTally>();
    hitTally = ScriptNew<StatTally>();
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<EnemyDiedEvent>(BusHandler<&EnemyKillsGameStat::HandleEnemyDiedEvent>(this));
    bus->AddListener<EnemyHitEvent>(BusHandler<&EnemyKillsGameStat::HandleEnemyHitEvent>(this));
    m_running = true;
}

void EnemyKillsGameStat::Stop()
{
    // Only warns and carries on with the removal below.
    if (!m_running)
        StatWarning("Stopping EnemyKillsGameStat even though it was not running.");
    EventBus* bus = EventBus::get_instance();
    // Must name the same methods and target as Start, since that is how the bus finds the entries
    // to remove.
    bus->RemoveListener<EnemyDiedEvent>(BusHandler<&EnemyKillsGameStat::HandleEnemyDiedEvent>(this));
    bus->RemoveListener<EnemyHitEvent>(BusHandler<&EnemyKillsGameStat::HandleEnemyHitEvent>(this));
    m_running = false;
}

void EnemyKillsGameStat::HandleEnemyDiedEvent(ScriptObject* e)
{
    // An event that is null or of another type gives a null id here, which CountEnemy turns down
    // with a warning.
    auto* died = dynamic_cast<EnemyDiedEvent*>(e);
    if (!CountEnemy(deathTally, died != nullptr ? died->get_enemyId() : nullptr))
        return;
    // Raised only after the tally took the id, and before the dispatch, so that listeners read the
    // new total.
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

void EnemyKillsGameStat::DispatchStatChanged()
{
    RaiseEvent(StatChanged, get_statString());
}

ScriptString* EnemyKillsGameStat::get_statString()
{
    // With one enemy "bat" hit twice and killed once, the lines are "bat hits: 2", "Total hits:
    // 2", "bat kills: 1" and "Total kills: 1", with no line break after the last.
    return Framework::Text(TallyLines(hitTally, " hits: ") + "Total hits: " + std::to_string(m_totalHits) + "\n" +
                           TallyLines(deathTally, " kills: ") + "Total kills: " + std::to_string(m_totalDeaths));
}
}

SCRIPT_MEMBERS(Corvane::Speck::EnemyKillsGameStat)
{
    builder.Interface<Corvane::Speck::GameStatInterface>();
}
