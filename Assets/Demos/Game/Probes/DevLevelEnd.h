// DevLevelEnd: the demo's end of a level until the level's exit exists. Once `m_afterSeconds` of
// scaled time have passed since its start it raises LevelEndReachedEvent on the event bus, once,
// and logs "Level end reached.".
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class DevLevelEnd : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DevLevelEnd, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DevLevelEnd")
public:
    DevLevelEnd() = default;
    void Start();
    void Update();

    float m_afterSeconds = 0.5f;
    float m_startTime = 0.0f;
    bool m_raised = false;
};
