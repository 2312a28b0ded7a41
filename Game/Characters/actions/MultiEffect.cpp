/*
 * Starts and stops a list of particle systems together with a trail. Play sets the trail's time to
 * one second and starts the systems; Stop halts them and clears the playing flag, which lets
 * Update wear the trail's time down to zero frame by frame.
 */
#include "Game/Characters/actions/MultiEffect.h"

#include <algorithm>
#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
// A slot whose particle system is missing (never set, or destroyed) is reported and skipped, so
// the rest of the group still plays and stops.
void MultiEffect::ForEachParticleSystem(bool play)
{
    for (int32_t i = 0; particles != nullptr && i < particles->GetLength(); ++i)
    {
        RevazErevav::ParticleSystem* system = (*particles)[i];
        if (!Framework::IsAlive(system))
        {
            Framework::LogWarning(Framework::RealTimeAndBlank() + "MultiEffect on " +
                                  Framework::Utf8(get_gameObject()->get_name()) + " has no particle system at " +
                                  std::to_string(i) + ".");
            continue;
        }
        if (play)
            system->Play();
        else
            system->Stop();
    }
}

void MultiEffect::Awake()
{
    // Starts at zero, the same value a finished fade ends on, so Update has nothing to shrink
    // before the first Play.
    if (Framework::IsAlive(trail))
        trail->set_time(0.0f);
}

void MultiEffect::Play()
{
    m_isPlaying = true;
    if (Framework::IsAlive(trail))
        trail->set_time(1.0f);
    ForEachParticleSystem(true);
}

void MultiEffect::Stop()
{
    // The trail's time is left alone here: the cleared flag is what lets Update shorten it.
    m_isPlaying = false;
    ForEachParticleSystem(false);
}

void MultiEffect::Update()
{
    if (m_isPlaying || !Framework::IsAlive(trail))
        return;
    // Clamped so that the last frame can't make the time negative: 0.01 left and a frame of 0.02
    // seconds gives 0, not -0.01.
    if (trail->get_time() > 0.0f)
        trail->set_time(std::max(0.0f, trail->get_time() - RevazErevav::Time::get_deltaTime()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::MultiEffect)
{
    SCRIPT_FIELD(trail);
    SCRIPT_FIELD(particles);
    SCRIPT_FIELD(m_isPlaying).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Stop);
}
