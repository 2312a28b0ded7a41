/*
 * Walks an enemy along its right axis and turns it round at a boundary, in two separate actions.
 * BeetleBrowMoveAction takes its facing from the art's scale on entry, then applies gravity, tests
 * the boundary and mirrors the velocity in the fixed step. NewBeetleBrowMoveAction keeps no flag:
 * it turns the transform in its update and derives the velocity from it again, while its fixed
 * step adds gravity. Both set the walking velocity on entry and clear it on exit, and both leave
 * it alone without a controller.
 */
#include "Game/Enemies/BeetleBrowActions.h"

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
SE::Vector2 RightOf(Npc* npc)
{
    const SE::Vector3 right = npc->get_transform()->get_right();
    return SE::Vector2(right.x, right.y);
}

// A missing enemy or sheet gives 0, so a caller that has not checked the sheet sets a zero
// velocity.
float SpeedOf(Npc* npc)
{
    CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr;
    return sheet != nullptr ? sheet->speed : 0.0f;
}
}

bool BeetleHitBoundary(NpcAction* action)
{
    BaseController* controller = action->get_controller();
    if (controller == nullptr || !controller->get_hitBelow())
        return false;
    const int32_t mask = controller->get_collisionLayerMask();
    // Facing right with ground under the right edge and no right wall gives !true || false, so the
    // walk goes on; losing the ground or touching the wall makes it true.
    if (action->get_facingRight())
        return !controller->HitBelowRight(mask) || controller->get_hitRight();
    return !controller->HitBelowLeft(mask) || controller->get_hitLeft();
}

void BeetleBrowMoveAction::OnEnter()
{
    Npc* npc = get_parent();
    if (npc == nullptr)
    {
        Framework::LogError(Framework::RealTimeInBraces() + "Parent not assigned properly for BeetleBrowMoveAction.");
        return;
    }
    if (!Framework::IsAlive(npc->animationController))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "Cannot find AnimationController for BeetleBrowMoveAction.");
        return;
    }
    if (npc->get_characterSheet() == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Missing a character sheet for " +
                              Framework::Utf8(npc->get_gameObject()->get_name()));
        return;
    }
    // The art's horizontal scale decides the side: 1 faces right, while -1 and 0 both face left.
    set_facingRight(npc->animationController->get_transform()->get_localScale().x > 0.0f);
    if (get_controller() != nullptr)
        set_velocity(RightOf(npc) * (get_facingRight() ? 1.0f : -1.0f) * SpeedOf(npc));
}

void BeetleBrowMoveAction::DoUpdate()
{
    Anim* art = ArtOrNull();
    if (art != nullptr && !IsUnset(m_clipName))
        art->PlayIfNotPlaying(m_clipName->get_Value());
}

void BeetleBrowMoveAction::OnFixedUpdate()
{
    BaseController* controller = get_controller();
    if (get_paused() || controller == nullptr)
        return;
    ApplyNormalGravity(1.0f);
    if (!HitBoundary())
        return;
    // The flag turns with the velocity, because the next boundary test looks to the side it names;
    // left as it was, the same edge would turn the walker again.
    set_facingRight(!get_facingRight());
    const SE::Vector2 v = get_velocity();
    const SE::Vector2 up = controller->get_up();
    // Reflecting across up and negating reverses the part along the ground and keeps the part
    // along up: with up (0, 1), velocity (3, -1) reflects to (3, 1) and becomes (-3, -1).
    const SE::Vector3 reflected = SE::Vector3::Reflect(SE::Vector3(v.x, v.y, 0.0f), SE::Vector3(up.x, up.y, 0.0f));
    set_velocity(SE::Vector2(-reflected.x, -reflected.y));
}

void BeetleBrowMoveAction::OnExit()
{
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
}

void NewBeetleBrowMoveAction::OnEnter()
{
    Npc* npc = get_parent();
    if (npc != nullptr && get_controller() != nullptr)
        set_velocity(RightOf(npc) * SpeedOf(npc));
}

void NewBeetleBrowMoveAction::DoUpdate()
{
    Npc* npc = get_parent();
    BaseController* controller = get_controller();
    if (npc == nullptr || controller == nullptr || !controller->get_hitBelow())
        return;
    if (controller->HitBelowRight(controller->get_collisionLayerMask()) && !controller->get_hitRight())
        return;
    SE::Transform* transform = npc->get_transform();
    transform->set_right(transform->get_right() * -1.0f);
    // RightOf must read the axis after the flip: right (1, 0) has become (-1, 0), so speed 3 gives
    // (-3, 0).
    set_velocity(RightOf(npc) * SpeedOf(npc));
}

void NewBeetleBrowMoveAction::OnFixedUpdate()
{
    NpcAction::OnFixedUpdate();
    if (get_controller() != nullptr)
        ApplyNormalGravity(1.0f);
}

void NewBeetleBrowMoveAction::OnExit()
{
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
}
}

SCRIPT_MEMBERS(Corvane::Speck::BeetleBrowAction) {}
SCRIPT_MEMBERS(Corvane::Speck::BeetleBrowMoveAction)
{
    SCRIPT_FIELD(m_clipName);
}
SCRIPT_MEMBERS(Corvane::Speck::NewBeetleBrowMoveAction) {}
