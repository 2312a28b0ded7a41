/*
 * Actions that turn an enemy, mostly in one of two separate ways: by the controller's facingRight
 * flag or by negating the right axis of its root. Changing one does not change the other here, so
 * a state should be built around the one its enemy uses. The root turns do not share one
 * convention either: TurnRootToward leaves the right axis pointing toward its target, while
 * NpcUpdateFacingAction leaves it pointing against the movement. The timed rotation at the end
 * moves only the art and leaves the root as it is.
 */
#include "Game/Enemies/NpcFacingActions.h"

#include <cmath>

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Math/Interpolate.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// With the root at x 5 and the point at x 2 on the same level, away is (1,0,0). A right axis of
// (1,0,0) gives a dot product of 1 and is negated, so it then points at the target. A point
// straight above gives 0 and changes nothing, which keeps the enemy from flickering there.
void TurnRootToward(Npc* npc, SE::Vector3 point)
{
    if (npc == nullptr)
        return;
    SE::Transform* root = npc->get_transform();
    const SE::Vector3 away = (root->get_position() - point).get_normalized();
    const SE::Vector3 right = root->get_right();
    if (SE::Vector3::Dot(right, away) > 0.0f)
        root->set_right(-right);
}

void NewNpcFaceTobbinAction::OnEnter()
{
    TurnTowardTobbin();
    // With executeOnUpdate the action stays active and corrects the facing every frame; otherwise
    // one turn is all it does.
    if (!executeOnUpdate)
        Finish();
}

void NewNpcFaceTobbinAction::DoUpdate()
{
    TurnTowardTobbin();
}

void NewNpcFaceTobbinAction::TurnTowardTobbin()
{
    if (Tobbin* hero = get_tobbin())
        TurnRootToward(get_parent(), hero->get_transform()->get_position());
}

void NpcFaceTobbinAction::OnEnter()
{
    FaceIfNeeded();
}

void NpcFaceTobbinAction::DoUpdate()
{
    FaceIfNeeded();
}

// Toggles the flag instead of working out a side, so it depends on get_facingTobbin reflecting the
// new flag; otherwise it would flip on every update. The action never finishes by itself and keeps
// correcting until the state is left.
void NpcFaceTobbinAction::FaceIfNeeded()
{
    if (!get_facingTobbin())
        set_facingRight(!get_facingRight());
}

void NpcFaceTransform::OnEnter()
{
    // Returns without finishing, so that DoUpdate can still do the turning when only
    // executeOnUpdate is set.
    if (!executeOnEnter)
        return;
    TurnTowardTarget();
    if (!executeOnUpdate)
        Finish();
}

void NpcFaceTransform::DoUpdate()
{
    if (executeOnUpdate)
        TurnTowardTarget();
}

void NpcFaceTransform::OnExit()
{
    if (executeOnExit)
        TurnTowardTarget();
}

void NpcFaceTransform::TurnTowardTarget()
{
    // The target may be unset or destroyed by now; the enemy then keeps its facing.
    if (Framework::IsAlive(lookAt))
        TurnRootToward(get_parent(), lookAt->get_position());
}

void NpcFacingAction::OnEnter()
{
    // An unset variable leaves the facing alone, and the setter is called only for a real change.
    if (!IsUnset(m_faceRight) && m_faceRight->get_Value() != get_facingRight())
        set_facingRight(m_faceRight->get_Value());
    Finish();
}

void NpcInitFacing::OnEnter()
{
    // A scale of exactly 0 counts as left here, whereas NpcPlacementFacingAction counts an x of 0
    // as right.
    if (Npc* npc = get_parent())
        set_facingRight(npc->get_transform()->get_lossyScale().x > 0.0f);
    Finish();
}

void NpcPlacementFacingAction::Reset()
{
    m_description = Framework::Text(
        "Make the Npc face left or right based on the rotation of it's placement. Meant for initialization.");
}

void NpcPlacementFacingAction::OnEnter()
{
    // A placement turned half round about the y axis has a right direction of x -1 and so faces
    // left.
    if (BaseController* controller = get_controller())
        set_facingRight(controller->get_right().x >= 0.0f);
    Finish();
}

void NpcUpdateFacingAction::OnEnter()
{
    Npc* npc = get_parent();
    // Taken again on each entry, so movement made outside this state is not mistaken for travel.
    // Without an enemy it is empty, and the first fixed step that finds one only records a
    // position.
    previousPosition = npc != nullptr ? std::optional<SE::Vector3>(npc->get_transform()->get_position()) : std::nullopt;
}

void NpcUpdateFacingAction::OnFixedUpdate()
{
    Npc* npc = get_parent();
    if (npc == nullptr)
        return;
    SE::Transform* root = npc->get_transform();
    const SE::Vector3 position = root->get_position();
    if (previousPosition.has_value())
    {
        const float dx = position.x - previousPosition->x;
        const SE::Vector3 right = root->get_right();
        // Moving from x 3.0 to 3.2 gives a dx of 0.2; a right.x of 1 has the same sign and is
        // negated to -1. The next step the same way finds opposite signs and leaves it. Standing
        // still never turns the root.
        if ((dx < 0.0f && right.x < 0.0f) || (dx > 0.0f && right.x > 0.0f))
            root->set_right(-right);
    }
    previousPosition = position;
}

void NpcTurnOnCollideAction::DoUpdate()
{
    Npc* npc = get_parent();
    BaseController* controller = get_controller();
    if (npc == nullptr || controller == nullptr)
        return;
    IRoomView* room = IRoomView::get_active();
    SE::Collider* collider = npc->get_gameObject()->GetComponent<SE::Collider>();
    const float vx = get_velocity().x;
    bool pastRightEdge = false, pastLeftEdge = false;
    if (room != nullptr && Framework::IsAlive(collider))
    {
        const SE::Bounds own = collider->get_bounds(), roomBounds = room->get_bounds();
        // An edge counts only while the enemy moves toward it or has no horizontal speed. Turn
        // reverses the velocity, so an enemy still past the edge on the next update is not turned
        // back into it.
        pastRightEdge = vx >= 0.0f && own.get_max().x > roomBounds.get_max().x;
        pastLeftEdge = vx <= 0.0f && own.get_min().x < roomBounds.get_min().x;
    }
    // One turn at most per update: with contacts on both sides a second turn would cancel the
    // first.
    if (HitRight() || pastRightEdge)
        Turn();
    else if (HitLeft() || pastLeftEdge)
        Turn();
}

// Uses the parent unchecked, so call it only after a check such as the one in DoUpdate. Both
// velocity components are reversed: (2, -1) becomes (-2, 1).
void NpcTurnOnCollideAction::Turn()
{
    SE::Transform* root = get_parent()->get_transform();
    root->set_right(-root->get_right());
    const SE::Vector2 velocity = get_velocity();
    set_velocity(SE::Vector2(-velocity.x, -velocity.y));
}

void IsTobbinFacingRightAction::OnEnter()
{
    Tobbin* hero = get_tobbin();
    TobbinAnimationController* form = hero != nullptr ? hero->get_animationController() : nullptr;
    // Without a hero or a live animation controller the answer is no, so one of the two events is
    // chosen in every case.
    const bool facesRight = Framework::IsAlive(form) && form->get_transform()->get_lossyScale().x >= 0.0f;
    EndWith(this, facesRight ? yesEvent : noEvent);
}
}

using Corvane::Speck::Npc;

void NpcRotateArtAction::OnEnter()
{
    Npc* npc = get_parent();
    const std::string npcName = npc != nullptr ? Framework::Utf8(npc->get_gameObject()->get_name()) : std::string();
    // Checked first because the later warnings use the name. An enemy with an empty name is
    // refused like a missing one.
    if (npcName.empty())
    {
        GiveUp(Framework::RealTimeInBraces() + "NpcRotateArtAction has no enemy to turn.");
        return;
    }
    if (Corvane::Speck::IsUnset(m_rotateTimeInSeconds) || Corvane::Speck::IsUnset(m_rotateAmountInDegrees))
    {
        GiveUp(Framework::RealTimeInBraces() + "NpcRotateArtAction on " + npcName +
               " needs a rotate time and a rotate amount.");
        return;
    }
    // A time or amount that is not a number would turn the art by NaN (and never finish); it is
    // refused as a missing one is.
    if (!std::isfinite(m_rotateTimeInSeconds->get_Value()) || !std::isfinite(m_rotateAmountInDegrees->get_Value()))
    {
        GiveUp(Framework::RealTimeInBraces() + "NpcRotateArtAction on " + npcName +
               " needs a finite rotate time and rotate amount.");
        return;
    }
    m_elapsedTime = 0.0f;
    m_elapsedRotation = 0.0f;
}

void NpcRotateArtAction::DoUpdate()
{
    // Returns before the clock advances, so a pause adds neither time nor rotation.
    if (Corvane::Speck::GameplayManager::IsGameplayPaused())
        return;
    const float duration = m_rotateTimeInSeconds->get_Value();
    const float amount = m_rotateAmountInDegrees->get_Value();
    m_elapsedTime += RevazErevav::Time::get_deltaTime();
    const float eased = Interpolate::EaseInOutExpo(0.0f, amount, m_elapsedTime, duration);
    // The ease gives the total angle so far, while RotateArt turns by a relative one, so only the
    // difference is applied: a total going from 30 to 50 degrees turns the art by 20.
    RotateArt(eased - m_elapsedRotation);
    m_elapsedRotation = eased;
    if (m_elapsedTime >= duration)
    {
        // Adds whatever the ease left over or overshot: at 89.9 of 90 degrees this turns the last
        // 0.1.
        RotateArt(amount - m_elapsedRotation);
        m_elapsedRotation = amount;
        Finish();
    }
}

void NpcRotateArtAction::RotateArt(float degrees)
{
    Corvane::Speck::Anim* art = ArtOrNull();
    Npc* npc = get_parent();
    // The pivot is the enemy's root, not the art's own origin, so art set off from the root swings
    // around it.
    if (art != nullptr && npc != nullptr && degrees != 0.0f)
        art->get_transform()->RotateAround(npc->get_transform()->get_position(), RevazErevav::Vector3(0.0f, 0.0f, 1.0f),
                                           degrees);
}

// Finishes after the warning, so a bad setup does not hold up the state.
void NpcRotateArtAction::GiveUp(const std::string& warning)
{
    Framework::LogWarning(warning);
    m_elapsedTime = 0.0f;
    m_elapsedRotation = 0.0f;
    Finish();
}

SCRIPT_MEMBERS(Corvane::Speck::NewNpcFaceTobbinAction)
{
    SCRIPT_FIELD(executeOnUpdate);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcFaceTobbinAction) {}
SCRIPT_MEMBERS(Corvane::Speck::NpcFaceTransform)
{
    SCRIPT_FIELD(lookAt);
    SCRIPT_FIELD(executeOnEnter);
    SCRIPT_FIELD(executeOnUpdate);
    SCRIPT_FIELD(executeOnExit);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcFacingAction)
{
    SCRIPT_FIELD(m_faceRight);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcInitFacing) {}
SCRIPT_MEMBERS(Corvane::Speck::NpcPlacementFacingAction)
{
    SCRIPT_FIELD(m_description);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcUpdateFacingAction) {}
SCRIPT_MEMBERS(Corvane::Speck::NpcTurnOnCollideAction) {}
SCRIPT_MEMBERS(Corvane::Speck::IsTobbinFacingRightAction)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
SCRIPT_MEMBERS(NpcRotateArtAction)
{
    SCRIPT_FIELD(m_rotateTimeInSeconds);
    SCRIPT_FIELD(m_rotateAmountInDegrees);
    SCRIPT_FIELD(m_startEulerAngles).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedRotation).Private().NotSerialized();
}
