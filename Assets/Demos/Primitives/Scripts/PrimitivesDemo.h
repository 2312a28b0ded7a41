// PrimitivesDemo: the primitives demo's script. At Start it makes a cube, turned to show three
// faces, and a quad with GameObject.CreatePrimitive, side by side before the camera, and logs
// the mesh each holds.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class PrimitivesDemo : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PrimitivesDemo, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "PrimitivesDemo")
public:
    void Start();
};
