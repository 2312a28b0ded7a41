// Keeps the save's GameStatsService up to date while it is active: game time, deaths, kills, each
// finished level's pixels.
#pragma once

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
}
