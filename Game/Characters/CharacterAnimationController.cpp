/*
 * Plays a character's clips, keeps its art turned to the side it moves, and passes on hits from
 * its attack colliders. Init binds the character and registers one trigger listener; Exit undoes
 * both, and a new Init may follow. In between, Update compares the facing with the object's world
 * scale, and HandleTrigger receives the bone animation's collider events. The clip methods do
 * nothing while the art is missing or destroyed.
 */
#include "Game/Characters/CharacterAnimationController.h"

#include "Game/Characters/HitBox.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Random.h"

namespace Corvane::Speck
{
namespace
{
// The search by name runs once and its result is kept for every instance. The text must match the
// method's name, so a rename has to change both.
const ScriptMethod* CharacterTriggerMethod()
{
    static const ScriptMethod* method =
        Framework::OwnMethodNamed(ScriptClassOf<CharacterAnimationController>(), "HandleTrigger");
    return method;
}
}

void CharacterAnimationController::Init(Npc* npc, MovementController* movementController)
{
    // The bindings are renewed on every call, even when the listener below already exists.
    m_npc = npc;
    m_movementController = movementController;
    // An enemy is initialised again at every reset: one listener serves all of them.
    ZiruvoZedez::BoneAnimation* bones = get_boneAnim();
    // Without a bone animation no listener is kept, so a later Init can still register one.
    if (m_triggerListener != nullptr || bones == nullptr)
        return;
    auto* listener = ScriptDelegateCreate<ZiruvoZedez::ColliderTriggerDelegate>(this, CharacterTriggerMethod());
    bones->RegisterColliderTriggerDelegate(listener);
    m_triggerListener = listener;
    // Kept beside the listener because Exit must unregister from this very object, even if the art
    // has changed since.
    m_triggerBones = bones;
}

void CharacterAnimationController::Exit()
{
    // A destroyed bone animation is left alone and the fields are just cleared. A second Exit
    // finds no listener and does nothing.
    if (m_triggerListener != nullptr && Framework::IsAlive(m_triggerBones))
        m_triggerBones->UnregisterColliderTriggerDelegate(
            static_cast<ZiruvoZedez::ColliderTriggerDelegate*>(m_triggerListener));
    m_triggerListener = nullptr;
    m_triggerBones = nullptr;
    m_npc = nullptr;
    m_movementController = nullptr;
}

void CharacterAnimationController::HandleTrigger(ZiruvoZedez::ColliderTriggerEvent* colliderEvent)
{
    // Only the moment of entry counts, so a collider that stays inside the box does not hurt again
    // on each event.
    if (colliderEvent == nullptr || colliderEvent->triggerType != ZiruvoZedez::TRIGGER_TYPE::Enter ||
        Framework::Utf8(colliderEvent->tag) != _attackTriggerTag)
        return;
    RevazErevav::Collider* other = colliderEvent->otherCollider.Get();
    if (other == nullptr)
        return;
    Tobbin* hero = Tobbin::get_instance();
    HitBox* heroBox = hero != nullptr ? hero->get_hitBox() : nullptr;
    // Compares colliders rather than objects, so another collider of the hero does not count. The
    // hero's box then also passes the test below: he takes the damage first and the event follows.
    if (Framework::IsAlive(heroBox) && heroBox->get_gameObject()->GetComponent<RevazErevav::Collider>() == other)
        hero->TakeDamage(static_cast<IDoodad*>(m_npc), 1.0f);
    if (HitBox* box = other->GetComponent<HitBox>())
        RaiseEvent(AnimationAttackHasHit, box);
}

void CharacterAnimationController::Idle(bool randomStart)
{
    Anim* art = get_characterAnimation();
    if (art == nullptr)
        return;
    // A random value as the normalized time keeps characters that start together from idling in
    // step.
    if (randomStart)
        art->SetNormalizedTime(Framework::Text("idle"), RevazErevav::Random::get_value());
    else
        art->PlayIfNotPlaying(Framework::Text("idle"));
}

void CharacterAnimationController::Update()
{
    if (!Framework::IsAlive(m_npc) || !Framework::IsAlive(m_movementController))
        return;
    const float worldX = get_transform()->get_lossyScale().x;
    const bool right = m_movementController->get_facingRight();
    // A world scale of exactly 0 matches neither side here, so Update leaves it alone, although
    // FaceRight itself would negate.
    if ((right && worldX < 0.0f) || (!right && worldX > 0.0f))
        FaceRight(right);
}

void CharacterAnimationController::FaceRight(bool tf)
{
    RevazErevav::Transform* transform = get_transform();
    const float worldX = transform->get_lossyScale().x;
    // The test uses world scale and the change local scale, so a mirrored parent is allowed for.
    // With parent -1 and local 1 the world x is -1; facing right makes local -1 and world 1.
    if ((worldX <= 0.0f && tf) || (worldX >= 0.0f && !tf))
    {
        RevazErevav::Vector3 scale = transform->get_localScale();
        scale.x = -scale.x;
        transform->set_localScale(scale);
    }
}

Anim* CharacterAnimationController::get_characterAnimation() const
{
    return Framework::IsAlive(m_characterAnimation) ? m_characterAnimation : nullptr;
}

ZiruvoZedez::BoneAnimation* CharacterAnimationController::get_boneAnim() const
{
    // Tested for life, not just null, because the object may be destroyed while the pointer is
    // still held.
    if (!Framework::IsAlive(m_characterAnimation))
        return nullptr;
    return m_characterAnimation->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>();
}

void CharacterAnimationController::Attack()
{
    Anim* art = get_characterAnimation();
    if (art == nullptr)
        return;
    ScriptString* unarmed = Framework::Text("attackUnarmed");
    // The unarmed clip wins whenever the art has it.
    art->Play(art->HasClip(unarmed) ? unarmed : Framework::Text("attack"));
}

void CharacterAnimationController::JumpAnticipation()
{
    if (Anim* art = get_characterAnimation())
        art->Play(Framework::Text("jumpAnticipation"));
}

void CharacterAnimationController::JumpUp()
{
    if (Anim* art = get_characterAnimation())
        art->Play(Framework::Text("jumpUpLoop"));
}
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterAnimationController)
{
    SCRIPT_FIELD(m_characterAnimation).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_npc).Private().NotSerialized();
    SCRIPT_FIELD(m_movementController).Private().NotSerialized();
    SCRIPT_FIELD(m_triggerListener).Private().NotSerialized();
    SCRIPT_FIELD(m_triggerBones).Private().NotSerialized();
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(FaceRight);
    SCRIPT_METHOD(get_characterAnimation);
    SCRIPT_METHOD(Attack);
    SCRIPT_METHOD(JumpAnticipation);
    SCRIPT_METHOD(JumpUp);
    SCRIPT_METHOD(Idle);
    SCRIPT_METHOD(HandleTrigger);
}
