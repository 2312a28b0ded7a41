/*
 * Walks the particleSystems array and passes Play or Stop to each system that is still alive, so a
 * destroyed entry does not keep the rest from being reached.
 */
#include "Game/Presentation/ParticleSystemSystem.h"

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ParticleSystem.h"

void ParticleSystemSystem::Play()
{
    // The null test comes before GetLength in the condition, so an unassigned array ends the loop
    // before it is read.
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* system = (*particleSystems)[i]; Framework::IsAlive(system))
            system->Play();
}

void ParticleSystemSystem::Stop()
{
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* system = (*particleSystems)[i]; Framework::IsAlive(system))
            system->Stop();
}

SCRIPT_MEMBERS(ParticleSystemSystem)
{
    SCRIPT_FIELD(particleSystems);
    SCRIPT_METHOD_NAMED(Play, "Play");
    SCRIPT_METHOD_NAMED(Stop, "Stop");
}
