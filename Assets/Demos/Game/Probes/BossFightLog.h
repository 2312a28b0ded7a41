// BossFightLog: follows a level's boss fight in the log: the enemies' bus events (as EnemyLog
// gives them). The hero's health lines come from the level's own log (LevelEventLog).
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class BossFightLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BossFightLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "BossFightLog")
public:
    BossFightLog() = default;
    void OnEnable();
    void OnDisable();
};
