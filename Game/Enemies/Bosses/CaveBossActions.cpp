/*
 * Drives the cave boss's fight through separate state actions that pass data to each other on the
 * boss itself. The reposition action and SetCurrentCornerAction write currentCorner, which
 * CurrentCornerAction turns into an event and PopToCurrentCornerAction into a position;
 * attackCountSincePhase2 is raised by one action and tested by another. Corners are numbered 0 to
 * 3 as top left, top right, bottom left and bottom right, and the tables here depend on that
 * order. Bones are looked up by name below the boss on entry, before the work that needs them.
 */
#include "Game/Enemies/Bosses/CaveBossActions.h"

#include <cmath>

#include "Game/Characters/AttackCollider.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/Projectile.h"
#include "Game/Enemies/Bosses/BossPhaseAction.h"
#include "Game/Enemies/Bosses/CaveBossMinionNpc.h"
#include "Game/Enemies/NpcShootingActions.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Visuals/DarkRemover.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Searches depth first: a child's name, then everything below that child, then the next sibling,
// so among duplicate names the first in that order wins. The root's own name is not compared. A
// null root or name gives null, which lets callers pass on a missing boss.
SE::Transform* FindChild(SE::Transform* root, ScriptString* name)
{
    if (root == nullptr || name == nullptr)
        return nullptr;
    const int32_t count = root->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        SE::Transform* child = root->GetChild(i);
        if (ScriptRuntime::StringEqualsOrdinal(child->get_gameObject()->get_name(), name))
            return child;
        if (SE::Transform* found = FindChild(child, name))
            return found;
    }
    return nullptr;
}

// "Can't find <name>."
void LogMissing(ScriptString* name)
{
    Framework::LogError("Can't find " + Framework::Utf8(name) + ".");
}
}

void CaveBossInitAction::OnEnter()
{
    NpcAction::OnEnter();
    caveBoss = ScriptCastTo<CaveBossNpc>(get_parent());
    // Without a cave boss the root is null and the bulb search fails, so the bulb check below also
    // protects the later uses of caveBoss, which have no null test of their own.
    SE::Transform* root = caveBoss != nullptr ? caveBoss->get_transform() : nullptr;
    bulbTransform = FindChild(root, bulbTransformName);
    if (bulbTransform == nullptr)
    {
        LogMissing(bulbTransformName);
        Finish();
        return;
    }
    // Both bones are found before anything is moved to a new parent, so a missing one leaves the
    // boss as it was.
    bodyTransform = FindChild(root, bodyTransformName);
    if (bodyTransform == nullptr)
    {
        LogMissing(bodyTransformName);
        Finish();
        return;
    }
    // From now on the bones carry them: the boss is hit on its bulb and hurts with its body.
    if (Framework::IsAlive(caveBoss->m_hitBox))
        caveBoss->m_hitBox->get_transform()->set_parent(bulbTransform);
    if (Framework::IsAlive(caveBoss->combatController))
        caveBoss->combatController->get_transform()->set_parent(bulbTransform);
    if (Framework::IsAlive(caveBoss->additionalAttackCollider))
        caveBoss->additionalAttackCollider->get_transform()->set_parent(bodyTransform);
    bulbTransform->get_gameObject()->AddComponent<DarkRemover>();
    Finish();
}

void CaveBossRepositionAction::OnEnter()
{
    NpcAction::OnEnter();
    caveBoss = ScriptCastTo<CaveBossNpc>(get_parent());
    // The upper bound is exclusive, so the draw is 0 to 3, one index per corner. The corner the
    // boss is already in can be drawn again; the move then ends at the first fixed step.
    const int32_t drawn = SE::Random::Range(0, 4);
    SE::Transform* corners[] = {topLeft, topRight, bottomLeft, bottomRight};
    randomCorner = corners[drawn];
    // Recorded when the move starts, not on arrival, so the boss counts as being in the new corner
    // while still on its way. The cast needs the Corner values to follow the order of the table
    // above.
    if (caveBoss != nullptr)
        caveBoss->currentCorner = static_cast<CaveBossNpc::Corner>(drawn);
    // A move without its boss, its corner or a finite speed would stand for good (or fly to NaN):
    // the data is reported and the move ends, so the machine goes on.
    static const char* const kCornerNames[] = {"topLeft", "topRight", "bottomLeft", "bottomRight"};
    // Names only the first problem found, in the order boss, corner, speed; a missing corner is
    // reported by its own field name.
    const char* missing = caveBoss == nullptr                  ? "enemy"
                          : !Framework::IsAlive(randomCorner) ? kCornerNames[drawn]
                          : !std::isfinite(speed)             ? "speed"
                                                              : nullptr;
    if (missing != nullptr)
    {
        ReportMissingField("CaveBossRepositionAction",
                           caveBoss != nullptr ? static_cast<SE::Object*>(caveBoss) : get_Owner(), missing);
        // Without a corner OnFixedUpdate returns early, so a refused move cannot go on should
        // another step still arrive.
        randomCorner = nullptr;
        EndWith(this, finishedEvent);
        return;
    }
    FaceRandomCorner();
}

// Turns the boss so that its right does not point away from the corner. With the boss at x = 5,
// the corner at x = 0 and right at (1, 0, 0), away is (1, 0, 0) and the dot product is 1, so right
// becomes (-1, 0, 0). A product of 0 leaves the facing alone.
void CaveBossRepositionAction::FaceRandomCorner()
{
    if (caveBoss == nullptr || randomCorner == nullptr)
        return;
    SE::Transform* transform = caveBoss->get_transform();
    const SE::Vector3 away = (transform->get_position() - randomCorner->get_position()).get_normalized();
    if (SE::Vector3::Dot(transform->get_right(), away) > 0.0f)
        transform->set_right(transform->get_right() * -1.0f);
}

void CaveBossRepositionAction::OnFixedUpdate()
{
    NpcAction::OnFixedUpdate();
    if (caveBoss == nullptr || randomCorner == nullptr)
        return;
    SE::Transform* transform = caveBoss->get_transform();
    // Read again at every step, so a corner that moves is followed.
    const SE::Vector3 target = randomCorner->get_position();
    const SE::Vector3 remaining = target - transform->get_position();
    // The speed is in units per second: 10 with a fixed step of 0.02 advances 0.2 units.
    const float stepLength = speed * SE::Time::get_fixedDeltaTime();
    // A step that reaches the corner lands on it exactly: a clamped step compared with the
    // distance may miss it by a rounding and never arrive.
    if (stepLength >= remaining.get_magnitude())
    {
        transform->set_position(target);
        EndWith(this, finishedEvent);
        return;
    }
    // Reached only while the corner is farther off than one step, so the move does not overshoot.
    transform->set_position(transform->get_position() + remaining.get_normalized() * stepLength);
}

void CaveBossFanProjectileAction::OnEnter()
{
    NpcAction::OnEnter();
    TimedShotAction::OnEnter();
    SE::Transform* root = get_parent() != nullptr ? get_parent()->get_transform() : nullptr;
    // Looked up again at each entry. A bone that is not found stays null without a message, and
    // Fire then launches nothing.
    spawnPoint = FindChild(root, spawnPointBone);
    projectileDirectionTransform = FindChild(root, projectileDirectionBone);
}

// Spreads the shots evenly over coneAngle, centred on the direction bone's right, with both edges
// included. A cone of 60 with 4 projectiles has a spacing of 20 and the angles -30, -10, 10 and
// 30.
void CaveBossFanProjectileAction::Fire()
{
    Npc* boss = get_parent();
    // Without its bones the fan can be neither placed nor aimed.
    if (boss == nullptr || spawnPoint == nullptr || projectileDirectionTransform == nullptr || projectileCount <= 0)
        return;
    const SE::Vector3 direction = projectileDirectionTransform->get_right();
    SE::Transform* root = boss->get_transform();
    // There is one gap fewer than there are projectiles; the test keeps a single projectile from
    // dividing by zero.
    const float spacing = projectileCount > 1 ? coneAngle / static_cast<float>(projectileCount - 1) : 0.0f;
    for (int32_t i = 0; i < projectileCount; ++i)
    {
        const float angle = -coneAngle / 2.0f + static_cast<float>(i) * spacing;
        // The turn is about z, so the fan opens in the XY plane.
        const SE::Vector3 v = SE::Quaternion::Euler(0.0f, 0.0f, angle) * direction;
        auto* projectile = ScriptCastTo<Projectile>(
            SE::Object::Instantiate(projectilePrefab, root->get_position(), root->get_rotation()));
        SE::Transform* placed = Framework::Required(projectile)->get_transform();
        // Made a sibling of the boss, not a child, so that the shot does not move along with it.
        // The position is set after the parent and in world space, which puts it exactly on the
        // spawn bone.
        placed->set_parent(root->get_parent());
        placed->set_position(spawnPoint->get_position());
        const SE::Vector3 velocity = v.get_normalized() * projectileSpeed;
        projectile->Init(boss, SE::Vector2(velocity.x, velocity.y));
    }
}

CaveBossNpc* CaveBossEnterExitAction::get_caveBoss()
{
    return ScriptCastTo<CaveBossNpc>(get_parent());
}

// Runs Execute on entry, on exit or on both. With entry alone the finished event follows at once;
// if exit is wanted too, the state stays open and OnExit calls Execute a second time.
void CaveBossEnterExitAction::OnEnter()
{
    NpcAction::OnEnter();
    // When entry is not wanted no event is sent either, so something else has to end the state.
    if (!ExecuteOnEnter())
        return;
    Execute();
    if (!ExecuteOnExit())
        EndWith(this, FinishedEvent());
}

void CaveBossEnterExitAction::OnExit()
{
    NpcAction::OnExit();
    if (ExecuteOnExit())
        Execute();
}

void SetCurrentCornerAction::SetCorner()
{
    if (CaveBossNpc* boss = get_caveBoss())
        boss->currentCorner = corner;
}

void CurrentCornerAction::OnEnter()
{
    NpcAction::OnEnter();
    CaveBossNpc* boss = ScriptCastTo<CaveBossNpc>(get_parent());
    if (boss == nullptr)
        return;
    // Indexed by the corner's number, so the order matters: corner 2 sends bottomLeftEvent. A
    // value outside 0 to 3 sends nothing.
    StateWorks::StateKit::FsmEvent* events[] = {topLeftEvent, topRightEvent, bottomLeftEvent, bottomRightEvent};
    const auto corner = static_cast<int32_t>(boss->currentCorner);
    if (corner >= 0 && corner < 4)
        get_Fsm()->Event(events[corner]);
}

// Jumps to the recorded corner in one step and leaves the facing as it is. A corner without a
// transform leaves the boss where it stands.
void PopToCurrentCornerAction::PopToCorner()
{
    CaveBossNpc* boss = get_caveBoss();
    if (boss == nullptr)
        return;
    SE::Transform* corners[] = {topLeft, topRight, bottomLeft, bottomRight};
    const auto corner = static_cast<int32_t>(boss->currentCorner);
    if (corner >= 0 && corner < 4 && corners[corner] != nullptr)
        boss->get_transform()->set_position(corners[corner]->get_position());
}

void PopPositionToBodyAction::OnEnter()
{
    Npc* boss = get_parent();
    // Has to come before the base OnEnter, which may call Execute straight away, while PopToBody
    // does nothing without the body.
    body = FindChild(boss != nullptr ? boss->get_transform() : nullptr, transformName);
    if (body == nullptr)
        LogMissing(transformName);
    CaveBossEnterExitAction::OnEnter();
}

// Brings the boss's root to where its body bone is. With the bone at (12, 3) and the parent at
// (10, 0), the local position becomes (2, 3). Only the parent's position is taken off, so the
// result matches the bone for a parent without rotation or scale.
void PopPositionToBodyAction::PopToBody()
{
    Npc* boss = get_parent();
    if (boss == nullptr || body == nullptr)
        return;
    SE::Transform* root = boss->get_transform();
    SE::Transform* parent = root->get_parent();
    const SE::Vector3 origin = parent != nullptr ? parent->get_position() : SE::Vector3::get_zero();
    root->set_localPosition(body->get_position() - origin);
}

// Phase1 and Phase2 mean yes and no here. Yes needs exactly half: 50 of 100 passes, 49 does not,
// and a boss without health gives no.
void IsCaveBossHealthHalvedAction::OnEnter()
{
    NpcAction::OnEnter();
    if (HealthExactlyHalf(get_parent()))
        Phase1();
    else
        Phase2();
}

void IsCaveBossHealthHalvedAction::Phase1()
{
    EndWith(this, yesEvent);
}

void IsCaveBossHealthHalvedAction::Phase2()
{
    EndWith(this, noEvent);
}

void IncrementCaveBossAttackCountAction::OnEnter()
{
    NpcAction::OnEnter();
    // The counter is kept on the boss, not in this action, so that IsCaveBoss3rdAttackAction can
    // read it from another state.
    if (CaveBossNpc* boss = ScriptCastTo<CaveBossNpc>(get_parent()))
        ++boss->attackCountSincePhase2;
}

void IsCaveBoss3rdAttackAction::OnEnter()
{
    NpcAction::OnEnter();
    // Without a yes event the count is not even looked at, and the action just finishes.
    if (StateWorks::StateKit::FsmEvent::IsNullOrEmpty(yesEvent))
    {
        Finish();
        return;
    }
    CaveBossNpc* boss = ScriptCastTo<CaveBossNpc>(get_parent());
    // Multiples of three answer yes: 3 and 6 do, 4 and 5 do not. A missing boss answers no.
    const bool third = boss != nullptr && boss->attackCountSincePhase2 % 3 == 0;
    get_Fsm()->Event(third ? yesEvent : noEvent);
}

void AreCaveBossMinionsDeadAction::OnEnter()
{
    NpcAction::OnEnter();
    ScriptArrayOf<CaveBossMinionNpc*>* minions = SE::Object::FindObjectsOfType<CaveBossMinionNpc>();
    // Starts as true, so a scene without minions answers yes. A dying minion already counts as
    // dead, and the first one that is not dying stops the loop and turns the answer to no.
    bool allDying = true;
    for (int32_t i = 0; allDying && minions != nullptr && i < minions->GetLength(); ++i)
        allDying = (*minions)[i]->get_isDying();
    get_Fsm()->Event(allDying ? yesEvent : noEvent);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CaveBossInitAction)
{
    SCRIPT_FIELD(bulbTransformName);
    // Found by name at each entry, so only the name is serialized, not the bone.
    SCRIPT_FIELD(bulbTransform).Private().NotSerialized();
    SCRIPT_FIELD(bodyTransformName);
    SCRIPT_FIELD(bodyTransform).Private().NotSerialized();
    SCRIPT_FIELD(caveBoss).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::CaveBossRepositionAction)
{
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(topLeft);
    SCRIPT_FIELD(topRight);
    SCRIPT_FIELD(bottomLeft);
    SCRIPT_FIELD(bottomRight);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(randomCorner).Private().NotSerialized();
    SCRIPT_FIELD(caveBoss).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::CaveBossFanProjectileAction)
{
    SCRIPT_FIELD(projectileSpeed);
    SCRIPT_FIELD(projectilePrefab);
    SCRIPT_FIELD(projectileCount);
    SCRIPT_FIELD(coneAngle);
    SCRIPT_FIELD(spawnPointBone);
    SCRIPT_FIELD(spawnPoint).Private().NotSerialized();
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(projectileDirectionBone);
    SCRIPT_FIELD(projectileDirectionTransform).Private().NotSerialized();
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::CaveBossEnterExitAction)
{
    // Lists no fields of its own: the finished event and both execute flags are registered by the
    // corner and body actions below.
    builder.Abstract();
}
SCRIPT_MEMBERS(Corvane::Speck::SetCurrentCornerAction)
{
    SCRIPT_FIELD(corner);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(executeOnEnter);
    SCRIPT_FIELD(executeOnExit);
}
SCRIPT_MEMBERS(Corvane::Speck::CurrentCornerAction)
{
    SCRIPT_FIELD(topLeftEvent);
    SCRIPT_FIELD(topRightEvent);
    SCRIPT_FIELD(bottomLeftEvent);
    SCRIPT_FIELD(bottomRightEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::PopToCurrentCornerAction)
{
    SCRIPT_FIELD(topLeft);
    SCRIPT_FIELD(topRight);
    SCRIPT_FIELD(bottomLeft);
    SCRIPT_FIELD(bottomRight);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(executeOnEnter);
    SCRIPT_FIELD(executeOnExit);
}
SCRIPT_MEMBERS(Corvane::Speck::PopPositionToBodyAction)
{
    SCRIPT_FIELD(transformName);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(executeOnEnter);
    SCRIPT_FIELD(executeOnExit);
    // Filled by OnEnter from transformName.
    SCRIPT_FIELD(body).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::CheckCavesBossPhaseAction) {}
SCRIPT_MEMBERS(Corvane::Speck::IsCaveBossHealthHalvedAction)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::IncrementCaveBossAttackCountAction) {}
SCRIPT_MEMBERS(Corvane::Speck::IsCaveBoss3rdAttackAction)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::AreCaveBossMinionsDeadAction)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
