// Restarts its particle system from nothing each time it is enabled; stops it when disabled.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ParticleSystem.h"

class ParticlePlayOnEnable : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticlePlayOnEnable, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ParticlePlayOnEnable")
public:
    void Awake();
    void OnEnable();
    void OnDisable();

private:
    RevazErevav::ParticleSystem* m_particleSystem = nullptr;
};
