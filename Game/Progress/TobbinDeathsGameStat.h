// Counts, between Start and Stop, the hero's deaths per room, and tells its readable text to its
// listeners after each change.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Progress/EnemyKillsGameStat.h"
#include "Game/Progress/GameStatInterface.h"

namespace Corvane::Speck
{
class TobbinDeathsGameStat : public ScriptObject, public virtual GameStatInterface
{
    SCRIPT_CLASS(TobbinDeathsGameStat, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TobbinDeathsGameStat")
public:
    void add_StatChanged(CvCallback* listener) override { StatChanged.push_back(listener); }
    void remove_StatChanged(CvCallback* listener) override { RemoveLastSame(StatChanged, listener); }
    // Deaths per room, then their total.
    ScriptString* get_statString() override;
    void Start() override;
    void Stop() override;
    void HandleTobbinDiedEvent(ScriptObject* e);
    void DispatchStatChanged();

    StatTally* deadlyRooms = nullptr;
    int32_t m_totalDeaths = 0;
    bool m_running = false;
    CvCallbackList StatChanged;
};
}
