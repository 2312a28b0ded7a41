/*
 * Runs a meteor's life as a pooled object: Awake caches components and creates the effect once,
 * OnInit resets what a former life changed, and DoUpdate then drives delay, fall and shadow from
 * elapsedTime. Contact arrives through OnTriggerEnter, which deals damage and, on terrain, starts
 * two routines side by side: one plays the explosion and ends in Die, the other switches the
 * capsule off after explosionTime. isExploding links the first routine to DoUpdate by halting the
 * fall. Die hands the meteor to the pool, and Deactivate stops the effect and the routines.
 */
#include "Game/Doodads/FallingMeteor.h"

#include <algorithm>
#include <limits>

#include "Game/Characters/DamageData.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/RoomView.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
using RevazErevav::Vector3;

// The collider timer's count and length.
class FallingMeteorColliderWait : public ScriptObject
{
    SCRIPT_CLASS(FallingMeteorColliderWait, ScriptObject, kGameAssemblyName, "Corvane.Speck", "FallingMeteorColliderWait")
public:
    float elapsed = 0.0f;
    float delay = 0.0f;
};

namespace
{
// First step of both routines. The collider timer stays in it throughout, while the explosion
// moves to the step after it.
constexpr int32_t kMeteorStep = 0;

void CallMeteorRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<FallingMeteor*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}

// Sets off, then waits frame by frame while the explosion plays, then goes to the pool.
bool ExplosionSequenceStep(FrameworkRoutine& routine)
{
    auto* meteor = static_cast<FallingMeteor*>(routine.self);
    // The set-off runs once: moving the state on makes later resumes only check whether the clip
    // still plays.
    if (routine.state == kMeteorStep)
    {
        meteor->isExploding = true;
        // The widened capsule reports new contacts through OnTriggerEnter, so the blast hurts by
        // the same path as the falling body. OnInit sets the radius back to meteorRadius for the
        // next life.
        meteor->m_cachedCapsuleCollider->set_radius(meteor->explosionRadius);
        if (meteor->art != nullptr)
            meteor->art->SetActive(false);
        if (meteor->shadow != nullptr)
            meteor->shadow->SetActive(false);
        if (meteor->m_explosionAnimationInstance != nullptr)
            static_cast<Anim*>(meteor->m_explosionAnimationInstance)->Play();
        routine.state = kMeteorStep + 1;
    }
    // Comes back to the same state each frame until the clip ends. Without an effect instance this
    // falls through, and the meteor dies in the very step that set it off.
    if (meteor->m_explosionAnimationInstance != nullptr &&
        static_cast<Anim*>(meteor->m_explosionAnimationInstance)->get_isPlaying())
        return routine.Yield(routine.state, nullptr);
    meteor->Die();
    return false;
}

// Counts the pausable clock's frame time; at the delay the collider goes off.
bool DisableColliderStep(FrameworkRoutine& routine)
{
    auto* meteor = static_cast<FallingMeteor*>(routine.self);
    auto* wait = static_cast<FallingMeteorColliderWait*>(routine.argument);
    // The test comes before the count, so a frame's time takes effect one step later: with a delay
    // of 0.1 and frames of 0.04 the count reads 0, 0.04, 0.08, 0.12 and the capsule goes off on
    // the fourth step. A delay of zero switches it off on the first.
    if (wait->elapsed >= wait->delay)
    {
        meteor->m_cachedCapsuleCollider->set_enabled(false);
        return false;
    }
    wait->elapsed += GameTime::get_deltaTime();
    return routine.Yield(kMeteorStep, nullptr);
}
}

void FallingMeteor::Awake()
{
    m_cachedTransform = get_transform();
    m_cachedCapsuleCollider = get_gameObject()->GetComponent<RevazErevav::CapsuleCollider>();
    if (shadow != nullptr)
    {
        m_shadowTransform = shadow->get_transform();
        m_shadowRenderers = shadow->GetComponentsInChildren<RevazErevav::Renderer>();
    }
    if (explosionAnimation != nullptr)
    {
        // One instance serves all lives of this pooled object; as a child at the local origin it
        // follows the meteor and plays where it hit.
        m_explosionAnimationInstance = ScriptCastTo<CvAnim>(Instantiate(explosionAnimation));
        if (m_explosionAnimationInstance != nullptr)
        {
            RevazErevav::Transform* effect = m_explosionAnimationInstance->get_transform();
            effect->set_parent(m_cachedTransform);
            effect->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        }
    }
    // Registered until OnDestroy, not per activation, so room changes also reach a meteor resting
    // in the pool and HandleRoomChange has to filter them.
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&CallMeteorRoomChange, this));
}

void FallingMeteor::OnDestroy()
{
    // The handler is made from the same function and target as in Awake, so that it names the same
    // registration.
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&CallMeteorRoomChange, this));
}

void FallingMeteor::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    elapsedTime = 0.0f;
    isExploding = false;
    // The former life may have ended with the capsule switched off and still at explosionRadius,
    // so both are set anew. A meteor without a capsule is an error here.
    RevazErevav::CapsuleCollider* capsule = Framework::Required(m_cachedCapsuleCollider);
    capsule->set_enabled(true);
    capsule->set_isTrigger(true);
    capsule->set_radius(meteorRadius);
    // DoUpdate writes the position itself, so physics must not move the body as well.
    Framework::Required(get_gameObject()->GetComponent<RevazErevav::Rigidbody>())->set_isKinematic(true);
    if (m_shadowTransform != nullptr)
    {
        Vector3 scale = m_shadowTransform->get_localScale();
        scale.x = kShadowStartWidth;
        m_shadowTransform->set_localScale(scale);
    }
    // The limit lies kBelowRoomMargin under the room: a bottom at -5 gives -15. With no active
    // room the bottom counts as 0 and the limit is -10.
    IRoomView* room = IRoomView::get_active();
    const float roomBottom = room != nullptr ? room->get_bounds().get_min().y : 0.0f;
    m_destroyBelowThisHeight = roomBottom - kBelowRoomMargin;
    if (art != nullptr)
        art->SetActive(true);
    if (shadow != nullptr)
        shadow->SetActive(true);
    // Comes last because it measures the capsule, whose radius must already be the one for this
    // life.
    PlaySound();
}

void FallingMeteor::PlaySound()
{
    if (m_meteorSfx == nullptr)
    {
        Framework::LogInfo(std::to_string(RevazErevav::Time::get_frameCount()) +
                              " Not playing sfx because meteor does not have an AudioClip assigned.");
        return;
    }
    // Puts the shadow on the ground first, because its height is read below. The tested box then
    // covers the column from the meteor down to its shadow, not just the meteor.
    UpdateShadow(elapsedTime);
    RevazErevav::Bounds reach = m_cachedCapsuleCollider->get_bounds();
    if (m_shadowTransform != nullptr)
        reach.Encapsulate(Vector3(reach.get_center().x, m_shadowTransform->get_position().y, reach.get_center().z));
    if (Framework::Required(ICameraView::get_current())->IsInsideCameraBounds(reach))
        Corvane::Audio::AudioManager::PlayOneShot(m_meteorSfx);
}

void FallingMeteor::DoUpdate()
{
    Doodad::DoUpdate();
    // Checked before anything moves, and followed by a return, since after Die the meteor belongs
    // to the pool and must not be updated further.
    if (m_cachedTransform->get_position().y < m_destroyBelowThisHeight)
    {
        Die();
        return;
    }
    const float delta = GameTime::get_deltaTime();
    elapsedTime += delta;
    // Moves by speed times frame time: a speed of 10 over 0.02 s is 0.2 units. Nothing moves until
    // elapsedTime reaches delay, and an explosion holds the meteor where it hit.
    if (elapsedTime >= delay && !isExploding)
        m_cachedTransform->set_position(m_cachedTransform->get_position() - Vector3(0.0f, m_speed * delta, 0.0f));
    UpdateShadow(elapsedTime);
}

void FallingMeteor::UpdateShadow(float time)
{
    const RevazErevav::Bounds bounds = m_cachedCapsuleCollider->get_bounds();
    const Vector3 centre = bounds.get_center();
    const float halfWidth = bounds.get_size().x / 2.0f;
    bool found = false;
    RevazErevav::RaycastHit nearest{};
    for (int32_t i = 0; i < 3; ++i)
    {
        // Steps half a width at a time: bounds from x 3 to 5 cast rays at 3, 4 and 5. Testing the
        // edges too finds a ledge that only part of the meteor is above.
        const Vector3 from(bounds.get_min().x + static_cast<float>(i) * halfWidth, centre.y, centre.z);
        RevazErevav::RaycastHit hit{};
        // The rays start at one height, so the shortest hit is the highest ground, the one the
        // meteor reaches first.
        if (RevazErevav::Physics::Raycast(from, Vector3(0.0f, -1.0f, 0.0f), hit, std::numeric_limits<float>::infinity(),
                                          terrainLayerMask.get_value()) &&
            (!found || hit.get_distance() < nearest.get_distance()))
        {
            nearest = hit;
            found = true;
        }
    }
    if (found && m_shadowTransform != nullptr)
    {
        Vector3 scale = m_shadowTransform->get_localScale();
        // Growth is linear and stops at kShadowGrowSeconds. With a shadowMaxWidth of 1.5, 0.125 s
        // gives 0.01 + 1.5 * 0.5 = 0.76, and from 0.25 s on it stays at 1.51.
        scale.x = kShadowStartWidth + shadowMaxWidth * std::min(time, kShadowGrowSeconds) / kShadowGrowSeconds;
        m_shadowTransform->set_localScale(scale);
        m_shadowTransform->set_position(Vector3(centre.x, nearest.get_point().y, m_shadowTransform->get_position().z));
    }
    // With no terrain below, the shadow keeps its last place and width but is hidden until a ray
    // hits again.
    EnableShadowRenderers(found);
}

void FallingMeteor::EnableShadowRenderers(bool tf)
{
    if (m_shadowRenderers == nullptr)
        return;
    // Writes only to renderers whose state differs, as this runs on each update.
    for (RevazErevav::Renderer* renderer : *m_shadowRenderers)
        if (renderer != nullptr && renderer->get_enabled() != tf)
            renderer->set_enabled(tf);
}

void FallingMeteor::OnTriggerEnter(RevazErevav::Collider* col)
{
    if (col == nullptr)
        return;
    // The layer number becomes a mask bit, layer 9 giving 512, to compare with the two layer
    // masks. They are tested separately, so one object can both take damage and set off the
    // explosion.
    const int32_t bit = 1 << col->get_gameObject()->get_layer();
    if (HitBox* box = col->get_gameObject()->GetComponent<HitBox>(); box != nullptr && (bit & targetLayerMask.get_value()) != 0)
        box->TakeDamage(DamageData(this, DamageData::Method::Normal, 1.0f));
    if ((bit & terrainLayerMask.get_value()) != 0)
        OnHitTerrain();
}

void FallingMeteor::OnHitTerrain()
{
    StartCoroutine(ExplosionSequence());
    // Without an effect to wait for, the sequence has already sent the meteor to the pool: its
    // collider goes off with it, and an inactive object can start no routine.
    if (get_gameObject()->get_activeInHierarchy())
        StartCoroutine(DisableColliderAfterDelay(explosionTime));
}

ScriptObject* FallingMeteor::ExplosionSequence()
{
    return FrameworkRoutine::Make(&ExplosionSequenceStep, this);
}

ScriptObject* FallingMeteor::DisableColliderAfterDelay(float wait)
{
    // A fresh state object per call, so each timer counts from zero.
    auto* state = ScriptNew<FallingMeteorColliderWait>();
    state->delay = wait;
    return FrameworkRoutine::Make(&DisableColliderStep, this, state);
}

void FallingMeteor::Die()
{
    PrefabPool::Return(this);
}

void FallingMeteor::Deactivate()
{
    // Effect and routines stop before the base class deactivates, so no explosion step is left to
    // call Die on a meteor already put away.
    if (m_explosionAnimationInstance != nullptr)
        static_cast<Anim*>(m_explosionAnimationInstance)->Stop();
    StopAllCoroutines();
    Doodad::Deactivate();
}

void FallingMeteor::HandleRoomChange(RoomChangeEvent*)
{
    // Only a meteor in play is returned; one already in the pool must not be handed back a second
    // time.
    if (!get_inPool() && get_gameObject()->get_activeInHierarchy())
        Die();
}
}

SCRIPT_MEMBERS(Corvane::Speck::FallingMeteorColliderWait)
{
    SCRIPT_FIELD(elapsed);
    SCRIPT_FIELD(delay);
}

SCRIPT_MEMBERS(Corvane::Speck::FallingMeteor)
{
    SCRIPT_FIELD(m_speed);
    SCRIPT_FIELD(terrainLayerMask);
    SCRIPT_FIELD(targetLayerMask);
    SCRIPT_FIELD(art);
    SCRIPT_FIELD(explosionAnimation);
    SCRIPT_FIELD(m_meteorSfx);
    // Fields marked NotSerialized hold runtime state that Awake, OnInit and the updates fill in.
    SCRIPT_FIELD(m_explosionAnimationInstance).Private().NotSerialized();
    SCRIPT_FIELD(meteorRadius);
    SCRIPT_FIELD(explosionRadius);
    SCRIPT_FIELD(explosionTime);
    SCRIPT_FIELD(shadow);
    SCRIPT_FIELD(shadowMinWidth);
    SCRIPT_FIELD(shadowMaxWidth);
    SCRIPT_FIELD(minShadowOnDistance);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(isExploding).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedTransform).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedCapsuleCollider).Private().NotSerialized();
    SCRIPT_FIELD(m_shadowRenderers).Private().NotSerialized();
    SCRIPT_FIELD(m_shadowTransform).Private().NotSerialized();
    SCRIPT_FIELD(m_destroyBelowThisHeight).Private().NotSerialized();
    SCRIPT_METHOD(get_speed);
    SCRIPT_METHOD(set_speed);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(PlaySound);
    SCRIPT_METHOD(UpdateShadow);
    SCRIPT_METHOD(EnableShadowRenderers);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnHitTerrain);
    SCRIPT_METHOD(ExplosionSequence);
    SCRIPT_METHOD(DisableColliderAfterDelay);
    SCRIPT_METHOD(Die);
    SCRIPT_METHOD(HandleRoomChange);
}
