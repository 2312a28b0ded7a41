// DemoQuad: the game bundle's plainest widget. It draws one quad of its colour (with its final
// alpha) over its drawn rectangle with its material, whose texture is white.
#pragma once

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "ScriptEngine/EngineAssembly.h"

class DemoQuad : public UIWidget
{
    SCRIPT_CLASS(DemoQuad, UIWidget, kGameAssemblyName, "", "DemoQuad")
public:
    RevazErevav::Material* get_material() override { return material.Get(); }
    void OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<RevazErevav::Color32>* cols) override;

    RevazErevav::ObjectRef<RevazErevav::Material> material;
};
