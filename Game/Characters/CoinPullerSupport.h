// Helpers the sources of MagnetBracelet and Sponge share.
#pragma once

#include "Game/Loot/VaderLoot.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The trigger sphere of the radius, on a kinematic body (the physics reports triggers of bodies).
inline RevazErevav::SphereCollider* TriggerSphere(RevazErevav::Component* owner, RevazErevav::SphereCollider* sphere,
                                           float radius)
{
    RevazErevav::GameObject* object = owner->get_gameObject();
    if (sphere == nullptr)
        sphere = object->AddComponent<RevazErevav::SphereCollider>();
    sphere->set_enabled(true);
    sphere->set_radius(radius);
    sphere->set_isTrigger(true);
    auto* body = object->GetComponent<RevazErevav::Rigidbody>();
    if (body == nullptr)
        body = object->AddComponent<RevazErevav::Rigidbody>();
    body->set_isKinematic(true);
    return sphere;
}

// Moves a loose coin toward `toward` by dt * 0.5 * (r² - d²): fast near the centre, still at the
// rim, pushed away beyond it; `stopBody` makes its body kinematic first. Null for anything that is
// no coin still loose.
inline VaderLoot* PullCoin(RevazErevav::Collider* c, Vector3 toward, float radius, float dt, bool stopBody)
{
    auto* coin = c != nullptr ? c->GetComponent<VaderLoot>() : nullptr;
    if (coin == nullptr || coin->get_collected())
        return nullptr;
    if (auto* body = coin->GetComponent<RevazErevav::Rigidbody>(); stopBody && body != nullptr && !body->get_isKinematic())
        body->set_isKinematic(true);
    RevazErevav::Transform* transform = coin->get_transform();
    const Vector3 at = transform->get_position();
    const Vector2 p(at.x, at.y);
    const Vector2 q(toward.x, toward.y);
    const float step = dt * 0.5f * (radius * radius - Vector2::SqrMagnitude(p - q));
    const Vector2 moved = Vector2::MoveTowards(p, q, step);
    transform->set_position(Vector3(moved.x, moved.y, 0.0f));
    return coin;
}
}
