// NavProbe: the navigation demo's script. At its 60th frame it logs where the agents "Red",
// "Green" and "Blue" stand, each as "<name> <position>" with the position written "F2", so a run
// shows where the navigation has put them by then.
#pragma once

#include <cstdint>

#include "ScriptEngine/EngineAssembly.h"

class NavProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(NavProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "NavProbe")
public:
    static constexpr int32_t kProbeFrame = 60;

    void Update();

private:
    int32_t m_Frames = 0;
};
