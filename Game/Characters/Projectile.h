// Projectiles: pooled placed objects that fly at their launch velocity, hurt what their attack
// detector touches and leave when they meet terrain (also terrain a fast one jumps over between
// frames, by a ray from the last frame's position), when they hit, when they stray more than 10
// units outside the camera, or when the room changes. The hero can bat one back (Redirect).
// Variants: OrbitingProjectile circles its parent; AnimProjectile plays clips on a child facade.
// ProjectileGenerator throws plain copies; ProjectileManager clears the flights at a room change.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "ScriptEngine/PhysicsTypes.h"

class PauseEvent;
class RoomChangeEvent;

namespace RevazErevav
{
class AudioClip;
class ParticleSystem;
class Rigidbody;
}

namespace Corvane::Speck
{
class AnimationHitDetector;
class HitBox;
class Npc;
class OscillateScale;

class Projectile : public Doodad
{
    SCRIPT_CLASS(Projectile, Doodad, kGameAssemblyName, "Corvane.Speck", "Projectile")
public:
    // Terrain (10) and doodadsCollide (16): what the sweep and the contacts count as terrain.
    static constexpr int32_t _collisionLayerMask = 66560;
    // How far outside the camera's view a projectile may fly.
    static constexpr float kOffScreenPadding = 10.0f;

    bool get_supportsPooling() override { return true; }
    void Deactivate() override;

    void Init(IDoodad* shootingDoodad, RevazErevav::Vector2 velocity) { Init(shootingDoodad, velocity, nullptr); }
    // Launches the placed projectile; the callback runs at most once, at a death by a hit,
    // terrain or the screen's edge.
    void Init(IDoodad* shootingDoodad, RevazErevav::Vector2 velocity, CvCallback* hitCallback);
    // Arms the detector once per flight.
    void ActivateDamage(IDoodad* shootingParent, CvCallback* hitCallback);
    // Sent back by a new source at a new velocity, its hits credited to the hero.
    void Redirect(IDoodad* newDamageSource, RevazErevav::Vector2 newVelocity);
    // Removal without effect or callback: back to the pool, or destroyed when not from it.
    void SilentSelfDestruct();
    void OnProjectileHit(HitBox* ignored);

    virtual void OnInitialize() {}
    virtual void HandlePauseEvent(PauseEvent* e);
    virtual void DoOnUpdate();
    virtual void CheckForTerrainCollider(RevazErevav::Collider* c);
    virtual void CheckForTerrainCollision(RevazErevav::Collision* c);

    void Update();
    void OnDestroy();
    void OnTriggerEnter(RevazErevav::Collider* c) { CheckForTerrainCollider(c); }
    void OnTriggerStay(RevazErevav::Collider* c) { CheckForTerrainCollider(c); }
    void OnCollisionEnter(RevazErevav::Collision* c) { CheckForTerrainCollision(c); }
    void OnCollisionStay(RevazErevav::Collision* c) { CheckForTerrainCollision(c); }

    bool get_destroyOnEnemyHit() const { return m_destroyOnEnemy; }
    void set_destroyOnEnemyHit(bool value) { m_destroyOnEnemy = value; }
    bool get_destroyOnRoomChange() const { return m_destroyOnRoomChange; }
    void set_destroyOnRoomChange(bool value) { m_destroyOnRoomChange = value; }
    IDoodad* get_shooter() const { return m_shooter; }
    RevazErevav::Vector2 get_velocity() const { return m_velocity; }
    bool get_initialized() const { return m_initialized; }

    RevazErevav::GameObject* m_destroyEffectPrefab = nullptr;
    PrefabPoolable* m_destroyEffect = nullptr;
    RevazErevav::AudioClip* m_projectileAudioClip = nullptr;
    bool m_doNotRescaleX = false;
    bool m_destroyOnTerrain = true;
    bool m_destroyIfTooFarOffScreen = true;
    ScriptArrayOf<RevazErevav::ParticleSystem*>* m_projectileParticles = nullptr;
    bool rotateWithVelocity = false;
    bool m_destroyOnEnemy = true;
    bool m_destroyOnRoomChange = true;
    AnimationHitDetector* m_whd = nullptr;
    ScriptArrayOf<RevazErevav::ParticleSystem*>* m_particles = nullptr;
    bool m_initialized = false;
    bool m_damageActivated = false;
    RevazErevav::Vector2 m_positionLastFrame;
    IDoodad* m_shooter = nullptr;
    RevazErevav::Vector2 m_velocity;
    CvCallback* hitCallback = nullptr;
    // Whether HandlePauseEvent is on the bus.
    bool m_listensForPause = false;

protected:
    RevazErevav::Rigidbody* Body();
    // The destroy effect, the hit callback, then the silent removal.
    void Die();
    void SpawnDestroyEffect();
    void DispatchHitCallback();
    void ListenForPause(bool listen);
    void CheckForTerrain(RevazErevav::GameObject* other);
};

class OrbitingProjectile : public Projectile
{
    SCRIPT_CLASS(OrbitingProjectile, Projectile, kGameAssemblyName, "Corvane.Speck", "OrbitingProjectile")
public:
    void Awake();
    void OnInitialize() override;
    void DoOnUpdate() override;
    void HandlePauseEvent(PauseEvent* e) override;
    RevazErevav::Vector2 GetVelocity() const { return m_velocity; }
    bool IsOrbiting() const { return m_oribiting; }
    void StopOrbiting() { m_oribiting = false; }

    OscillateScale* get_oscillateScaleComponent() const { return m_oscillateScale; }
    float get_radius() const { return m_radius; }
    void set_radius(float value) { m_radius = value; }
    float get_angle() const { return m_angle; }
    void set_angle(float value) { m_angle = value; }
    bool get_clockwise() const { return m_clockwise; }
    void set_clockwise(bool value) { m_clockwise = value; }
    ScriptString* get_orbTag() const { return m_orbTag; }
    void set_orbTag(ScriptString* value) { m_orbTag = value; }

    bool m_oribiting = true;
    RevazErevav::Vector3 m_storedVelocity;
    RevazErevav::Vector3 m_originalLocalScale;
    OscillateScale* m_oscillateScale = nullptr;
    float m_radius = 0.0f;
    float m_angle = 0.0f;
    bool m_clockwise = false;
    ScriptString* m_orbTag = nullptr;
};

class AnimProjectile : public Projectile
{
    SCRIPT_CLASS(AnimProjectile, Projectile, kGameAssemblyName, "Corvane.Speck", "AnimProjectile")
public:
    // Animated projectiles never turn with their velocity.
    void DoOnUpdate() override {}
    void PlayAnim(ScriptString* clipName);
    void StopAnim();
    float GetAnimLength(ScriptString* clipName);

    CvAnim* m_childAnim = nullptr;
};

// A projectile that can itself be shot down: its hit box takes the shooter as owner, and a hit
// plays its death clip and destroys it once the clip is over.
class LivingProjectile : public AnimProjectile
{
    SCRIPT_CLASS(LivingProjectile, AnimProjectile, kGameAssemblyName, "Corvane.Speck", "LivingProjectile")
public:
    void OnInitialize() override;
    void OnEnable();
    void OnDisable();
    void HandleHit(IDoodad* thingThatHitUs, float damage);

    HitBox* m_hitBox = nullptr;
    ScriptString* m_defaultClipName = nullptr;
    ScriptString* m_dieClipName = nullptr;
};

// From the top of its arc on, a slow fall that sways from side to side.
class ShroomProjectile : public Projectile
{
    SCRIPT_CLASS(ShroomProjectile, Projectile, kGameAssemblyName, "Corvane.Speck", "ShroomProjectile")
public:
    void DoOnUpdate() override;
};

// Throws plain copies of its prefab from a parent's origin.
class ProjectileGenerator : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ProjectileGenerator, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ProjectileGenerator")
public:
    void Throw(Npc* attackingChar, RevazErevav::Vector2 velocity, RevazErevav::Transform* parentTransform);

    Projectile* projectilePrefab = nullptr;
};

// Clears the flying projectiles that should not outlive a room when the room changes.
class ProjectileManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ProjectileManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ProjectileManager")
public:
    // None once the manager was destroyed.
    static ProjectileManager* get_instance() { return Framework::IsAlive(m_instance) ? m_instance : nullptr; }
    void Awake() { m_instance = this; }
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnNewRoom(RoomChangeEvent* e);

    static inline ProjectileManager* m_instance = nullptr;
};
}
