// Fans n + 1 parallel rays (n = ceiling of width over delta width) up the object's up vector,
// spread along its right vector, each stopped by the terrain and the colliding level objects, and
// answers the closest hit on the hero's controller layer.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class RaycastGroup : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RaycastGroup, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "RaycastGroup")
public:
    // A delta width of 0 or less would never end the fan, and a ray count past 32 bits has no
    // integer: an error and no hit. Without a main camera (the rays' reach) no hit either.
    bool RaycastForTobbin(RevazErevav::RaycastHit& closestHit);

    float m_width = 0.0f;
    float m_deltaWidth = 0.0f;
};
}
