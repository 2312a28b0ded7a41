// TrailMover: the particles demo's mover of its trail: each frame it moves its game object 0.5
// along x, from wherever it starts until it reaches x = 4, so the trail behind it runs along
// the bottom of the picture.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class TrailMover : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TrailMover, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "TrailMover")
public:
    void Update();
};
