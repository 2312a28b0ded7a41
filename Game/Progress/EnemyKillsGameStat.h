// Counts, between Start and Stop, kills and hits per enemy id, and tells its readable text to its
// listeners after each change.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Progress/GameStatInterface.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"

namespace Corvane::Speck
{
using StatTally = System::Collections::Generic::Dictionary<ScriptString*, int32_t>;

class EnemyKillsGameStat : public ScriptObject, public virtual GameStatInterface
{
    SCRIPT_CLASS(EnemyKillsGameStat, ScriptObject, kGameAssemblyName, "Corvane.Speck", "EnemyKillsGameStat")
public:
    void add_StatChanged(CvCallback* listener) override { StatChanged.push_back(listener); }
    void remove_StatChanged(CvCallback* listener) override { RemoveLastSame(StatChanged, listener); }
    // Hits per id, their total, kills per id, their total; one line each.
    ScriptString* get_statString() override;
    void Start() override;
    void Stop() override;
    void HandleEnemyDiedEvent(ScriptObject* e);
    void HandleEnemyHitEvent(ScriptObject* e);
    void DispatchStatChanged();

    StatTally* deathTally = nullptr;
    int32_t m_totalDeaths = 0;
    StatTally* hitTally = nullptr;
    int32_t m_totalHits = 0;
    bool m_running = false;
    CvCallbackList StatChanged;
};
}
