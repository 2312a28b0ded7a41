// EnemyLog: the enemy test room's script. At its start it binds the scene's hero (as the gameplay
// presenter will) and brings its enemy to life (as a placement would); it logs the enemies' bus
// events with their ids ("EnemyHitEvent Beetle", ...) and "<name> dead" / "<name> alive" whenever
// the enemy's completelyDead flag changes.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class Npc;
}

class EnemyLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(EnemyLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "EnemyLog")
public:
    EnemyLog() = default;
    void Start();
    void Update();
    void OnDestroy();

    Corvane::Speck::Npc* m_npc = nullptr;

private:
    bool m_loggedDead = false;
};
