// CameraShake: a component gameplay scenes carry on the camera rig. It holds nothing and does
// nothing; every shake is the game camera's own (`TobbinCamera::ShakeCameraForDuration` and the
// rooms' shake flag). It exists so that scenes naming it load.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class CameraShake : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CameraShake, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CameraShake")
};
}
