/*
 * Instantiates the prefab, places the copy at the parent's origin and launches it through
 * Projectile::Init without a hit callback. A missing prefab is logged as an error and nothing is
 * thrown.
 */
#include "Game/Characters/ProjectileGenerator.h"

#include "Game/Characters/Npc.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void ProjectileGenerator::Throw(Npc* attackingChar, SE::Vector2 velocity, SE::Transform* parentTransform)
{
    if (!Framework::IsAlive(projectilePrefab))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "ProjectileGenerator on " +
                            Framework::Utf8(get_gameObject()->get_name()) + " has no projectilePrefab to throw.");
        return;
    }
    auto* copy = FrameworkViewAs<Projectile>(SE::Object::Instantiate(projectilePrefab));
    SE::Transform* transform = Framework::Required(copy)->get_transform();
    // Parent first, because the scale and position that follow are local to it. The rotation is
    // set in world space, so a turned parent does not tilt the copy.
    transform->set_parent(parentTransform);
    transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    transform->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_rotation(SE::Quaternion::get_identity());
    // Has to come last: Init mirrors the local scale for a leftward velocity, which the reset
    // above would undo, and records the position the first terrain sweep starts from.
    copy->Init(attackingChar, velocity);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ProjectileGenerator)
{
    SCRIPT_FIELD(projectilePrefab);
    SCRIPT_METHOD(Throw);
}
