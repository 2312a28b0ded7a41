// Plays and stops a group of particle systems together.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ParticleSystem.h"

class ParticleSystemSystem : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleSystemSystem, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ParticleSystemSystem")
public:
    void Play();
    void Stop();

    ScriptArrayOf<RevazErevav::ParticleSystem*>* particleSystems = nullptr;
};
