// Puts the map camera where the scene's MapGamepadMapCameraTarget stands when the map starts.
#pragma once

#include "Game/FrontEnd/Map/MapGamepadMapCameraTarget.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class MapGamepadMapCamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MapGamepadMapCamera, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MapGamepadMapCamera")
public:
    // Without a target in the scene the camera stays where the scene put it.
    void Start();

    MapGamepadMapCameraTarget* m_target = nullptr;
};
}
