// SpawnLog: logs "<m_text> at <game time>" once, when its object wakes, so a run shows when each
// copy of a spawned prefab appeared on the game clock.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class SpawnLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SpawnLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "SpawnLog")
public:
    void Awake();

    ScriptString* m_text = nullptr;
};
