// ScriptQuad: the demo's second script. At Start it builds a quad wholly from script code (a
// 2 x 1 point-filtered texture, red then green; a white unit quad; a copy of the demo's
// "Checker" material showing that texture), puts it at (2.5, -2, 0) and logs where the main
// camera sees its centre, "Quad at (x, y)" in whole screen pixels.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class ScriptQuad : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ScriptQuad, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ScriptQuad")
public:
    void Start();
};
