/*
 * Each frame copies the system's particles out, blends each position toward the goal by the
 * particle's age, and writes them back. Awake must run first, as it finds the system and makes the
 * array that Update reads at once.
 */
#include "Game/Presentation/ParticleTarget.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Math/Interpolate.h"
#include "ScriptEngine/ParticleSystem.h"

using RevazErevav::ParticleSystem;
using RevazErevav::Vector3;

namespace Corvane::Speck
{
void ParticleTarget::Awake()
{
    m_particleSystem = get_gameObject()->GetComponent<ParticleSystem>();
    m_particles = ScriptNewArray<ParticleSystem::Particle>(Framework::Required(m_particleSystem)->get_particleCount());
}

void ParticleTarget::Update()
{
    // Checked before the copy so that all particles fit; the array is replaced only when too
    // short.
    if (m_particles->GetLength() < m_particleSystem->get_particleCount())
        m_particles = ScriptNewArray<ParticleSystem::Particle>(m_particleSystem->get_particleCount());
    const int32_t count = m_particleSystem->GetParticles(m_particles);
    const Vector3 targetPosition = Framework::Required(targetTransform)->get_position();
    const Vector3 goal = useWorldSpace ? targetPosition : targetPosition - get_transform()->get_position();
    for (int32_t i = 0; i < count; ++i)
    {
        ParticleSystem::Particle& particle = (*m_particles)[i];
        // Lifetime counts down, so a 4 s particle with 1 s left is 3 s old and the easing gets 3
        // of 4.
        const float age = particle.get_startLifetime() - particle.get_lifetime();
        const float t = Interpolate::EaseInExpo(0.0f, 1.0f, age, particle.get_startLifetime());
        particle.set_position(Vector3::Lerp(particle.get_position(), goal, t));
    }
    // Only the first `count` elements were filled this frame, so the same count goes back.
    m_particleSystem->SetParticles(m_particles, count);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ParticleTarget)
{
    SCRIPT_FIELD(targetTransform);
    SCRIPT_FIELD(useWorldSpace);
    SCRIPT_FIELD(m_particleSystem).Private().NotSerialized();
    SCRIPT_FIELD(m_particles).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
