// A console adapter of the map that does nothing on this platform.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class MapWiiGamepad : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MapWiiGamepad, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "MapWiiGamepad")
public:
    void Start() {}
    void Update() {}
};
}
