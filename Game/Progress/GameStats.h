// Play statistics around the slot's totals: GameStatTracker keeps the save's GameStatsService up
// to date while it is active (game time, deaths, kills, each finished level's pixels); the
// statistics objects count, between Start and Stop, kills and hits per enemy id or the hero's
// deaths per room, and tell their readable text to their listeners after each change.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class SaveService;

class GameStatTracker : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GameStatTracker, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "GameStatTracker")
public:
    void Start();
    void Update();
    void OnEnable();
    void OnDisable();
    void OnTobbinDeath(ScriptObject* e);
    void OnTobbinKilledEnemy(ScriptObject* e);
    void OnLevelEndReached(ScriptObject* e);

    SaveService* saveService = nullptr;
};

// Listeners take the statistic's text (ScriptString*).
struct GameStatInterface
{
    SCRIPT_VIRTUAL_INTERFACE(GameStatInterface, kGameAssemblyName, "Corvane.Speck", "GameStatInterface")
public:
    virtual ~GameStatInterface() = default;
    virtual void add_StatChanged(CvCallback* listener) = 0;
    virtual void remove_StatChanged(CvCallback* listener) = 0;
    virtual ScriptString* get_statString() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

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
