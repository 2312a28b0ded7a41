#include "Game/Characters/ProjectileGenerator.h"

#include "Game/Characters/Npc.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void ProjectileGenerator::Throw(Npc* attackingChar, SE::Vector2 velocity, SE::Transform* parentTransform)
{
    auto* copy = FrameworkViewAs<Projectile>(SE::Object::Instantiate(Framework::Required(projectilePrefab)));
    SE::Transform* transform = Framework::Required(copy)->get_transform();
    transform->set_parent(parentTransform);
    transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    transform->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_rotation(SE::Quaternion::get_identity());
    copy->Init(attackingChar, velocity);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ProjectileGenerator)
{
    SCRIPT_FIELD(projectilePrefab);
    SCRIPT_METHOD(Throw);
}
