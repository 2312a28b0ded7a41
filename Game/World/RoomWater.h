// RoomWater: a room's body of water, a trigger box on the water layer. What the hero's swimming
// actions read of it lives here: the class-wide box of the water that woke up last, its surface
// height and the hero's depth below that surface.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class RoomWater : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RoomWater, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "RoomWater")
public:
    static constexpr int32_t _waterLayer = 4;

    // The box off until Start, a trigger on the water layer over a kinematic body; it becomes the
    // class-wide water box.
    void Awake();
    void Start();

    // The top of the water box; 0 without one.
    static float get_waterLevel();
    static RevazErevav::BoxCollider* get_boxCollider() { return m_boxCollider.Get(); }
    // The surface's height above the hero's controller; 0 without water or hero.
    static float get_depth();

    static inline RevazErevav::ObjectRef<RevazErevav::BoxCollider> m_boxCollider;
};
}
