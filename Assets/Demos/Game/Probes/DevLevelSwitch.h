// DevLevelSwitch: picks which test level of the gameplay scene a run shows. Its children are
// inactive roots, one per test level; at Awake it activates the child named by the player
// preference "DevStartLevel" (none when the preference is empty), so runs of different issues
// share the scene without seeing each other's objects.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class DevLevelSwitch : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DevLevelSwitch, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DevLevelSwitch")
public:
    void Awake();
};
