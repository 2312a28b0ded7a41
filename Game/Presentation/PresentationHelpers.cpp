/*
 * Drives small visual components, mostly from per-frame updates that read the transform and write
 * a corrected one. The scaler is the one with a life cycle: Scale resets its clock and enables it,
 * Update advances it and disables it at the end. The sign and billboard components hold no
 * progress and simply correct the transform again each frame. The animation group passes one call
 * on to three independent arrays, skipping null arrays and dead entries.
 */
#include "Game/Presentation/PresentationHelpers.h"

#include "Game/Math/Interpolate.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
// Also restarts a scale that is running or has finished, since it resets the progress and enables
// the component again.
void AutoScaleUtility::Scale()
{
    m_elapsedTime = 0.0f;
    get_transform()->set_localScale(startScale);
    // The clock restarts here so that the time spent disabled is not counted as progress by the
    // next Update.
    m_lastRealTime = RevazErevav::Time::get_realtimeSinceStartup();
    set_enabled(true);
}

void AutoScaleUtility::Update()
{
    // The curve is sampled before the clock advances, so the first update after Scale samples it
    // at elapsed time 0.
    const float t = Interpolate::EaseInOutExpo(0.0f, 1.0f, m_elapsedTime, timeToScale);
    get_transform()->set_localScale(RevazErevav::Vector3::Lerp(startScale, endScale, t));
    const float now = RevazErevav::Time::get_realtimeSinceStartup();
    m_elapsedTime += now - m_lastRealTime;
    m_lastRealTime = now;
    // The last sample falls short of the end, so the final scale is set outright. With timeToScale
    // 1, elapsed 0.98 and a frame of 0.05, this update samples at 0.98, reaches 1.03, snaps to
    // endScale and switches itself off.
    if (m_elapsedTime > timeToScale)
    {
        get_transform()->set_localScale(endScale);
        set_enabled(false);
    }
}

void ForceScaleSign::Update()
{
    RevazErevav::Transform* transform = get_transform();
    // The lossy scale includes the parents, so a flip anywhere above the object is seen here. With
    // the flag clear, a parent x of -1 and a local x of 2 give a world x of -2; the local x
    // becomes -2 and the world x 2. A scale of 0 counts as not negative.
    const bool negative = transform->get_lossyScale().x < 0.0f;
    if (negative == m_forceNegativeScaleOnX)
        return;
    RevazErevav::Vector3 scale = transform->get_localScale();
    scale.x = -scale.x;
    transform->set_localScale(scale);
}

void BillBoard::BillboardOrient(RevazErevav::Transform* t, RevazErevav::Camera* c)
{
    BillboardOrient(t, c, false);
}

void BillBoard::BillboardOrient(RevazErevav::Transform* t, RevazErevav::Camera* c, bool reverse)
{
    // Only the camera's rotation is used, not its position, so objects turned to one camera all
    // end up parallel instead of each aiming at the lens.
    const RevazErevav::Quaternion rotation = Framework::Required(c)->get_transform()->get_rotation();
    const RevazErevav::Vector3 direction =
        rotation * (reverse ? RevazErevav::Vector3::get_forward() : RevazErevav::Vector3::get_back());
    // LookAt wants a point, so the direction is added to the object's own position. The camera's
    // up is passed along so that a rolled camera rolls the object with it.
    Framework::Required(t)->LookAt(t->get_position() + direction, rotation * RevazErevav::Vector3::get_up());
}

void BillBoard::Update()
{
    // A destroyed camera is replaced by the current main camera. While there is none, the object
    // keeps its rotation and the lookup is repeated at the next update.
    if (!Framework::IsAlive(billboardCamera))
        billboardCamera = RevazErevav::Camera::get_main();
    if (billboardCamera != nullptr)
        BillboardOrient(get_transform(), billboardCamera, m_reverse);
}

void AnimationPlaySound::PlaySound()
{
    Corvane::Audio::AudioManager::PlayOneShot(clipToPlay);
}

void MultiAnimation::Play(ScriptString* animationName)
{
    // Only the legacy animations are asked whether they own the named clip; those without it are
    // left as they are. The sprite animations get the name unchecked, and the particle systems
    // play whatever the name.
    for (int32_t i = 0; darevAnimations != nullptr && i < darevAnimations->GetLength(); ++i)
        if (RevazErevav::Animation* animation = (*darevAnimations)[i];
            Framework::IsAlive(animation) && animation->GetClip(animationName) != nullptr)
            animation->Play(animationName);
    for (int32_t i = 0; packedSpriteAnimations != nullptr && i < packedSpriteAnimations->GetLength(); ++i)
        if (CvAnim* anim = (*packedSpriteAnimations)[i]; Framework::IsAlive(anim))
            anim->Play(animationName);
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* system = (*particleSystems)[i]; Framework::IsAlive(system))
            system->Play();
}

void MultiAnimation::Play()
{
    for (int32_t i = 0; darevAnimations != nullptr && i < darevAnimations->GetLength(); ++i)
        if (RevazErevav::Animation* animation = (*darevAnimations)[i]; Framework::IsAlive(animation))
            animation->Play();
    for (int32_t i = 0; packedSpriteAnimations != nullptr && i < packedSpriteAnimations->GetLength(); ++i)
        if (CvAnim* anim = (*packedSpriteAnimations)[i]; Framework::IsAlive(anim))
            anim->Play();
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* system = (*particleSystems)[i]; Framework::IsAlive(system))
            system->Play();
}

void MultiAnimation::Stop()
{
    // The log line is written on every call, even when nothing is playing.
    Framework::LogInfo(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) + " Stopping " +
                       Framework::Utf8(get_gameObject()->get_name()));
    for (int32_t i = 0; darevAnimations != nullptr && i < darevAnimations->GetLength(); ++i)
        if (RevazErevav::Animation* animation = (*darevAnimations)[i]; Framework::IsAlive(animation))
            animation->Stop();
    for (int32_t i = 0; packedSpriteAnimations != nullptr && i < packedSpriteAnimations->GetLength(); ++i)
        if (CvAnim* anim = (*packedSpriteAnimations)[i]; Framework::IsAlive(anim))
            anim->Stop();
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* system = (*particleSystems)[i]; Framework::IsAlive(system))
            system->Stop();
}

void PhysicsHelper::SetAllChildrenToTrigger(RevazErevav::Transform* t)
{
    // The search starts at the object of t itself, so its own colliders change as well. Nothing
    // records the earlier trigger flags, so the change cannot be undone from here.
    ScriptArrayOf<RevazErevav::Collider*>* colliders =
        Framework::Required(t)->get_gameObject()->GetComponentsInChildren<RevazErevav::Collider>();
    for (int32_t i = 0; i < colliders->GetLength(); ++i)
        (*colliders)[i]->set_isTrigger(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::AutoScaleUtility)
{
    SCRIPT_FIELD(startScale);
    SCRIPT_FIELD(endScale);
    SCRIPT_FIELD(timeToScale);
    // The clock fields are left out of the saved data because Scale sets both before Update uses
    // them.
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_lastRealTime).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Scale);
}

SCRIPT_MEMBERS(Corvane::Speck::ForceScaleSign)
{
    SCRIPT_FIELD(m_forceNegativeScaleOnX);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::BillBoard)
{
    SCRIPT_FIELD(m_reverse);
    SCRIPT_FIELD(billboardCamera).NotSerialized();
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::AnimationPlaySound)
{
    SCRIPT_FIELD(clipToPlay);
    SCRIPT_METHOD(PlaySound);
}

SCRIPT_MEMBERS(Corvane::Speck::MultiAnimation)
{
    SCRIPT_FIELD(darevAnimations);
    SCRIPT_FIELD(packedSpriteAnimations);
    SCRIPT_FIELD(particleSystems);
    SCRIPT_METHOD_NAMED(Stop, "Stop");
}

SCRIPT_MEMBERS(Corvane::Speck::PhysicsHelper)
{
    SCRIPT_METHOD(SetAllChildrenToTrigger);
}
