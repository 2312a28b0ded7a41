/*
 * Runs an enemy action's frame: OnUpdate settles the pause state first, brings the physics
 * controller and the art in line with it, and calls DoUpdate only while running. The helpers reach
 * the enemy through two lazy caches, get_parent and, built on it, get_animations, while the hero
 * and the controllers come from inherited getters. Facing is kept by the movement controller; the
 * art's mirrored scale is a separate copy that UpdateAnimationFacing has to bring up to date.
 * Queries answer false when a part they need is missing, and the facing and colour methods then do
 * nothing.
 */
#include "Game/Characters/NpcAction.h"

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcCharacterControllerMovementController.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/CameraView.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// Compares x and y only, so depth plays no part. Example: a box spanning x 0 to 2 and one spanning
// 2 to 4 give no overlap, because 2 < 2 is false.
bool BoundsOverlapStrictly(const SE::Bounds& a, const SE::Bounds& b)
{
    const SE::Vector3 aMin = a.get_min(), aMax = a.get_max(), bMin = b.get_min(), bMax = b.get_max();
    return aMin.y < bMax.y && bMin.y < aMax.y && aMin.x < bMax.x && bMin.x < aMax.x;
}

bool IsUnset(const StateWorks::StateKit::NamedVariable* variable)
{
    return variable == nullptr || variable->get_IsNone();
}

// With an event set, Finish is not called here: leaving the state is up to the machine's handling
// of the event.
void EndWith(StateWorks::StateKit::FsmStateAction* action, StateWorks::StateKit::FsmEvent* fsmEvent)
{
    if (StateWorks::StateKit::FsmEvent::IsNullOrEmpty(fsmEvent))
        action->Finish();
    else
        action->get_Fsm()->Event(fsmEvent);
}

void ReportMissingField(const char* className, SE::Object* owner, const char* field)
{
    // The name is read only from a living owner; otherwise the message simply leaves out the "on"
    // part.
    const std::string on = Framework::IsAlive(owner) ? " on " + Framework::Utf8(owner->get_name()) : std::string();
    Framework::LogError(Framework::RealTimeInBraces() + className + on + " has no " + field + ".");
}

// Final, so a subclass cannot skip the pause rule by overriding it. The controller and the art are
// switched before DoUpdate, so on the first frame after a pause the subclass already works with an
// enabled controller.
void NpcAction::OnUpdate()
{
    const bool paused = get_paused();
    BaseController* controller = get_controller();
    // Enabled equal to paused means the two disagree: enabled while paused must go off, disabled
    // while running must come on. In the other two cases the setter is not called.
    if (controller != nullptr && controller->get_enabled() == paused)
        controller->set_enabled(!paused);
    CharacterAnimationController* animations = get_animations();
    if (Anim* art = animations != nullptr ? animations->get_characterAnimation() : nullptr)
        art->Pause(paused);
    if (!paused)
        DoUpdate();
}

// The caches hold parts of the enemy whose child runs this action, so they live as long as it.
Npc* NpcAction::get_parent()
{
    if (m_parent != nullptr)
        return m_parent;
    SE::GameObject* owner = get_Owner();
    if (owner == nullptr)
    {
        Framework::LogError(Framework::RealTimeInBraces() + "How does this npc not have a parent?");
        return nullptr;
    }
    // Only the direct parent is searched, so the machine's object must sit right below the
    // enemy's. A failed search leaves the cache null and is repeated on the next call.
    SE::Transform* parentTransform = owner->get_transform()->get_parent();
    m_parent = parentTransform != nullptr ? parentTransform->get_gameObject()->GetComponent<Npc>() : nullptr;
    return m_parent;
}

CharacterAnimationController* NpcAction::get_animations()
{
    // Null is not kept as an answer: an enemy or animation controller that turns up later is still
    // found.
    if (m_animations == nullptr)
    {
        Npc* npc = get_parent();
        m_animations = npc != nullptr ? npc->animationController : nullptr;
    }
    return m_animations;
}

Anim* NpcAction::ArtOrNull()
{
    CharacterAnimationController* animations = get_animations();
    return Framework::IsAlive(animations) ? animations->get_characterAnimation() : nullptr;
}

// Without a movement controller this reads as facing left, which the callers that pick a side then
// act on.
bool NpcAction::get_facingRight()
{
    MovementController* movement = get_movementController();
    return movement != nullptr && movement->get_facingRight();
}

void NpcAction::set_facingRight(bool value)
{
    if (MovementController* movement = get_movementController())
        movement->set_facingRight(value);
}

bool NpcAction::get_paused()
{
    MovementController* movement = get_movementController();
    // The cast is repeated only when the movement controller changes. Both fields start null, so
    // having no controller matches from the beginning and leaves m_sleeper null.
    if (movement != m_sleepCheckedFor)
    {
        m_sleepCheckedFor = movement;
        m_sleeper = dynamic_cast<NpcCharacterControllerMovementController*>(movement);
    }
    // The flag is tested before visibility, so enemies that do not sleep skip the camera and
    // renderer lookups. An enemy asleep here is paused even while gameplay runs.
    if (m_sleeper != nullptr && m_sleeper->m_sleepWhenOffScreen && !get_isVisible())
        return true;
    return GameplayManager::IsGameplayPaused();
}

// A missing camera, art or renderer counts as not visible, so an enemy set to sleep off screen
// stays paused until they exist. A renderer on the art object itself is preferred to one on a
// child.
bool NpcAction::get_isVisible()
{
    ICameraView* camera = ICameraView::get_current();
    CharacterAnimationController* animations = get_animations();
    Anim* art = Framework::IsAlive(animations) ? animations->get_characterAnimation() : nullptr;
    if (!IsViewAlive(camera) || art == nullptr)
        return false;
    SE::GameObject* artObject = art->get_gameObject();
    SE::Renderer* renderer = artObject->GetComponent<SE::Renderer>();
    if (renderer == nullptr)
        renderer = artObject->GetComponentInChildren<SE::Renderer>();
    return renderer != nullptr && BoundsOverlapStrictly(camera->get_cameraBounds(), renderer->get_bounds());
}

// Probes below the side the enemy faces; finding nothing there means an edge. Without a controller
// the answer is false, so a missing controller never looks like a ledge.
bool NpcAction::OnTerrainEdge()
{
    BaseController* controller = get_controller();
    if (controller == nullptr)
        return false;
    const int32_t mask = controller->get_collisionLayerMask();
    if (!get_facingRight())
        return !controller->HitBelowLeft(mask);
    return !controller->HitBelowRight(mask);
}

bool NpcAction::HitWall()
{
    // Only the side faced counts: contact on the right while facing left is no wall.
    return get_facingRight() ? HitRight() : HitLeft();
}

bool NpcAction::HitAbove()
{
    BaseController* controller = get_controller();
    return controller != nullptr && controller->get_hitAbove();
}

bool NpcAction::HitBelow()
{
    BaseController* controller = get_controller();
    return controller != nullptr && controller->get_hitBelow();
}

bool NpcAction::HitLeft()
{
    BaseController* controller = get_controller();
    return controller != nullptr && controller->get_hitLeft();
}

bool NpcAction::HitRight()
{
    BaseController* controller = get_controller();
    return controller != nullptr && controller->get_hitRight();
}

void NpcAction::FaceTobbin()
{
    Tobbin* hero = get_tobbin();
    Npc* npc = get_parent();
    if (hero == nullptr || npc == nullptr)
        return;
    const bool shouldFaceRight = hero->get_transform()->get_position().x >= npc->get_transform()->get_position().x;
    // The setter is called only on a real change of side. The art is not touched here;
    // FaceThePlayer does both.
    if (shouldFaceRight != get_facingRight())
        set_facingRight(shouldFaceRight);
}

void NpcAction::UpdateAnimationFacing()
{
    CharacterAnimationController* animations = get_animations();
    Anim* art = Framework::IsAlive(animations) ? animations->get_characterAnimation() : nullptr;
    if (art == nullptr)
        return;
    SE::Transform* artTransform = art->get_transform();
    SE::Vector3 scale = artTransform->get_localScale();
    // A scale x of zero or more counts as facing right. Example: 1.5 while facing left becomes
    // -1.5, and the next call finds them in agreement and changes nothing.
    if ((scale.x >= 0.0f) != get_facingRight())
    {
        scale.x = -scale.x;
        artTransform->set_localScale(scale);
    }
}

void NpcAction::FaceThePlayer()
{
    // The order matters: the mirroring reads the facing that FaceTobbin has just set.
    FaceTobbin();
    UpdateAnimationFacing();
}

void NpcAction::FaceRoomCenter()
{
    IRoomView* room = IRoomView::get_active();
    CharacterAnimationController* animations = get_animations();
    Npc* npc = get_parent();
    if (room == nullptr || !Framework::IsAlive(animations) || npc == nullptr)
        return;
    SE::Transform* turned = animations->get_transform()->get_parent();
    if (turned == nullptr)
        return;
    SE::Vector3 scale = turned->get_localScale();
    const float size = std::fabs(scale.x);
    // The sign is put on the absolute size, so repeated calls do not flip it back. Example: with
    // the room centre at x 10, an enemy at 3 gets +size, while one at 10 or beyond gets -size.
    scale.x = npc->get_transform()->get_position().x < room->get_bounds().get_center().x ? size : -size;
    turned->set_localScale(scale);
}

bool NpcAction::CanSeePlayer()
{
    Tobbin* hero = get_tobbin();
    Npc* npc = get_parent();
    if (hero == nullptr || npc == nullptr)
        return false;
    const SE::Vector3 from = npc->get_transform()->get_position();
    const SE::Vector3 toHero = hero->get_transform()->get_position() - from;
    // The ray is as long as the distance to the hero, so an obstacle behind the hero does not
    // block the view. Anything it hits on the mask does.
    return !SE::Physics::Raycast(from, toHero, toHero.get_magnitude(), kLineOfSightMask);
}

// The limit is a squared length: for a reach of 5 pass 25. A hero offset by (3, 4, 0) gives 9 + 16
// = 25 and is still within it. The ray is cast only when the distance passes and sight is
// required.
bool NpcAction::WithinSquaredDistanceToPlayer(float squaredDistance, bool requiresLineOfSight)
{
    Tobbin* hero = get_tobbin();
    Npc* npc = get_parent();
    if (hero == nullptr || npc == nullptr)
        return false;
    const SE::Vector3 between = hero->get_transform()->get_position() - npc->get_transform()->get_position();
    return between.get_sqrMagnitude() <= squaredDistance && (!requiresLineOfSight || CanSeePlayer());
}

bool NpcAction::get_facingTobbin()
{
    // At equal x both side tests hold, so the enemy counts as facing the hero whichever way it
    // looks.
    return get_facingRight() ? get_tobbinIsRight() : get_tobbinIsLeft();
}

bool NpcAction::get_tobbinIsRight()
{
    Tobbin* hero = get_tobbin();
    BaseController* controller = get_controller();
    // Measured from the physics controller's position, whereas FaceTobbin uses the enemy's
    // transform.
    return hero != nullptr && controller != nullptr &&
           hero->get_transform()->get_position().x >= controller->get_position().x;
}

bool NpcAction::get_tobbinIsLeft()
{
    Tobbin* hero = get_tobbin();
    BaseController* controller = get_controller();
    return hero != nullptr && controller != nullptr &&
           hero->get_transform()->get_position().x <= controller->get_position().x;
}

void NpcAction::ResetBonesColors()
{
    CharacterAnimationController* animations = get_animations();
    if (!Framework::IsAlive(animations) || animations->get_characterAnimation() == nullptr)
        return;
    ZiruvoZedez::BoneAnimation* bones = animations->get_boneAnim();
    ScriptArrayOf<SE::Transform*>* transforms = bones != nullptr ? bones->mBoneTransforms : nullptr;
    // The null test sits in the loop condition, so an enemy without bones runs no pass. Empty or
    // destroyed bone slots are skipped, and colours are restored by bone name.
    for (int32_t i = 0; transforms != nullptr && i < transforms->GetLength(); ++i)
        if (SE::Transform* bone = (*transforms)[i]; Framework::IsAlive(bone))
            bones->RestoreOriginalBoneColor(bone->get_name());
}

// Starts the flash on each living bone by name, with the caller's colour, duration and iterations;
// ResetBonesColors walks the same array to restore the original colours.
void NpcAction::FlashBonesWithColor(SE::Color color, float duration, int32_t iterations)
{
    CharacterAnimationController* animations = get_animations();
    ZiruvoZedez::BoneAnimation* bones = Framework::IsAlive(animations) ? animations->get_boneAnim() : nullptr;
    ScriptArrayOf<SE::Transform*>* transforms = bones != nullptr ? bones->mBoneTransforms : nullptr;
    for (int32_t i = 0; transforms != nullptr && i < transforms->GetLength(); ++i)
        if (SE::Transform* bone = (*transforms)[i]; Framework::IsAlive(bone))
            bones->FlashBoneColor(bone->get_name(), color, 0.8f, SE::Color::get_black(), 0.5f, duration, iterations,
                                  true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcAction)
{
    // The cached pointers are kept out of the stored data and looked up again on demand.
    SCRIPT_FIELD(m_animations).Private().NotSerialized();
    SCRIPT_FIELD(m_parent).Private().NotSerialized();
    SCRIPT_METHOD(OnUpdate);
    SCRIPT_METHOD(DoUpdate);
}
