// CanvasProbe: the UI demo's log. On the canvas's game object, at Start it logs the canvas's
// rectangle ("UI canvas (x:..., y:..., width:..., height:...)"); in the second frame's Update,
// once the canvas was drawn, the absolute depths of its renderers in hierarchy order
// ("UI depths 0 1 ...").
#pragma once

#include <cstdint>

#include "ScriptEngine/EngineAssembly.h"

class CanvasProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CanvasProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CanvasProbe")
public:
    void Start();
    void Update();

private:
    int32_t m_Updates = 0;
};
