// Turns every particle of `test` toward `target`, a little more each frame, at 500 units a second,
// logging each; after 2.5 s of game time the system's gravity is switched off.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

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
