#include "Game/Presentation/ParticleRandomize.h"

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/Random.h"

using RevazErevav::ParticleSystem;

void ParticleRandomize::Start()
{
    ParticleSystem* particles = Framework::Required(get_gameObject()->GetComponent<ParticleSystem>());
    particles->set_startDelay(RevazErevav::Random::Range(Delmin, Delmax));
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
