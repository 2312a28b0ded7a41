/*
 * Holds four independent components that act on particle systems. The two that steer particles
 * share one pattern: copy the particles into an array kept between frames, change the copies, then
 * write the same number back. ParticleTarget moves positions, while ParticleControlTest turns
 * velocities. The other two only set or switch the system: one draws its values once in Start, the
 * other polls keys each frame.
 */
#include "Game/Presentation/ParticleSteering.h"

#include <string>

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Math/Interpolate.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"

using RevazErevav::ParticleSystem;
using RevazErevav::Vector3;

namespace Corvane::Speck
{
void ParticleTarget::Awake()
{
    m_particleSystem = get_gameObject()->GetComponent<ParticleSystem>();
    // Sized to the particles alive now, which may be none; Update enlarges it when needed.
    m_particles = ScriptNewArray<ParticleSystem::Particle>(Framework::Required(m_particleSystem)->get_particleCount());
}

void ParticleTarget::Update()
{
    // The array grows but never shrinks, so it can be longer than the particle count. Elements
    // from `count` onward may be left over from earlier frames and must not be used.
    if (m_particles->GetLength() < m_particleSystem->get_particleCount())
        m_particles = ScriptNewArray<ParticleSystem::Particle>(m_particleSystem->get_particleCount());
    const int32_t count = m_particleSystem->GetParticles(m_particles);
    const Vector3 targetPosition = Framework::Required(targetTransform)->get_position();
    // Without useWorldSpace the goal becomes an offset from this transform, by position only:
    // target (10,2,0) and transform (4,2,0) give (6,0,0).
    const Vector3 goal = useWorldSpace ? targetPosition : targetPosition - get_transform()->get_position();
    for (int32_t i = 0; i < count; ++i)
    {
        ParticleSystem::Particle& particle = (*m_particles)[i];
        // get_lifetime is the time left, so age rises from 0 toward the start lifetime: a 2 s
        // particle with 0.5 s left has age 1.5.
        const float age = particle.get_startLifetime() - particle.get_lifetime();
        const float t = Interpolate::EaseInExpo(0.0f, 1.0f, age, particle.get_startLifetime());
        // The blend starts from the current position, already pulled in earlier frames, so the
        // pulls compound: two frames at t = 0.1 leave 0.9 * 0.9 = 0.81 of the distance.
        particle.set_position(Vector3::Lerp(particle.get_position(), goal, t));
    }
    m_particleSystem->SetParticles(m_particles, count);
}
}

void ParticleRandomize::Start()
{
    // Here a missing particle system is an error raised by Required, not a reason to skip the
    // draws.
    ParticleSystem* particles = Framework::Required(get_gameObject()->GetComponent<ParticleSystem>());
    particles->set_startDelay(RevazErevav::Random::Range(Delmin, Delmax));
    particles->set_emissionRate(RevazErevav::Random::Range(Durmin, Durmax));
}

void ParticleUnpauseTest::Update()
{
    using RevazErevav::Input;
    // Looked up and required before the keys are read, so a missing system raises an error even in
    // frames without a key press.
    ParticleSystem* particles = Framework::Required(get_gameObject()->GetComponent<ParticleSystem>());
    if (Input::GetKeyDown(RevazErevav::KeyCode::Space))
    {
        m_isPaused = !m_isPaused;
        Framework::LogInfo("We will be pausing");
        particles->Pause();
    }
    constexpr int32_t kKeypadEnter = 271;
    if (Input::GetKeyDown(static_cast<RevazErevav::KeyCode>(kKeypadEnter)))
    {
        // m_isPlaying follows the presses of this key, not the system's real state. It starts
        // false, so the first press calls Play and the second Stop, even if something else started
        // the system.
        if (m_isPlaying)
        {
            Framework::LogInfo("Stoping system.");
            particles->Stop();
        }
        else
        {
            Framework::LogInfo("Play system.");
            particles->Play();
        }
        m_isPlaying = !m_isPlaying;
    }
}

void ParticleControlTest::Start()
{
    // Allocated once and refilled by each Update.
    testParticleArray = ScriptNewArray<ParticleSystem::Particle>(1000);
    Framework::Required(test)->Play();
}

void ParticleControlTest::Update()
{
    const float frameTime = RevazErevav::Time::get_deltaTime();
    const int32_t count = Framework::Required(test)->GetParticles(testParticleArray);
    const Vector3 targetPosition = Framework::Required(target)->get_position();
    for (int32_t i = 0; i < count; ++i)
    {
        ParticleSystem::Particle& particle = (*testParticleArray)[i];
        const Vector3 toTarget = targetPosition - (particle.get_position() + get_transform()->get_position());
        // angleModifier * frameTime is the largest turn in radians. At a steady 0.02 s per frame,
        // angleModifier reaches 1.0 after 50 frames, which allows 0.02 radians in the next one.
        // The final 0 forbids any change of length during the turn.
        const Vector3 turned = Vector3::RotateTowards(particle.get_velocity(), toTarget, angleModifier * frameTime, 0.0f);
        // Normalizing drops the old speed, so a moving particle leaves at 500 whatever speed it
        // had.
        particle.set_velocity(turned.get_normalized() * 500.0f);
        Framework::LogInfo(
            Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
            " ParticleControlTest particle.position: " + Framework::Utf8(particle.get_position().ToString()) +
            ", target.position: " + Framework::Utf8(targetPosition.ToString()) +
            ", targetAngle: " + Framework::Utf8(toTarget.ToString()));
    }
    angleModifier += frameTime;
    test->SetParticles(testParticleArray, count);
    // Game time is compared, not the time since Start, so a component started later than 2.5 s
    // switches gravity off in its first Update.
    if (Corvane::Speck::GameTime::get_gameTime() > 2.5f)
        test->set_gravityModifier(0.0f);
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

SCRIPT_MEMBERS(ParticleRandomize)
{
    SCRIPT_FIELD(Delmin);
    SCRIPT_FIELD(Delmax);
    SCRIPT_FIELD(Durmin);
    SCRIPT_FIELD(Durmax);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(ParticleUnpauseTest)
{
    SCRIPT_FIELD(m_isPlaying).Private().NotSerialized();
    SCRIPT_FIELD(m_isPaused).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(ParticleControlTest)
{
    SCRIPT_FIELD(test);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(angleModifier).Private().NotSerialized();
    SCRIPT_FIELD(testParticleArray).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
