// CanvasQuad: one UI element of the UI demo. At Start it gives the canvas renderer on its game
// object one quad over its rect transform's rectangle in its colour, with its material (the
// canvas's default material when none is set) and the built-in white texture, and marks it a
// mask when asked.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Values/Color.h"

class CanvasQuad : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CanvasQuad, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CanvasQuad")
public:
    void Start();

    RevazErevav::Color color;
    RevazErevav::ObjectRef<RevazErevav::Material> material;
    bool isMask;
};
