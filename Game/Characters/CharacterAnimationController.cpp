#include "Game/Characters/CharacterAnimationController.h"

#include "Game/Characters/MovementController.h"
#include "Game/Enemies/Npc.h"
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
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterAnimationController)
{
    SCRIPT_FIELD(m_characterAnimation).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_npc).Private().NotSerialized();
    SCRIPT_FIELD(m_movementController).Private().NotSerialized();
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(get_characterAnimation);
}
