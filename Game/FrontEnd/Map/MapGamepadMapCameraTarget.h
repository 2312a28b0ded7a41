// Marks the map camera's start position; it has nothing but its place.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class MapGamepadMapCameraTarget : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MapGamepadMapCameraTarget, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MapGamepadMapCameraTarget")
};
}
