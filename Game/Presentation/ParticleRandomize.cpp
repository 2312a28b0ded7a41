/*
 * Makes both draws once, in Start, and then leaves the particle system alone.
 */
#include "Game/Presentation/ParticleRandomize.h"

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/Random.h"

using RevazErevav::ParticleSystem;

void ParticleRandomize::Start()
{
    // Without a particle system there is nothing to draw for.
    ParticleSystem* particles = get_gameObject()->GetComponent<ParticleSystem>();
    if (!Framework::IsAlive(particles))
        return;
    // With the default bounds the delay falls anywhere from 0 to 100 seconds.
    particles->set_startDelay(RevazErevav::Random::Range(Delmin, Delmax));
    // Durmin and Durmax bound the emission rate, not a duration: by default 2 to 3.
    particles->set_emissionRate(RevazErevav::Random::Range(Durmin, Durmax));
}

SCRIPT_MEMBERS(ParticleRandomize)
{
    SCRIPT_FIELD(Delmin);
    SCRIPT_FIELD(Delmax);
    SCRIPT_FIELD(Durmin);
    SCRIPT_FIELD(Durmax);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
