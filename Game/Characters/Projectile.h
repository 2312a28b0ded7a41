// Projectiles: pooled placed objects that fly at their launch velocity, hurt what their attack
// detector touches and leave when they meet terrain (also terrain a fast one jumps over between
// frames, by a ray from the last frame's position), when they hit, when they stray more than 10
// units outside the camera, or when the room changes. The hero can bat one back (Redirect).
// Beside it, each in its own header: the variants (OrbitingProjectile, AnimProjectile,
// LivingProjectile, ShroomProjectile), ProjectileGenerator and ProjectileManager.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/IDoodad.h"
#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/PhysicsTypes.h"

class PauseEvent;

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
}
