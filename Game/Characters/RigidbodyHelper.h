// RigidbodyHelper: moves a physics body toward a point but stops it just short of the first
// terrain or colliding level object in the way, found by sweeping the body along the path.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class RigidbodyHelper : public ScriptObject
{
    SCRIPT_CLASS(RigidbodyHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "RigidbodyHelper")
public:
    // The gap left before the blocking hit.
    static constexpr float kStandOff = 0.0505f;

    // The position the body was moved to.
    static RevazErevav::Vector3 MoveToWorldPosition(RevazErevav::Rigidbody* rigidbody, RevazErevav::Vector3 targetWorldPosition);

private:
    // Terrain (10) and colliding level objects (16) block the move.
    static bool WeCareAboutLayer(int32_t layer) { return layer == 16 || layer == 10; }
};
}
