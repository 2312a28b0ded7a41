// Spikes: a trigger on the doodads' trigger layer that hurts the hero by one on contact and on every
// physics step he stays in it while not invulnerable. Its timed kind, SpikesTimed, has a header of
// its own.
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
