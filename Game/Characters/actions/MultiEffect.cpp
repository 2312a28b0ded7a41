#include "Game/Characters/actions/MultiEffect.h"

#include <algorithm>

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
void MultiEffect::Awake()
{
    if (Framework::IsAlive(trail))
        trail->set_time(0.0f);
}

void MultiEffect::Play()
{
    m_isPlaying = true;
    if (Framework::IsAlive(trail))
        trail->set_time(1.0f);
    if (particles != nullptr)
        for (RevazErevav::ParticleSystem* system : *particles)
            system->Play();
}

void MultiEffect::Stop()
{
    m_isPlaying = false;
    if (particles != nullptr)
        for (RevazErevav::ParticleSystem* system : *particles)
            system->Stop();
}

void MultiEffect::Update()
{
    if (m_isPlaying || !Framework::IsAlive(trail))
        return;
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
