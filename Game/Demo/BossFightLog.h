// BossFightLog: follows a level's boss fight in the log: the enemies' bus events (as EnemyLog
// gives them) and "Tobbin health <old> -> <new>" whenever the hero's health changes, read each
// frame so it holds for a hero the gameplay scene makes after this log wakes.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class BossFightLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BossFightLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "BossFightLog")
public:
    BossFightLog() = default;
    void OnEnable();
    void OnDisable();
    void Update();

private:
    // The health last logged; negative until a hero with health is seen.
    float m_heroHealth = -1.0f;
};
