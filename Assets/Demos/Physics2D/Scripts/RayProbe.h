// RayProbe: the 2D physics demo's ray. At its 150th frame it casts a 2D ray straight down from
// its own position and logs "ray <name> <distance>" of the first collider hit ("ray none" for a
// miss), so a run shows what the physics has put below it by then.
#pragma once

#include <cstdint>

#include "ScriptEngine/EngineAssembly.h"

class RayProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RayProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "RayProbe")
public:
    static constexpr int32_t kProbeFrame = 150;

    void Update();

private:
    int32_t m_Frames = 0;
};
