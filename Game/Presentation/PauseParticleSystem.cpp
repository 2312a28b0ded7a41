/*
 * Remembers the last value of isPaused it acted on, so the system gets one call per change and not
 * one per frame.
 */
#include "Game/Presentation/PauseParticleSystem.h"

#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ParticleSystem.h"

void PauseParticleSystem::Update()
{
    // Both flags start false, so an unpaused system gets no Play call from here until it has been
    // paused once.
    if (isPaused == m_wasPaused)
        return;
    m_wasPaused = isPaused;
    auto* system = Framework::Required(get_gameObject()->GetComponent<RevazErevav::ParticleSystem>());
    if (isPaused)
        system->Pause(pauseChildrenParticleSystem);
    else
        system->Play(pauseChildrenParticleSystem);
}

SCRIPT_MEMBERS(PauseParticleSystem)
{
    SCRIPT_FIELD(isPaused);
    SCRIPT_FIELD(pauseChildrenParticleSystem);
    SCRIPT_FIELD(m_wasPaused).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
