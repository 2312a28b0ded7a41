// TerrainProbe: the terrain demo's reading of the active terrain. At Start it logs the terrain's
// height at (64.5, 0, 10) ("Terrain height <h>"), the hit of a ray cast straight down there with
// its texture coordinates ("Terrain hit <y> uv (<u>, <v>)", "Terrain hit none" for a miss) and
// the number of active terrains ("Active terrains <n>"), so a run shows the terrain's script
// side, its collider and its manager at work.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class TerrainProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TerrainProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "TerrainProbe")
public:
    void Start();
};
