// Spikes: a trigger on the doodads' trigger layer that hurts the hero by one on contact and on every
// physics step he stays in it while not invulnerable. SpikesTimed brings its blades out after an
// activation delay, then keeps them out or cycles out and in at an interval, switched by event ids;
// its trigger hurts only from the end of the appear clip until the blades retract.
#pragma once

#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class Spikes : public TobbinTriggerDoodad
{
    SCRIPT_CLASS(Spikes, TobbinTriggerDoodad, kGameAssemblyName, "Corvane.Speck", "Spikes")
public:
    void Awake();
    void OnTobbinTriggerEnter() override;
    void OnTriggerStay(RevazErevav::Collider* colliderThatTriggered);
};
}
