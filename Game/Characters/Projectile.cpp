/*
 * Runs a projectile's flight from Init to its removal. Init arms the hit detector, sets the
 * rigidbody moving and subscribes to pause events; Update then looks for terrain crossed since the
 * last frame and for a stray beyond the camera. Terrain and the screen's edge end in Die, detector
 * hits in OnProjectileHit, and both finish through SilentSelfDestruct. m_velocity is the flight's
 * intended velocity and the body's velocity is derived from it, so code that changes one must
 * change both. Deactivate clears the per-flight arming so that a reused projectile can be launched
 * again.
 */
#include "Game/Characters/Projectile.h"

#include <cmath>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/DamageData.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/IDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/OscillateScale.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// A plain function, so the same pointer and target can be given to both add_HitEvent and
// remove_HitEvent. The cast is unchecked: the callback's target must be the Projectile it was made
// with.
void ProjectileHitFromDetector(const CvCallback& callback, HitBox* target)
{
    static_cast<Projectile*>(callback.target)->OnProjectileHit(target);
}

void ProjectilePauseFromBus(ScriptObject* target, ScriptObject* record)
{
    static_cast<Projectile*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}

SE::Vector2 ProjectileXY(SE::Vector3 v)
{
    return SE::Vector2(v.x, v.y);
}
}

// Looked up on each call rather than cached; callers wrap it in Framework::Required because they
// cannot work without a body.
SE::Rigidbody* Projectile::Body()
{
    return get_gameObject()->GetComponent<SE::Rigidbody>();
}

void Projectile::Init(IDoodad* shootingDoodad, SE::Vector2 velocity, CvCallback* callback)
{
    if (Framework::IsAlive(m_projectileAudioClip))
        Corvane::Audio::AudioManager::PlayOneShot(m_projectileAudioClip);
    m_shooter = shootingDoodad;
    ActivateDamage(shootingDoodad, callback);
    // Mirrors the sprite for a leftward shot. Taking fabs first makes the result independent of
    // the current sign: a scale.x of 1 or of -1 both become -1, where a plain negation would flip
    // -1 back to 1.
    if (!m_doNotRescaleX && velocity.x < 0.0f)
    {
        SE::Vector3 scale = get_transform()->get_localScale();
        scale.x = -std::fabs(scale.x);
        get_transform()->set_localScale(scale);
    }
    SE::Rigidbody* body = Framework::Required(Body());
    // A kinematic body is not moved by its velocity, so this has to be off for the projectile to
    // fly.
    if (body->get_isKinematic())
        body->set_isKinematic(false);
    body->set_velocity(SE::Vector3(velocity.x, velocity.y, 0.0f));
    // Must be stored before HandlePauseEvent below, which copies m_velocity to the body.
    m_velocity = velocity;
    ListenForPause(true);
    // The bus reports only later changes, so the present state is applied by hand; a projectile
    // launched during a pause stands still until the game resumes.
    HandlePauseEvent(ScriptNew<PauseEvent>(GameplayManager::IsGameplayPaused(), false));
    OnInitialize();
    // Taken after OnInitialize, so a variant that repositions itself there does not have that jump
    // swept for terrain.
    m_positionLastFrame = ProjectileXY(get_transform()->get_position());
    for (int32_t i = 0; m_projectileParticles != nullptr && i < m_projectileParticles->GetLength(); ++i)
        if (SE::ParticleSystem* particles = (*m_projectileParticles)[i]; Framework::IsAlive(particles))
        {
            particles->Clear();
            particles->Simulate(0.0f, false, true);
            particles->Play();
        }
    // Set last: until then Update skips both the terrain sweep and the off-screen check.
    m_initialized = true;
}

void Projectile::ActivateDamage(IDoodad* shootingParent, CvCallback* callback)
{
    // While armed, a second call changes nothing, and its callback is dropped too. Deactivate
    // clears the flag.
    if (m_damageActivated)
        return;
    hitCallback = callback;
    if (m_whd == nullptr)
        m_whd = get_gameObject()->GetComponentInChildren<AnimationHitDetector>();
    Framework::Required(m_whd)->Init(DamageData(shootingParent, DamageData::Method::Projectile));
    m_whd->Disable(false);
    // Die leaves the handler on the detector, so a reused projectile may still have it. Removing
    // before adding keeps one hit from being reported twice.
    m_whd->remove_HitEvent(CvCallback::Make(&ProjectileHitFromDetector, this));
    m_whd->add_HitEvent(CvCallback::Make(&ProjectileHitFromDetector, this));
    m_damageActivated = true;
}

// Updates the body and m_velocity together, so a later pause and resume keeps the new course. A
// null source counts as friendly. The detector must already have been found by ActivateDamage, and
// it is given fresh damage data naming the hero whoever the source is.
void Projectile::Redirect(IDoodad* newDamageSource, SE::Vector2 newVelocity)
{
    Framework::Required(Body())->set_velocity(SE::Vector3(newVelocity.x, newVelocity.y, 0.0f));
    m_velocity = newVelocity;
    m_shooter = newDamageSource;
    const bool enemy = newDamageSource != nullptr &&
                       TobbinLayers::IsEnemy(Framework::Required(newDamageSource->get_gameObject())->get_layer());
    get_gameObject()->set_layer(enemy ? TobbinLayers::_enemyAttackColliders : TobbinLayers::_friendlyAttackColliders);
    Framework::Required(m_whd)->Init(DamageData(Tobbin::get_instance(), DamageData::Method::Projectile));
}

void Projectile::SilentSelfDestruct()
{
    // Cleared even if the object is already gone, which stops the checks in Update.
    m_initialized = false;
    if (!Framework::IsAlive(get_gameObject()))
        return;
    if (get_canBeReturnedToPool())
        PrefabPool::Return(this);
    else
        SE::Object::Destroy(get_gameObject());
}

// Every reported hit spawns the effect, but the callback runs only for the first. With
// m_destroyOnEnemy false the projectile then flies on and stays subscribed to its detector. The
// alive test comes after the callback because that may itself have destroyed the object.
void Projectile::OnProjectileHit(HitBox*)
{
    SpawnDestroyEffect();
    DispatchHitCallback();
    if (!m_destroyOnEnemy || !Framework::IsAlive(get_gameObject()))
        return;
    Framework::Required(m_whd)->remove_HitEvent(CvCallback::Make(&ProjectileHitFromDetector, this));
    SilentSelfDestruct();
}

void Projectile::Die()
{
    SpawnDestroyEffect();
    DispatchHitCallback();
    SilentSelfDestruct();
}

void Projectile::SpawnDestroyEffect()
{
    // The poolable component is looked up from the prefab once and kept. A prefab without one ends
    // in the log message below, and no effect is shown.
    if (m_destroyEffect == nullptr && Framework::IsAlive(m_destroyEffectPrefab))
        m_destroyEffect = m_destroyEffectPrefab->GetComponent<PrefabPoolable>();
    if (m_destroyEffect == nullptr)
    {
        Framework::LogInfo(Framework::RealTimeInBraces() + "Destroy effect is not set for projectile " +
                           Framework::Utf8(get_gameObject()->get_name()));
        return;
    }
    // The effect comes from the pool and goes back after five seconds, independently of the
    // projectile, which is usually removed right after this.
    PrefabPool::ReturnInSeconds(PrefabPool::Get(m_destroyEffect, get_transform()->get_position()), 5.0f);
}

void Projectile::DispatchHitCallback()
{
    if (hitCallback == nullptr)
        return;
    CvCallback* callback = hitCallback;
    // Cleared before the call, so a callback that leads back here, for example by killing the
    // projectile, cannot run a second time.
    hitCallback = nullptr;
    callback->Call<void>();
}

void Projectile::ListenForPause(bool listen)
{
    // Makes repeated calls harmless: Deactivate and OnDestroy may both unsubscribe, and a relaunch
    // does not subscribe twice. Removal builds a new handler, so it relies on the bus matching
    // function and target rather than the handler object.
    if (listen == m_listensForPause)
        return;
    m_listensForPause = listen;
    if (listen)
        EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&ProjectilePauseFromBus, this));
    else
        EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&ProjectilePauseFromBus, this));
}

// Stops only the body and leaves m_velocity alone, which is what makes resuming possible: with
// m_velocity (9, 2) the body gets (0, 0, 0) on pause and (9, 2, 0) afterwards.
void Projectile::HandlePauseEvent(PauseEvent* e)
{
    SE::Rigidbody* body = Framework::Required(Body());
    body->set_velocity(e->get_paused() ? SE::Vector3(0.0f, 0.0f, 0.0f) : SE::Vector3(m_velocity.x, m_velocity.y, 0.0f));
}

void Projectile::Deactivate()
{
    m_damageActivated = false;
    ListenForPause(false);
    Doodad::Deactivate();
}

void Projectile::OnDestroy()
{
    ListenForPause(false);
}

void Projectile::DoOnUpdate()
{
    // Keeps the forward axis on +z and points the local up axis along the flight, so artwork
    // should be drawn facing up. A velocity of (4, 0) turns it a quarter clockwise.
    if (rotateWithVelocity)
        get_transform()->set_rotation(SE::Quaternion::LookRotation(
            SE::Vector3(0.0f, 0.0f, 1.0f), SE::Vector3(m_velocity.x, m_velocity.y, 0.0f).get_normalized()));
}

void Projectile::Update()
{
    if (GameplayManager::IsGameplayPaused())
        return;
    DoOnUpdate();
    // Contacts alone miss a wall that lies wholly between two frames. Going from x = 2 to x = 5
    // casts a ray of length 3 from x = 2, which finds a wall at 3.5. The last position is moved on
    // before the cast, so each stretch is tested once.
    if (m_initialized && m_destroyOnTerrain)
    {
        const SE::Vector2 now = ProjectileXY(get_transform()->get_position());
        const SE::Vector3 from(m_positionLastFrame.x, m_positionLastFrame.y, 0.0f);
        const SE::Vector3 step(now.x - m_positionLastFrame.x, now.y - m_positionLastFrame.y, 0.0f);
        m_positionLastFrame = now;
        const float length = step.get_magnitude();
        if (length > 0.0f && SE::Physics::Raycast(from, step, length, _collisionLayerMask))
        {
            Die();
            // Die has pooled or destroyed the object, so the off-screen check must not run and
            // kill it again.
            return;
        }
    }
    if (!m_initialized || !Framework::IsAlive(get_gameObject()) || !m_destroyIfTooFarOffScreen)
        return;
    ICameraView* camera = ICameraView::get_current();
    if (camera != nullptr && !camera->IsInsideCameraBounds(ProjectileXY(get_transform()->get_position()), kOffScreenPadding))
        Die();
}

// Enter and stay contacts both end here, so a projectile that starts out touching terrain is
// caught as well. The two layers are the ones in _collisionLayerMask; keep them in step.
void Projectile::CheckForTerrain(SE::GameObject* other)
{
    if (!m_destroyOnTerrain || other == nullptr)
        return;
    const int32_t layer = other->get_layer();
    if (layer == TobbinLayers::_terrain || layer == TobbinLayers::_doodadsCollide)
        Die();
}

void Projectile::CheckForTerrainCollider(SE::Collider* c)
{
    CheckForTerrain(c != nullptr ? c->get_gameObject() : nullptr);
}

void Projectile::CheckForTerrainCollision(SE::Collision* c)
{
    CheckForTerrain(c != nullptr ? c->get_gameObject() : nullptr);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Projectile)
{
    // Declares the rigidbody that Init, Redirect and HandlePauseEvent demand.
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<RevazErevav::Rigidbody>());
    SCRIPT_FIELD(m_destroyEffectPrefab);
    SCRIPT_FIELD(m_destroyEffect);
    SCRIPT_FIELD(m_projectileAudioClip);
    SCRIPT_FIELD(m_doNotRescaleX);
    SCRIPT_FIELD(m_destroyOnTerrain);
    SCRIPT_FIELD(m_destroyIfTooFarOffScreen);
    SCRIPT_FIELD(m_projectileParticles);
    SCRIPT_FIELD(rotateWithVelocity);
    // Not serialized, so a prefab cannot change it: each copy starts with true and has to be told
    // otherwise through the setter, as ProjectileSpawner does.
    SCRIPT_FIELD(m_destroyOnEnemy).Private().NotSerialized();
    SCRIPT_FIELD(m_destroyOnRoomChange).Private().NotSerialized();
    SCRIPT_FIELD(m_whd).Private().NotSerialized();
    SCRIPT_FIELD(m_particles).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_damageActivated).Private().NotSerialized();
    SCRIPT_FIELD(m_positionLastFrame).Private().NotSerialized();
    SCRIPT_FIELD(hitCallback).Private().NotSerialized();
    SCRIPT_FIELD(m_listensForPause).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionStay);
    SCRIPT_METHOD(get_supportsPooling);
    SCRIPT_METHOD(SilentSelfDestruct);
    SCRIPT_METHOD(Redirect);
    SCRIPT_METHOD(get_destroyOnEnemyHit);
    SCRIPT_METHOD(set_destroyOnEnemyHit);
    SCRIPT_METHOD(get_destroyOnRoomChange);
    SCRIPT_METHOD(set_destroyOnRoomChange);
    SCRIPT_METHOD(get_velocity);
}
