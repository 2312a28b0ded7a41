// Pulls the particles of its system to a target so they arrive as they die (the hero's helper that
// makes him that target stands with the hero).
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class ParticleTarget : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleTarget, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ParticleTarget")
public:
    void Awake();
    void Update();

    RevazErevav::Transform* targetTransform = nullptr;
    bool useWorldSpace = false;

private:
    RevazErevav::ParticleSystem* m_particleSystem = nullptr;
    ScriptArrayOf<RevazErevav::ParticleSystem::Particle>* m_particles = nullptr;
};
}
