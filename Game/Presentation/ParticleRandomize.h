// Draws its particle system's start delay and emission rate at random.
#pragma once

#include "ScriptEngine/ObjectModel.h"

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
