/*
 * Each frame copies the particles of `test` into one reused array, bends their velocities toward
 * `target` and writes the array back. Start has to run first, since it makes the array that Update
 * fills. angleModifier carries over from frame to frame, so the turn allowed per second keeps
 * widening.
 */
#include "Game/Presentation/ParticleControlTest.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/Time.h"

using RevazErevav::ParticleSystem;
using RevazErevav::Vector3;

void ParticleControlTest::Start()
{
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
        // The transform's position is added to bring the particle into the target's space;
        // rotation and scale are left out. Particle (1,0,0), transform (10,0,0) and target
        // (10,5,0) give (-1,5,0).
        const Vector3 toTarget = targetPosition - (particle.get_position() + get_transform()->get_position());
        const Vector3 turned = Vector3::RotateTowards(particle.get_velocity(), toTarget, angleModifier * frameTime, 0.0f);
        particle.set_velocity(turned.get_normalized() * 500.0f);
        Framework::LogInfo(
            Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
            " ParticleControlTest particle.position: " + Framework::Utf8(particle.get_position().ToString()) +
            ", target.position: " + Framework::Utf8(targetPosition.ToString()) +
            ", targetAngle: " + Framework::Utf8(toTarget.ToString()));
    }
    // Raised after the loop, so the first frame has a turn limit of 0.
    angleModifier += frameTime;
    // The loop changed only copies in the array; the new velocities reach the system through this
    // call.
    test->SetParticles(testParticleArray, count);
    if (Corvane::Speck::GameTime::get_gameTime() > 2.5f)
        test->set_gravityModifier(0.0f);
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
