/*
 * Tallies hero deaths by room from bus events and passes the resulting text to the stat's
 * listeners. Start makes a fresh tally and subscribes, each event goes through
 * HandleTobbinDiedEvent to DispatchStatChanged, and Stop unsubscribes but keeps the tally, so the
 * text can still be read afterwards.
 */
#include "Game/Progress/TobbinDeathsGameStat.h"

#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/BusHandler.h"
#include "Game/Progress/GameStatSupport.h"
#include "Game/Progress/PlayReader.h"

namespace Corvane::Speck
{
void TobbinDeathsGameStat::Start()
{
    // A second Start returns before the tally is replaced and before the handler is added again.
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
    // Only a warning: the removal and the reset of the flag below run either way.
    if (!m_running)
        StatWarning("Stopping TobbinDeathsGameStat even though it was not running.");
    EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(
        BusHandler<&TobbinDeathsGameStat::HandleTobbinDiedEvent>(this));
    m_running = false;
}

void TobbinDeathsGameStat::HandleTobbinDiedEvent(ScriptObject* e)
{
    // Counted before the event is checked, so a death without a room still raises the total. The
    // total can therefore be higher than the sum of the rooms.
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

ScriptString* TobbinDeathsGameStat::get_statString()
{
    std::string text;
    // The tally is null until the first Start, which leaves just the total line. Two deaths in
    // room A and one in B give "Deaths in A: 2", "Deaths in B: 1" and "Total Tobbin deaths: 3",
    // each on its own line.
    for (int32_t i = 0; deadlyRooms != nullptr && i < deadlyRooms->get_Count(); ++i)
        text += "Deaths in " + Framework::Utf8(deadlyRooms->KeyAt(i)) + ": " + std::to_string(deadlyRooms->ValueAt(i)) +
                "\n";
    return Framework::Text(text + "Total Tobbin deaths: " + std::to_string(m_totalDeaths));
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinDeathsGameStat)
{
    builder.Interface<Corvane::Speck::GameStatInterface>();
}
