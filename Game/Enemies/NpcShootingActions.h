// The enemy's shots: one aimed projectile, a fan, a ring, a ring of orbiting projectiles, and the
// fixed cross and X of four. The first four fire once per entry after a delay of game time; the
// cross and X fire on entry and never stay. Projectiles come from the pool and fly under the
// enemy's parent (the room's container), the orbiting ones under the enemy itself.
//
// Holds ShotDirection, TimedShotAction, ShootProjectileAction, ShootMultipleProjectileAction,
// ShootRadialProjectileAction, OrbitProjectileAction, ProjectileCrossAttackAction and
// ProjectileXAttackAction.
#pragma once

#include <initializer_list>
#include <utility>

#include "Game/Characters/NpcAction.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class OrbitingProjectile;
class Projectile;

// The eight shot directions; anything beyond 7 is downLeft.
enum class ShotDirection : int32_t
{
    up = 0,
    down = 1,
    left = 2,
    right = 3,
    upRight = 4,
    upLeft = 5,
    downRight = 6,
    downLeft = 7,
};

// The fire-once-after-a-delay rule of the timed shots: the game clock at entry, a shot once it has
// run `delay` seconds, then the event or the finish.
class TimedShotAction : public NpcAction
{
    SCRIPT_CLASS(TimedShotAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "TimedShotAction")
public:
    void OnEnter() override;
    void DoUpdate() final;

protected:
    virtual float Delay() { return 0.0f; }
    virtual StateWorks::StateKit::FsmEvent* FinishedEvent() { return nullptr; }
    virtual void Fire() {}
    // The enemy, the projectile and the spawn point the shot needs; the first one missing is
    // logged, and the action then ends as after a shot instead of raising and holding its machine
    // in the state.
    virtual bool CanFire() { return true; }
    bool Ready(RevazErevav::Object* prefab, RevazErevav::Transform* spawnPoint);
    // The name of the first of the numbers that shape the shot (speed, angles, distance) that is
    // not a finite number, or none. Damaged data of that kind would send the projectiles to no
    // place, so the action then fires nothing and ends with an error.
    virtual const char* UnfiniteSetting() { return nullptr; }
    static const char* FirstUnfinite(std::initializer_list<std::pair<const char*, float>> settings);
    // The enemy's axes (with its orientation) or the world's.
    RevazErevav::Vector3 DirectionVector(ShotDirection direction, bool useNpcOrientation);
    // A projectile of the pool at the position with the enemy's rotation, under `parent`.
    Projectile* TakeProjectile(Projectile* prefab, RevazErevav::Vector3 position, RevazErevav::Transform* parent);
    RevazErevav::Transform* EnemyParent();
    // A spawn point the machine leaves empty (or destroyed) becomes the enemy's own transform.
    void SpawnAtEnemyUnlessSet(RevazErevav::Transform*& spawnPoint);
    // The ring shots' angle of shot `index` of `count`, evenly spaced from the offset.
    static float RingAngle(float startingAngleOffset, int32_t index, int32_t count);

    float startTime = 0.0f;

private:
    bool m_fired = false;
    // The delay of this entry, 0 for one that is not a finite number.
    float m_delay = 0.0f;
};

class ShootProjectileAction : public TimedShotAction
{
    SCRIPT_CLASS(ShootProjectileAction, TimedShotAction, kGameAssemblyName, "Corvane.Speck", "ShootProjectileAction")
public:
    using Direction = ShotDirection;

    Direction direction = Direction::up;
    float projectileSpeed = 0.0f;
    Projectile* projectilePrefab = nullptr;
    bool shootAtTobbin = false;
    RevazErevav::Transform* spawnPoint = nullptr;
    RevazErevav::AudioClip* fireSfx = nullptr;
    float delay = 0.0f;
    bool useNpcOrientation = true;
    bool destroyOnEnemyHit = false;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;

protected:
    float Delay() override { return delay; }
    StateWorks::StateKit::FsmEvent* FinishedEvent() override { return finishedEvent; }
    const char* UnfiniteSetting() override;
    bool CanFire() override;
    void Fire() override;
};

class ShootMultipleProjectileAction : public TimedShotAction
{
    SCRIPT_CLASS(ShootMultipleProjectileAction, TimedShotAction, kGameAssemblyName, "Corvane.Speck",
                 "ShootMultipleProjectileAction")
public:
    using Direction = ShotDirection;

    Direction direction = Direction::up;
    float projectileSpeed = 0.0f;
    Projectile* projectilePrefab = nullptr;
    int32_t projectileCount = 3;
    float coneAngle = 20.0f;
    bool shootAtTobbin = false;
    RevazErevav::Transform* spawnPoint = nullptr;
    RevazErevav::AudioClip* fireSfx = nullptr;
    float delay = 0.0f;
    bool useNpcOrientation = true;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;

protected:
    float Delay() override { return delay; }
    StateWorks::StateKit::FsmEvent* FinishedEvent() override { return finishedEvent; }
    const char* UnfiniteSetting() override;
    bool CanFire() override;
    // From -cone / 2 in steps of cone / (count - 1); a single shot goes out at -cone / 2.
    void Fire() override;
};

class ShootRadialProjectileAction : public TimedShotAction
{
    SCRIPT_CLASS(ShootRadialProjectileAction, TimedShotAction, kGameAssemblyName, "Corvane.Speck",
                 "ShootRadialProjectileAction")
public:
    void OnEnter() override;

    float projectileSpeed = 0.0f;
    Projectile* projectilePrefab = nullptr;
    int32_t projectileCount = 3;
    float startingAngleOffset = 0.0f;
    RevazErevav::Transform* spawnPoint = nullptr;
    RevazErevav::AudioClip* fireSfx = nullptr;
    float distanceFromSpawnPoint = 1.0f;
    float delay = 0.0f;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;

protected:
    float Delay() override { return delay; }
    StateWorks::StateKit::FsmEvent* FinishedEvent() override { return finishedEvent; }
    const char* UnfiniteSetting() override;
    bool CanFire() override;
    // World up turned counter-clockwise by offset + i x 360 / count.
    void Fire() override;
};

class OrbitProjectileAction : public TimedShotAction
{
    SCRIPT_CLASS(OrbitProjectileAction, TimedShotAction, kGameAssemblyName, "Corvane.Speck", "OrbitProjectileAction")
public:
    void OnEnter() override;

    float projectileSpeed = 0.0f;
    OrbitingProjectile* projectilePrefab = nullptr;
    int32_t projectileCount = 3;
    float startingAngleOffset = 0.0f;
    RevazErevav::Transform* spawnPoint = nullptr;
    float distanceFromSpawnPoint = 1.0f;
    float delay = 0.0f;
    bool clockwise = false;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
    ScriptString* tag = nullptr;
    RevazErevav::AudioClip* m_Sfx = nullptr;

protected:
    float Delay() override { return delay; }
    StateWorks::StateKit::FsmEvent* FinishedEvent() override { return finishedEvent; }
    const char* UnfiniteSetting() override;
    bool CanFire() override;
    void Fire() override;
};

// Four shots on entry, when visible or told to fire off screen; always finishes.
class ProjectileCrossAttackAction : public NpcAction
{
    SCRIPT_CLASS(ProjectileCrossAttackAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "ProjectileCrossAttackAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmGameObject* m_projectilePrefab = nullptr;
    StateWorks::StateKit::FsmFloat* m_projectileSpeed = nullptr;
    StateWorks::StateKit::FsmBool* m_fireOffScreen = nullptr;

protected:
    // The four directions in firing order.
    virtual const RevazErevav::Vector2* Directions();
    // The four checks in order; the first failure is logged.
    bool Validate();
    Projectile* projectilePrefab = nullptr;
};

class ProjectileXAttackAction : public ProjectileCrossAttackAction
{
    SCRIPT_CLASS(ProjectileXAttackAction, ProjectileCrossAttackAction, kGameAssemblyName, "Corvane.Speck",
                 "ProjectileXAttackAction")

protected:
    const RevazErevav::Vector2* Directions() override;
};
}

SCRIPT_ENUM(Corvane::Speck::ShotDirection, kGameAssemblyName, "Corvane.Speck", "ShootProjectileAction/Direction");
