/*
 * Copies the prefab at the spawner's position, works out a velocity from the hero's facing and
 * launches the copy with the hero as shooter. An unset prefab ends the call silently, while a copy
 * without a Projectile component logs a warning.
 */
#include "Game/Characters/ProjectileSpawner.h"

#include <algorithm>

#include "Game/Characters/Projectile.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"

namespace Corvane::Speck
{
void ProjectileSpawner::LaunchProjectile()
{
    if (!Framework::IsAlive(m_projectilePrefab))
        return;
    RevazErevav::Object* copy = RevazErevav::Object::Instantiate(
        m_projectilePrefab->get_gameObject(), get_transform()->get_position(), RevazErevav::Quaternion::get_identity());
    auto* object = dynamic_cast<RevazErevav::GameObject*>(copy);
    Projectile* projectile = object != nullptr ? object->GetComponent<Projectile>() : nullptr;
    if (projectile == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "Tobbin does not have his devolution attack projectile set up properly.");
        return;
    }
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    // Without a hero or a living movement controller the shot goes to the right.
    const bool facingRight = !Framework::IsAlive(movement) || movement->get_facingRight();
    const RevazErevav::Vector3 right = get_transform()->get_right();
    // With right at (1, 0, 0) and a speed of 9, a hero facing left gives a velocity of (-9, 0). A
    // rotated spawner tilts the shot, and the z part is dropped.
    const RevazErevav::Vector3 direction = facingRight ? right : -right;
    const RevazErevav::Vector2 velocity(direction.x * m_projectileSpeed, direction.y * m_projectileSpeed);
    Framework::LogInfo(Framework::RealTimeInBraces() + "Tobbin is shooting a projectile with velocity " +
                       Framework::Utf8(velocity.ToString()));
    projectile->Init(hero, velocity);
    // Set on every copy because the flag is not serialized and defaults to true. Terrain and the
    // screen's edge still end the flight.
    projectile->set_destroyOnEnemyHit(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ProjectileSpawner)
{
    SCRIPT_FIELD(m_projectilePrefab);
    SCRIPT_FIELD(m_projectileSpeed);
    SCRIPT_METHOD(LaunchProjectile);
}
