/*
 * Leaves the rise to the base projectile, then each frame sets the fall itself: 2 units per second
 * down, with a sideways speed swinging between -0.5 and 0.5.
 */
#include "Game/Characters/ShroomProjectile.h"

#include <cmath>

#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void ShroomProjectile::DoOnUpdate()
{
    Projectile::DoOnUpdate();
    SE::Rigidbody* body = Framework::Required(Body());
    if (body->get_velocity().y > 0.0f)
        return;
    body->set_useGravity(false);
    body->set_velocity(SE::Vector3(0.5f * std::sin(10.0f * SE::Time::get_time()), -2.0f, 0.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ShroomProjectile)
{
}
