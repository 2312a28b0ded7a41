/*
 * Moves, knocks back, sinks, scales and resizes the swamp boss from the states of its machine.
 * Path actions hand the motion to a WaypointManager and wait for its finish event; the wall moves
 * set the body's velocity; the two knock-backs write local x directly while gravity brings the
 * boss down, and end once both the distance and the surface are reached. Progress is kept in the
 * action's own fields, so OnEnter must run before the updates, and OnExit stops the motion even
 * when a state is left early.
 */
#include "Game/Enemies/Bosses/SwampBossMovementActions.h"

#include <cmath>
#include <limits>
#include <string>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/CombatController.h"
#include "Game/Characters/HitBox.h"
#include "Game/Doodads/WaypointManager.h"
#include "Game/Enemies/Bosses/SwampBossPhase1Npc.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// OnEnter registers this with `this` as the target; static_cast does not check the type, so no
// other kind of target may be registered with it.
void PathActionFinished(const CvCallback& callback)
{
    static_cast<SwampBossPathAction*>(callback.target)->OnPathFinished();
}

// Velocities go to the character's body; one gone already (a level torn down) has none to take.
void SetVelocity(NpcAction* action, SE::Vector2 velocity)
{
    if (Framework::IsAlive(action->get_controller()))
        action->set_velocity(velocity);
}

SE::Transform* BossTransform(NpcAction* action)
{
    Npc* boss = action->get_parent();
    return boss != nullptr ? boss->get_transform() : nullptr;
}

// The entry both knock-backs share: where the boss starts, standing still, nothing reached yet;
// false without a boss.
bool StartKnockBack(NpcAction* action, float& startingLocalX, bool& reachedKnockback, bool& reachedSurface)
{
    SE::Transform* boss = BossTransform(action);
    if (boss == nullptr)
        return false;
    startingLocalX = boss->get_localPosition().x;
    SetVelocity(action, SE::Vector2(0.0f, 0.0f));
    reachedKnockback = false;
    reachedSurface = false;
    return true;
}

// The exit both share. A body gone before its machine (the level being torn down) has no
// velocity left to drop.
void StopFalling(NpcAction* action)
{
    if (Framework::IsAlive(action->get_controller()))
        action->RemoveVerticalVelocity();
}

// One fixed step of the knock-back along local x, away from the hit: true once the distance is
// reached, the boss then standing exactly at it.
bool KnockBackStep(SE::Transform* boss, float startingLocalX, float distance, float speed, bool left)
{
    // The distance is measured from the start, so an overshoot is cut off: starting at 2 and going
    // left with distance 3, a step from -0.9 to -1.1 is 3.1 away and is set back to -1. A negative
    // distance counts as reached on the first step and puts the boss on the opposite side of its
    // start.
    SE::Vector3 local = boss->get_localPosition();
    local.x += (left ? -speed : speed) * GameTime::get_deltaTime();
    const bool reached = std::fabs(local.x - startingLocalX) >= distance;
    if (reached)
        local.x = left ? startingLocalX - distance : startingLocalX + distance;
    boss->set_localPosition(local);
    return reached;
}

// A stored knock-back speed or distance that is no finite number would carry the boss to NaN or
// infinity along x, or slide it for good: the knock-back is refused with an error and the boss
// only sinks to its surface. True when it is refused.
bool RefuseEndlessKnockBack(NpcAction* action, const char* name, float speed, float distance)
{
    if (std::isfinite(speed) && std::isfinite(distance))
        return false;
    Npc* boss = action->get_parent();
    Framework::LogError(Framework::EngineTimePrefix() + name + " on " +
                        (boss != nullptr ? Framework::Utf8(boss->get_gameObject()->get_name()) : std::string("null")) +
                        " has a knock-back speed or distance that is not a finite number; the boss only sinks.");
    return true;
}

// At or below the surface height the boss stands on it: true once there.
bool SurfaceReached(SE::Transform* boss, float localYPosition)
{
    SE::Vector3 local = boss->get_localPosition();
    // Only a boss above the surface is left to fall; one that starts below it is lifted at the
    // first check.
    if (local.y > localYPosition)
        return false;
    local.y = localYPosition;
    boss->set_localPosition(local);
    return true;
}

// The vector has length 1, so the caller's speed becomes the full velocity; none gives zero and
// the boss stands still.
SE::Vector2 UnitOf(SwampBossMoveDirection direction)
{
    switch (direction)
    {
    case SwampBossMoveDirection::up:
        return SE::Vector2(0.0f, 1.0f);
    case SwampBossMoveDirection::down:
        return SE::Vector2(0.0f, -1.0f);
    case SwampBossMoveDirection::left:
        return SE::Vector2(-1.0f, 0.0f);
    case SwampBossMoveDirection::right:
        return SE::Vector2(1.0f, 0.0f);
    case SwampBossMoveDirection::none:
        break;
    }
    return SE::Vector2(0.0f, 0.0f);
}

// The next side along the walls: clockwise up, right, down, left; counter-clockwise up, left,
// down, right.
SwampBossMoveDirection TurnedAlongWalls(SwampBossMoveDirection direction, bool clockwise)
{
    using D = SwampBossMoveDirection;
    switch (direction)
    {
    case D::up:
        return clockwise ? D::right : D::left;
    case D::right:
        return clockwise ? D::down : D::up;
    case D::down:
        return clockwise ? D::left : D::right;
    case D::left:
        return clockwise ? D::up : D::down;
    case D::none:
        break;
    }
    return D::none;
}

void SetFlatSize(SE::Component* owner, SE::Vector2 size)
{
    auto* box = Framework::IsAlive(owner) ? owner->GetComponent<SE::BoxCollider>() : nullptr;
    if (box != nullptr)
        box->set_size(SE::Vector3(size.x, size.y, 0.0f));
}
}

void SwampBossPathAction::OnEnter()
{
    SwampBossPhase1Npc* boss = get_boss();
    WaypointManager* path = boss != nullptr ? PathOf(boss) : nullptr;
    if (!Framework::IsAlive(path))
    {
        Finish();
        return;
    }
    // Only spins are recorded, because SpawmBossPhase1DidSpinClockwiseAction later reads the
    // direction from this field; other path moves must leave it alone.
    if (get_isSpin())
        boss->activePath = path;
    if (path->get_isStarted())
        path->ResumeSystem();
    else
        path->StartSystem();
    path->add_FinishEvent(CvCallback::Make(&PathActionFinished, this));
    m_runningPath = path;
}

// m_runningPath is kept for OnExit, which needs it to remove the callback; clearing it here would
// make OnExit return early and leave the callback registered.
void SwampBossPathAction::OnPathFinished()
{
    if (Framework::IsAlive(m_runningPath))
        m_runningPath->StopSystem();
    EndWith(this, finishedEvent);
}

void SwampBossPathAction::OnExit()
{
    if (!Framework::IsAlive(m_runningPath))
        return;
    // Built from the same function and target as in OnEnter, to name the callback added there.
    // Left in place, a later run of the path would call this action after its state has ended.
    m_runningPath->remove_FinishEvent(CvCallback::Make(&PathActionFinished, this));
    m_runningPath->StopSystem();
    m_runningPath = nullptr;
}

void SwampBossPhase2BMoveAction::OnEnter()
{
    InitStartingDirection();
    if (Anim* art = ArtOrNull())
        art->Play(isSpinningClockwise ? clockwiseSpinAnimation : counterClockwiseSpinAnimation);
}

void SwampBossPhase2BMoveAction::InitStartingDirection()
{
    // A direction left from an earlier entry is kept, since OnExit does not clear it. From none,
    // clockwise goes left, then up, right and down; counter-clockwise goes right, then up, left
    // and down.
    if (currentDirection == SwampBossMoveDirection::none)
        currentDirection = isSpinningClockwise ? SwampBossMoveDirection::left : SwampBossMoveDirection::right;
}

// Flips the turn order along with the direction, so the boss goes back round the way it came.
// Clockwise, moving up follows moving left; after the flip it moves down counter-clockwise and
// next turns right, the reverse of that left.
void SwampBossPhase2BMoveAction::InverseDirection()
{
    using D = SwampBossMoveDirection;
    isSpinningClockwise = !isSpinningClockwise;
    switch (currentDirection)
    {
    case D::up:
        currentDirection = D::down;
        break;
    case D::down:
        currentDirection = D::up;
        break;
    case D::left:
        currentDirection = D::right;
        break;
    case D::right:
        currentDirection = D::left;
        break;
    case D::none:
        break;
    }
}

// Only contact on the side the boss is heading for turns it, so the wall it runs along does not.
// One turn is made per update; if the new side is blocked too, the next update turns again.
// Without a character sheet the speed is 0. Nothing here finishes the action: it runs until the
// machine leaves the state.
void SwampBossPhase2BMoveAction::DoUpdate()
{
    using D = SwampBossMoveDirection;
    const bool blocked = (currentDirection == D::up && HitAbove()) || (currentDirection == D::down && HitBelow()) ||
                         (currentDirection == D::left && HitLeft()) || (currentDirection == D::right && HitRight());
    if (blocked)
        currentDirection = TurnedAlongWalls(currentDirection, isSpinningClockwise);
    Npc* boss = get_parent();
    CharacterSheet* sheet = boss != nullptr ? boss->get_characterSheet() : nullptr;
    SetVelocity(this, UnitOf(currentDirection) * (sheet != nullptr ? sheet->speed : 0.0f));
}

void SwampBossPhase2BMoveAction::OnExit()
{
    SetVelocity(this, SE::Vector2(0.0f, 0.0f));
}

void SwampBossSideMoveAction::OnEnter()
{
    SetVelocity(this, SE::Vector2(get_movesLeft() ? -speed : speed, 0.0f));
}

void SwampBossSideMoveAction::OnFixedUpdate()
{
    // Tests just the wall ahead, so a boss that starts against the wall behind it can still move
    // off.
    if (get_movesLeft() ? HitLeft() : HitRight())
        Finish();
}

void SwampBossSideMoveAction::OnExit()
{
    SetVelocity(this, SE::Vector2(0.0f, 0.0f));
}

void SwampBossGetHitAction::OnEnter()
{
    if (!StartKnockBack(this, startingLocalX, reachedKnockbackDistance, reachedSurfaceDistance))
    {
        Finish();
        return;
    }
    SE::Transform* boss = BossTransform(this);
    // The ray sees the terrain layer alone, as the mask has that one bit. Half the boss's size is
    // taken off so that its edge, not its middle, stops at the wall: 5 units to the wall and a
    // size of 4 allow 3, even when 10 is stored. The world distance is used as a local one, which
    // needs a parent without scaling.
    SE::RaycastHit hit{};
    const SE::Vector3 away = left ? SE::Vector3(-1.0f, 0.0f, 0.0f) : SE::Vector3(1.0f, 0.0f, 0.0f);
    if (SE::Physics::Raycast(boss->get_position(), away, hit, std::numeric_limits<float>::infinity(),
                             1 << TobbinLayers::_terrain))
        localKnockBackDistance = std::min(localKnockBackDistance, hit.get_distance() - beastModeSize * 0.5f);
    // Checked after the wall limit, on the distance that will be used: an infinite one cut down by
    // a wall is finite by now and accepted, while NaN comes through std::min unchanged, because
    // comparisons with it are false, and is refused.
    if (RefuseEndlessKnockBack(this, "SwampBossGetHitAction", localKnockBackSpeed, localKnockBackDistance))
        reachedKnockbackDistance = true;
}

void SwampBossGetHitAction::OnFixedUpdate()
{
    SE::Transform* boss = BossTransform(this);
    if (boss == nullptr || get_paused() || !Framework::IsAlive(get_controller()))
        return;
    if (!reachedSurfaceDistance)
    {
        ApplyNormalGravity(1.0f);
        if (SurfaceReached(boss, localYPosition))
        {
            // From here on gravity and the height check are skipped, so the fall's velocity has to
            // go too, or it would carry the boss below the surface while the knock-back still
            // runs.
            reachedSurfaceDistance = true;
            RemoveVerticalVelocity();
        }
    }
    if (!reachedKnockbackDistance)
        reachedKnockbackDistance =
            KnockBackStep(boss, startingLocalX, localKnockBackDistance, localKnockBackSpeed, left);
    if (reachedKnockbackDistance && reachedSurfaceDistance)
        Finish();
}

void SwampBossGetHitAction::OnExit()
{
    StopFalling(this);
}

void SwampBossStunnedAction::OnEnter()
{
    if (!StartKnockBack(this, startingLocalX, reachedKnockbackDistance, reachedSurfaceDistance))
    {
        Finish();
        return;
    }
    if (RefuseEndlessKnockBack(this, "SwampBossStunnedAction", localKnockBackSpeed, localKnockBackDistance))
        reachedKnockbackDistance = true;
}

// KnockBackStep stands left of the || so that it runs even after the distance is reached; swapping
// the two would skip it. The right side keeps the flag once set, which a refused knock-back relies
// on: with a NaN distance the step returns false each time.
void SwampBossStunnedAction::OnFixedUpdate()
{
    SE::Transform* boss = BossTransform(this);
    if (boss == nullptr || get_paused() || !Framework::IsAlive(get_controller()))
        return;
    if (!reachedSurfaceDistance)
        ApplyNormalGravity(gravityModifier);
    // Once reached, the step only puts the boss back on its limit.
    reachedKnockbackDistance =
        KnockBackStep(boss, startingLocalX, localKnockBackDistance, reachedKnockbackDistance ? 0.0f : localKnockBackSpeed,
                      left) ||
        reachedKnockbackDistance;
    // Checked on every step, even after landing, because this action drops the vertical velocity
    // only in OnExit.
    if (SurfaceReached(boss, localYPosition))
        reachedSurfaceDistance = true;
    if (reachedKnockbackDistance && reachedSurfaceDistance)
        EndWith(this, finishedEvent);
}

void SwampBossStunnedAction::OnExit()
{
    StopFalling(this);
}

void SwampBossSetLocalYPositionAction::OnEnter()
{
    if (smoothen)
        return;
    if (SE::Transform* boss = BossTransform(this))
    {
        SE::Vector3 local = boss->get_localPosition();
        local.y = localY;
        boss->set_localPosition(local);
    }
    Finish();
}

void SwampBossSetLocalYPositionAction::DoUpdate()
{
    SE::Transform* boss = BossTransform(this);
    if (boss == nullptr)
        return;
    SE::Vector3 local = boss->get_localPosition();
    // Each frame covers a share of the gap that is left, so the move slows down and needs the 0.1
    // limit to end: from 0 to 10 with a frame time of 0.02 it goes to 0.2, then 0.396.
    local.y = SE::Mathf::Lerp(local.y, localY, GameTime::get_deltaTime());
    const bool close = std::fabs(local.y - localY) <= 0.1f;
    if (close)
        local.y = localY;
    boss->set_localPosition(local);
    if (close)
        Finish();
}

void SwampBossGrowAction::OnEnter()
{
    SE::Transform* boss = BossTransform(this);
    if (boss == nullptr)
    {
        Finish();
        return;
    }
    elapsedTime = 0.0f;
    // The rates divide by the duration: without one (or with one that is no number) the boss
    // takes its new scale at once.
    if (!(duration > 0.0f))
    {
        boss->set_localScale(newScale);
        Finish();
        return;
    }
    const SE::Vector3 scale = boss->get_localScale();
    incX = (newScale.x - scale.x) / duration;
    incY = (newScale.y - scale.y) / duration;
    incZ = (newScale.z - scale.z) / duration;
}

void SwampBossGrowAction::DoUpdate()
{
    SE::Transform* boss = BossTransform(this);
    if (boss == nullptr)
        return;
    const float dt = GameTime::get_deltaTime();
    elapsedTime += dt;
    const SE::Vector3 scale = boss->get_localScale();
    boss->set_localScale(SE::Vector3(scale.x + incX * dt, scale.y + incY * dt, scale.z + incZ * dt));
    // The comparison is strict. Growing from 1 to 3 in 2 seconds gives a rate of 1; with frames of
    // 0.5 the fourth reaches 3 but does not end it, and the fifth goes to 3.5 and is set back to
    // newScale in the same call.
    if (elapsedTime > duration)
    {
        boss->set_localScale(newScale);
        Finish();
    }
}

void SetSwampBossHitboxesAction::OnEnter()
{
    // Each of the three boxes is skipped on its own when its owner or collider is missing, and the
    // action finishes in any case.
    if (Npc* boss = get_parent())
    {
        SetFlatSize(boss, characterControllerSize);
        SetFlatSize(boss->get_hitBox(), hitboxSize);
        CombatController* combat = boss->combatController;
        if (Framework::IsAlive(combat))
            SetFlatSize(combat->unarmedWeaponHitDetector, attackColliderSize);
    }
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossPathAction)
{
    SCRIPT_FIELD(finishedEvent);
    // Holds a value only while a path runs, from OnEnter to OnExit, so it is not stored with the
    // settings.
    SCRIPT_FIELD(m_runningPath).Private().NotSerialized();
    SCRIPT_METHOD(OnPathFinished);
}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase1SpinClockwiseAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase1SpinCounterClockwiseAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossBeastModeMoveRight) {}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossNormalModeMoveLeft) {}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossNormalModeMoveRight) {}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase2BMoveAction)
{
    SCRIPT_FIELD(clockwiseSpinAnimation);
    SCRIPT_FIELD(counterClockwiseSpinAnimation);
    SCRIPT_FIELD(isSpinningClockwise);
    SCRIPT_FIELD(currentDirection).Private().NotSerialized();
    SCRIPT_METHOD(InitStartingDirection);
    SCRIPT_METHOD(InverseDirection);
}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossSideMoveAction)
{
    SCRIPT_FIELD(speed);
}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossMoveLeft) {}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossMoveRight) {}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossGetHitAction)
{
    SCRIPT_FIELD(localYPosition);
    SCRIPT_FIELD(localKnockBackDistance);
    SCRIPT_FIELD(localKnockBackSpeed);
    SCRIPT_FIELD(beastModeSize);
    SCRIPT_FIELD(left);
    SCRIPT_FIELD(startingLocalX).Private().NotSerialized();
    SCRIPT_FIELD(reachedKnockbackDistance).Private().NotSerialized();
    SCRIPT_FIELD(reachedSurfaceDistance).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossStunnedAction)
{
    SCRIPT_FIELD(localYPosition);
    SCRIPT_FIELD(localKnockBackDistance);
    SCRIPT_FIELD(localKnockBackSpeed);
    SCRIPT_FIELD(gravityModifier);
    SCRIPT_FIELD(left);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(startingLocalX).Private().NotSerialized();
    SCRIPT_FIELD(reachedKnockbackDistance).Private().NotSerialized();
    SCRIPT_FIELD(reachedSurfaceDistance).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossSetLocalYPositionAction)
{
    SCRIPT_FIELD(localY);
    SCRIPT_FIELD(smoothen);
}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossGrowAction)
{
    SCRIPT_FIELD(newScale);
    SCRIPT_FIELD(duration);
    // OnEnter works these rates out anew from newScale, duration and the boss's current scale, so
    // there is nothing to store.
    SCRIPT_FIELD(incX).Private().NotSerialized();
    SCRIPT_FIELD(incY).Private().NotSerialized();
    SCRIPT_FIELD(incZ).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::SetSwampBossHitboxesAction)
{
    SCRIPT_FIELD(characterControllerSize);
    SCRIPT_FIELD(hitboxSize);
    SCRIPT_FIELD(attackColliderSize);
}
