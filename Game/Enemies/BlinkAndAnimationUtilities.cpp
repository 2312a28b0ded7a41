/*
 * Presentation helpers for enemies: a white flash and its actions, clip playback, a bone made into
 * a platform, a collider that follows a bone, a trigger handler and a rising pickup. BlinkAction
 * hands its settings to Blink, which then runs by itself in LateUpdate until its duration ends or
 * StopBlinkAction stops it. The clip actions share PlayClip and poll the animation for its end.
 * SMTriggerDamage pairs registration with enabling and disabling, and its tag may arrive before or
 * after it is enabled.
 */
#include "Game/Enemies/BlinkAndAnimationUtilities.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/Npc.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Math/Interpolate.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/StateKit/Fsm.h"
#include "Platform/ScriptRuntime/ScriptMembers.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// Fetched anew for each write; null until Start has found a live bone animation with a renderer,
// which turns the writes into no-ops.
ScriptArrayOf<SE::Material*>* Blink::Materials()
{
    if (!Framework::IsAlive(boneAnimation) || !boneAnimation->mRenderer)
        return nullptr;
    return boneAnimation->mRenderer->get_materials();
}

void Blink::SetWhiteness(float whiteness)
{
    static ScriptString* property = ScriptRuntime::StringNewUTF8("_ColorPercent");
    // The ceiling is maxWhiteness, not 1: with 0.5, a request of 0.8 is written as 0.5 and one of
    // 0.3 stays 0.3.
    const float clamped = std::clamp(whiteness, 0.0f, maxWhiteness);
    ScriptArrayOf<SE::Material*>* materials = Materials();
    for (int32_t i = 0; materials != nullptr && i < materials->GetLength(); ++i)
        if (SE::Material* material = (*materials)[i])
            material->SetFloat(property, clamped);
}

void Blink::ApplyMainColor()
{
    static ScriptString* property = ScriptRuntime::StringNewUTF8("_Color");
    ScriptArrayOf<SE::Material*>* materials = Materials();
    for (int32_t i = 0; materials != nullptr && i < materials->GetLength(); ++i)
        if (SE::Material* material = (*materials)[i])
            material->SetColor(property, mainColor);
}

void Blink::Start()
{
    // The search covers children too, so the bone animation may sit below this object.
    boneAnimation = get_gameObject()->GetComponentInChildren<ZiruvoZedez::BoneAnimation>();
    ApplyMainColor();
    actualSpeed = blinkSpeed;
}

void Blink::StartBlink(float blinkDuration)
{
    // Only a fresh flash starts from zero whiteness; a restarted one keeps its value until the
    // next LateUpdate.
    if (!isActive)
        SetWhiteness(0.0f);
    duration = blinkDuration;
    ApplyMainColor();
    // Phase and time restart together, so the new duration counts from now and not from the
    // earlier flash.
    distance = 0.0f;
    elapsedTime = 0.0f;
    isActive = true;
    // Drops the speed gained by acceleration in an earlier flash.
    actualSpeed = blinkSpeed;
}

void Blink::LateUpdate()
{
    if (!isActive)
        return;
    const float dt = GameTime::get_deltaTime();
    // From 10 with an acceleration of 20, a frame of 0.5 gives 20; the sum stops at maxSpeed,
    // which also cuts a higher blinkSpeed.
    actualSpeed = std::min(maxSpeed, actualSpeed + acceleration * dt);
    distance += dt * actualSpeed;
    elapsedTime += dt;
    // The phase is in radians, so a speed of 40 makes about 6.4 pulses a second. The sine is
    // shifted into [0, 1] before SetWhiteness cuts it.
    SetWhiteness(0.5f * std::sin(distance) + 0.5f);
    ApplyMainColor();
    // Ends only past the duration, after this frame's whiteness is written, so that End's zero is
    // what remains.
    if (elapsedTime > duration)
        End();
}

void Blink::End()
{
    isActive = false;
    // The main colour stays on the materials; only the whiteness is taken back.
    SetWhiteness(0.0f);
}

void Blink::StopBlink()
{
    // Without a running flash the materials are left untouched.
    if (isActive)
        End();
}

void Blink::Deactivate()
{
    // Clears the whiteness unconditionally, also when isActive is already false.
    End();
}

void BlinkAction::OnEnter()
{
    elapsedTime = 0.0f;
    // No delay means the flash starts and the action finishes within the entry itself; otherwise
    // OnUpdate counts up to it.
    if (blinkDelay <= 0.0f)
        StartBlinking();
}

void BlinkAction::OnUpdate()
{
    elapsedTime += GameTime::get_deltaTime();
    if (elapsedTime >= blinkDelay)
        StartBlinking();
}

void BlinkAction::StartBlinking()
{
    if (Framework::IsAlive(blinker))
    {
        // The speed must be in place before StartBlink copies it into actualSpeed, and it remains
        // on the blinker afterwards.
        if (overrideSpeed)
            blinker->blinkSpeed = speedOverride;
        blinker->StartBlink(blinkDuration);
    }
    // Reached with or without a live blinker, so a missing one does not hold the state.
    Finish();
}

void StopBlinkAction::OnEnter()
{
    if (Framework::IsAlive(blinker))
        blinker->StopBlink();
    Finish();
}

bool PlayAnimationAction::PlayClip(SE::Animation* animation, ScriptString* clipName, float speed)
{
    ScriptString* name = clipName;
    // Null and empty names both mean the animation's own default clip; if it has none, the result
    // is false and the callers end their action.
    if (name == nullptr || name->GetLength() == 0)
    {
        SE::AnimationClip* clip = animation->get_clip();
        if (clip == nullptr)
            return false;
        name = clip->get_name();
    }
    // Outside the playing test below, so a clip already under way takes the new speed without
    // starting over.
    if (SE::AnimationState* state = animation->GetState(name))
        state->set_speed(speed);
    if (!animation->IsPlaying(name))
    {
        // Play is called without a name, so the default clip decides what is heard of the request
        // and must be set before it.
        animation->set_clip(animation->GetClip(name));
        animation->Play();
    }
    return true;
}

void PlayAnimationAction::OnEnter()
{
    if (!Framework::IsAlive(animation) || !PlayClip(animation, clipName, speed))
        EndWith(this, finishedEvent);
}

void PlayAnimationAction::OnUpdate()
{
    // A destroyed animation counts as ended, so the action does not wait for it.
    if (!Framework::IsAlive(animation) || !animation->get_isPlaying())
        EndWith(this, finishedEvent);
}

void PlayPrefabAnimationAction::OnEnter()
{
    animation = FrameworkViewAs<SE::Animation>(SE::Object::Instantiate(Framework::Required(animationPrefab)));
    SE::Transform* transform = Framework::Required(animation)->get_transform();
    // The parent comes before the local position, so that zero means the spawn point itself.
    transform->set_parent(spawnPoint);
    transform->set_localPosition(SE::Vector3::get_zero());
    // A name the copy has no clip for is replaced by null, which selects the default clip in
    // PlayClip.
    ScriptString* clip = clipName != nullptr && animation->GetClip(clipName) != nullptr ? clipName : nullptr;
    // Ends at once when there is no clip to wait for or nobody wants to wait; otherwise OnUpdate
    // watches the copy.
    if (!PlayAnimationAction::PlayClip(animation, clip, speed) || fireAndForget)
        EndWith(this, finishedEvent);
}

void PlayPrefabAnimationAction::OnUpdate()
{
    if (!Framework::IsAlive(animation) || !animation->get_isPlaying())
        EndWith(this, finishedEvent);
}

void SMAddMovingPlatformAction::OnEnter()
{
    Anim* art = ArtOrNull();
    auto* bones = art != nullptr ? art->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>() : nullptr;
    SE::Transform* bone =
        bones != nullptr && !IsUnset(m_targetBoneName) ? bones->GetBoneTransform(m_targetBoneName->get_Value()) : nullptr;
    // The component goes on the bone's own object, so the platform belongs to that bone and not to
    // the art's root.
    if (Framework::IsAlive(bone))
        bone->get_gameObject()->AddComponent<MovingPlatformSelfRunner>();
    Finish();
}

namespace
{
// Depth first, with each child compared before its own subtree; the parent itself is not compared.
// If children A and B come in that order and both A's child and B are called Hand, the one under A
// is found.
SE::Transform* FindDescendant(SE::Transform* parent, ScriptString* name)
{
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        SE::Transform* child = parent->GetChild(i);
        if (ScriptRuntime::StringEqualsOrdinal(child->get_name(), name))
            return child;
        if (SE::Transform* found = FindDescendant(child, name))
            return found;
    }
    return nullptr;
}
}

void ColliderFollowTransform::Start()
{
    // Looked up once here. Without a name or a match it stays null, and Update leaves the collider
    // alone.
    boneTransform = transformName != nullptr ? FindDescendant(get_transform(), transformName) : nullptr;
    boxCollider = get_gameObject()->GetComponent<SE::BoxCollider>();
}

void ColliderFollowTransform::Update()
{
    if (!Framework::IsAlive(boneTransform) || !Framework::IsAlive(boxCollider))
        return;
    // The difference of two world positions: a bone at (5, 3, 0) and an object at (4, 1, 0) give
    // the centre (1, 2, 0).
    boxCollider->set_center(boneTransform->get_position() - get_transform()->get_position());
}

void SMTriggerDamage::Awake()
{
    // The engine runs Awake before OnEnable, so Bind already has the animation when it is first
    // called.
    m_bAnim = get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>();
}

void SMTriggerDamage::Init(ScriptString* colliderTag)
{
    m_colliderTag = colliderTag;
    // The first OnEnable may have passed without a tag and bound nothing, so an enabled component
    // binds now; a disabled one waits for its next OnEnable.
    if (get_enabled())
        Bind();
}

void SMTriggerDamage::OnEnable()
{
    Bind();
}

void SMTriggerDamage::Bind()
{
    // Both Init and OnEnable lead here, and m_bound keeps the handler from being registered twice.
    // A later Init therefore changes the tag but keeps the existing registration.
    if (m_bound || m_colliderTag == nullptr || m_colliderTag->GetLength() == 0 || !Framework::IsAlive(m_bAnim))
        return;
    // Found by its name as text, so renaming the method means changing this string and the member
    // list too.
    static const ScriptMethod* method =
        ScriptMembers::FindPublicMethod(ScriptClassOf<SMTriggerDamage>(), "HandleColliderTrigger");
    auto* handler = ScriptDelegateCreate<ZiruvoZedez::ColliderTriggerDelegate>(this, method);
    m_bAnim->RegisterColliderTriggerDelegate(handler);
    // Kept because OnDisable must hand the same delegate back to unregister it.
    m_handler = handler;
    m_bound = true;
}

void SMTriggerDamage::OnDisable()
{
    if (m_handler != nullptr && Framework::IsAlive(m_bAnim))
        m_bAnim->UnregisterColliderTriggerDelegate(static_cast<ZiruvoZedez::ColliderTriggerDelegate*>(m_handler));
    // Cleared even when the animation is gone, so the next OnEnable starts from an unbound state.
    m_handler = nullptr;
    m_bound = false;
}

void SMTriggerDamage::HandleColliderTrigger(ZiruvoZedez::ColliderTriggerEvent*) {}

void SwordLoot::Start()
{
    m_startPosition = get_transform()->get_position();
}

void SwordLoot::Update()
{
    // Engine time, not the GameTime clock that Blink uses.
    m_elapsedTime += SE::Time::get_deltaTime();
    // A rise of no time has no curve to follow: it only goes.
    if (floatTime > 0.0f)
    {
        const float y = Interpolate::EaseInOutExpo(m_startPosition.y, floatHeight, m_elapsedTime, floatTime);
        // The whole position is rebuilt from the start point, so x and z are held and a move made
        // elsewhere is overwritten.
        get_transform()->set_position(SE::Vector3(m_startPosition.x, y, m_startPosition.z));
    }
    // With a floatTime of 1 and frames of 0.4, the object goes on the third update, at 1.2; a
    // floatTime of 0 removes it on the first.
    if (m_elapsedTime >= floatTime)
        SE::Object::Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::Blink)
{
    SCRIPT_FIELD(blinkSpeed);
    SCRIPT_FIELD(acceleration);
    SCRIPT_FIELD(maxSpeed);
    SCRIPT_FIELD(mainColor);
    SCRIPT_FIELD(maxWhiteness);
    SCRIPT_FIELD(boneAnimation).Private();
    SCRIPT_FIELD(distance).Private();
    SCRIPT_FIELD(elapsedTime).Private();
    SCRIPT_FIELD(duration).Private();
    SCRIPT_FIELD(actualSpeed).Private();
    SCRIPT_FIELD(isActive).Private();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(StartBlink);
    SCRIPT_METHOD(StopBlink);
    SCRIPT_METHOD(Deactivate);
}
SCRIPT_MEMBERS(Corvane::Speck::BlinkAction)
{
    SCRIPT_FIELD(blinker);
    SCRIPT_FIELD(blinkDuration);
    SCRIPT_FIELD(blinkDelay);
    SCRIPT_FIELD(overrideSpeed);
    SCRIPT_FIELD(speedOverride);
    SCRIPT_FIELD(elapsedTime).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::StopBlinkAction)
{
    SCRIPT_FIELD(blinker);
}
SCRIPT_MEMBERS(Corvane::Speck::PlayAnimationAction)
{
    SCRIPT_FIELD(animation);
    SCRIPT_FIELD(clipName);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::PlayPrefabAnimationAction)
{
    SCRIPT_FIELD(animationPrefab);
    SCRIPT_FIELD(animation).Private();
    SCRIPT_FIELD(spawnPoint);
    SCRIPT_FIELD(clipName);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(fireAndForget);
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::SMAddMovingPlatformAction)
{
    SCRIPT_FIELD(m_targetBoneName);
}
SCRIPT_MEMBERS(Corvane::Speck::ColliderFollowTransform)
{
    SCRIPT_FIELD(transformName);
    SCRIPT_FIELD(boneTransform).Private();
    SCRIPT_FIELD(boxCollider).Private();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
SCRIPT_MEMBERS(Corvane::Speck::SMTriggerDamage)
{
    SCRIPT_FIELD(m_bAnim).Private();
    SCRIPT_FIELD(m_colliderTag).Private();
    SCRIPT_FIELD(m_bound).Private();
    // Bind makes this delegate at run time, so it is kept out of the saved data.
    SCRIPT_FIELD(m_handler).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Init);
    // Listed although its body is empty, because Bind looks it up by name.
    SCRIPT_METHOD(HandleColliderTrigger);
}
SCRIPT_MEMBERS(Corvane::Speck::SwordLoot)
{
    SCRIPT_FIELD(flavorString);
    SCRIPT_FIELD(floatHeight);
    SCRIPT_FIELD(floatTime);
    SCRIPT_FIELD(m_startPosition).Private();
    SCRIPT_FIELD(m_elapsedTime).Private();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
