// TobbinParticleTarget: makes the hero the target of its object's particles.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
// At Start, the object's ParticleTarget aims at the hero when both exist.
class TobbinParticleTarget : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinParticleTarget, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TobbinParticleTarget")
public:
    void Start();
};
}
