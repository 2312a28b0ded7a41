// Particle components: particles pulled to a target so they arrive as they die (the hero's helper
// that makes him that target stands with the hero), a start delay and emission rate drawn at random, and two test
// benches the developers drop into a scene: pausing and stopping a system from keys, and steering
// particles toward a target.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ParticleSystem.h"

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

class ParticleRandomize : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleRandomize, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ParticleRandomize")
public:
    // The start delay from [Delmin, Delmax], then the emission rate from [Durmin, Durmax].
    void Start();
    void Update() {}

    float Delmin = 0.0f;
    float Delmax = 100.0f;
    float Durmin = 2.0f;
    float Durmax = 3.0f;
};

// Space pauses the system, keypad Enter stops or plays it.
class ParticleUnpauseTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleUnpauseTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ParticleUnpauseTest")
public:
    void Update();

private:
    bool m_isPlaying = false;
    bool m_isPaused = false;
};

// Turns every particle of `test` toward `target`, a little more each frame, at 500 units a second,
// logging each; after 2.5 s of game time the system's gravity is switched off.
class ParticleControlTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleControlTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ParticleControlTest")
public:
    void Start();
    void Update();

    RevazErevav::ParticleSystem* test = nullptr;
    RevazErevav::Transform* target = nullptr;

private:
    float angleModifier = 0.0f;
    ScriptArrayOf<RevazErevav::ParticleSystem::Particle>* testParticleArray = nullptr;
};
