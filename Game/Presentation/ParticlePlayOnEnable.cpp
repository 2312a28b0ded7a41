/*
 * Looks the particle system up once in Awake, which the engine runs before the first OnEnable, and
 * the other two methods reuse that pointer.
 */
#include "Game/Presentation/ParticlePlayOnEnable.h"

#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ParticleSystem.h"

void ParticlePlayOnEnable::Awake()
{
    m_particleSystem = get_gameObject()->GetComponent<RevazErevav::ParticleSystem>();
}

void ParticlePlayOnEnable::OnEnable()
{
    RevazErevav::ParticleSystem* system = Framework::Required(m_particleSystem);
    system->Clear();
    // Simulates no time but asks for a restart, without the children; Play must follow because
    // Simulate leaves the system paused.
    system->Simulate(0.0f, false, true);
    system->Play();
}

void ParticlePlayOnEnable::OnDisable()
{
    Framework::Required(m_particleSystem)->Stop();
}

SCRIPT_MEMBERS(ParticlePlayOnEnable)
{
    SCRIPT_FIELD(m_particleSystem).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
