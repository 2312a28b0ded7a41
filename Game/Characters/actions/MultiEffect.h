// MultiEffect: a group of particle systems and a trail started and stopped as one effect; after
// a stop the trail's tail shrinks away over its length in seconds. A missing particle system is
// reported and skipped.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class MultiEffect : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MultiEffect, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "MultiEffect")
public:
    void Awake();
    void Update();
    void Play();
    void Stop();

    RevazErevav::TrailRenderer* trail = nullptr;
    ScriptArrayOf<RevazErevav::ParticleSystem*>* particles = nullptr;
    bool m_isPlaying = false;

private:
    // Plays or stops every particle system of the group.
    void ForEachParticleSystem(bool play);
};
}
