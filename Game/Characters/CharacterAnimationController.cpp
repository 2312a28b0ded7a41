#include "Game/Characters/CharacterAnimationController.h"

#include "Game/Characters/MovementController.h"
#include "Game/Characters/Npc.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
void CharacterAnimationController::Init(Npc* npc, MovementController* movementController)
{
    m_npc = npc;
    m_movementController = movementController;
}

void CharacterAnimationController::Exit()
{
    m_npc = nullptr;
    m_movementController = nullptr;
}

void CharacterAnimationController::Update()
{
    if (!Framework::IsAlive(m_npc) || !Framework::IsAlive(m_movementController))
        return;
    const float worldX = get_transform()->get_lossyScale().x;
    const bool right = m_movementController->get_facingRight();
    if ((right && worldX < 0.0f) || (!right && worldX > 0.0f))
        FaceRight(right);
}

void CharacterAnimationController::FaceRight(bool tf)
{
    RevazErevav::Transform* transform = get_transform();
    const float worldX = transform->get_lossyScale().x;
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
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(FaceRight);
    SCRIPT_METHOD(get_characterAnimation);
    SCRIPT_METHOD(Attack);
    SCRIPT_METHOD(JumpAnticipation);
    SCRIPT_METHOD(JumpUp);
}
