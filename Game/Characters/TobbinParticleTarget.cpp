/*
 * Hands the hero's transform to the particle target on the same object, once, at Start; if either
 * is missing then, the target keeps the transform it had.
 */
#include "Game/Characters/TobbinParticleTarget.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/ParticleTarget.h"

namespace Corvane::Speck
{
void TobbinParticleTarget::Start()
{
    auto* target = get_gameObject()->GetComponent<ParticleTarget>();
    Tobbin* hero = Tobbin::get_instance();
    if (Framework::IsAlive(target) && Framework::IsAlive(hero))
        target->targetTransform = hero->get_transform();
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinParticleTarget)
{
    SCRIPT_METHOD(Start);
}
