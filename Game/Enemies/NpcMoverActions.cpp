/*
 * Drives enemies along set patterns, straight runs, glides to a point, pursuit of the hero and a
 * bat's patrol, and lets a vent enemy blow the hero aside. Some movers set a velocity on the
 * controller and leave the motion to it, while others write the transform themselves from a
 * captured start or goal. Glides share GlideStep, which reports arrival so the caller can finish
 * or send its event. The bat actions share the machine's movementDirection variable, which
 * MustyBatInitAction has to set before MustyBatMovementAction reads it. The vent action must leave
 * through OnExit, which takes its push off the hero.
 */
#include "Game/Enemies/NpcMoverActions.h"

#include <cmath>

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/HealthController.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/BaseSteam.h"
#include "Game/Doodads/RotatableSteam.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmVariables.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Closer than this on entry, a glide snaps at once.
constexpr float kSnapDistance = 0.001f;

// A missing enemy or sheet gives 0, so callers multiply their direction by it without a check and
// the enemy simply stands still.
float SheetSpeed(NpcAction* action)
{
    Npc* npc = action->get_parent();
    CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr;
    return sheet != nullptr ? sheet->speed : 0.0f;
}

// Callers mirror this transform to turn the picture while the enemy's root keeps its own scale.
SE::Transform* ArtTransform(NpcAction* action)
{
    Anim* art = action->ArtOrNull();
    return art != nullptr ? art->get_transform() : nullptr;
}

// A mover whose level data lacks what it needs says which field; the caller then ends the action,
// so its state does not stall on it.
bool MoverHas(SE::Object* value, const char* className, SE::Object* owner, const char* field)
{
    if (Framework::IsAlive(value))
        return true;
    ReportMissingField(className, owner, field);
    return false;
}
}

void MoveInFigure8Action::OnEnter()
{
    Npc* npc = Framework::Required(get_parent());
    m_Pivot = originalPosition = npc->get_transform()->get_position();
    running = true;
    m_Invert = false;
    // Picks where on the circle the lap starts; if several flags are set, the first in this order
    // wins. Sine and cosine at 4.71 are about -1 and 0, which is the left edge, 1.57 gives the
    // right edge, 3.14 the bottom and 0 the top.
    m_Phase = linkOffsetScalePositiveX ? 4.71f : linkOffsetScaleNegativeX ? 1.57f : linkOffsetScalePositiveY ? 3.14f : 0.0f;
}

void MoveInFigure8Action::DoUpdate()
{
    Npc* npc = get_parent();
    if (npc == nullptr)
        return;
    // Twice the height lifts the second circle so that its bottom touches the first one's top.
    // With m_YScale 1 and no offsets the lower circle spans -1 to 1 around the pivot and the upper
    // one 1 to 3.
    m_PivotOffset = SE::Vector3(0.0f, 2.0f * m_YScale, 0.0f);
    m_Phase += m_Speed * GameTime::get_deltaTime();
    if (figure8)
    {
        // A finished lap switches to the other circle. Subtracting keeps the overshoot, where
        // setting the phase to 0 would lose a little motion on every lap. Without figure8 the
        // circle is never switched.
        if (m_Phase > m_2PI)
        {
            m_Invert = !m_Invert;
            m_Phase -= m_2PI;
        }
        if (m_Phase < 0.0f)
            m_Phase += m_2PI;
    }
    // The flipped cosine makes the path join up: at phase 0 with m_YScale 1 the lower circle gives
    // y = 1 and the upper one 2 - 1 = 1, so the enemy does not jump when the circles change.
    const float k = m_Invert ? -1.0f : 1.0f;
    const SE::Vector3 lap(m_XScale * std::sin(m_Phase) + offsetX, offsetY + m_YScale * std::cos(m_Phase) * k, 0.0f);
    // Built from the pivot each time, not added to the last position, so rounding does not pile up
    // and the depth of the start is kept.
    npc->get_transform()->set_position(m_Pivot + (m_Invert ? m_PivotOffset : SE::Vector3::get_zero()) + lap);
}

void MoveRightAction::OnEnter()
{
    BaseController* controller = get_controller();
    if (controller == nullptr)
        return;
    // The velocity is set once, on entry; the fixed step below refreshes the facing and watches
    // for the wall but does not set it again.
    set_velocity(controller->get_right() * SheetSpeed(this));
    set_facingRight(controller->get_right().x >= 0.0f);
}

void MoveRightAction::OnFixedUpdate()
{
    BaseController* controller = get_controller();
    if (controller == nullptr)
        return;
    set_facingRight(controller->get_right().x >= 0.0f);
    if (controller->get_hitRight())
        Finish();
}

void NewMoveRightAction::OnEnter()
{
    // Unlike MoveRightAction, this one leaves the facing alone.
    if (BaseController* controller = get_controller())
        set_velocity(controller->get_right() * SheetSpeed(this));
}

void NewMoveRightAction::OnFixedUpdate()
{
    BaseController* controller = get_controller();
    if (controller != nullptr && controller->get_hitRight())
        Finish();
}

void MoveRightSineWaveAction::OnFixedUpdate()
{
    Npc* npc = get_parent();
    if (npc == nullptr || GameplayManager::IsGameplayPaused())
        return;
    const float dt = SE::Time::get_deltaTime();
    // The phase runs on from its last value. waveLengthFactor divides it below, so it must not be
    // zero; a larger factor stretches the wave, one full swing taking 2 pi times the factor.
    currentSine += sineSpeed * dt;
    SE::Transform* transform = npc->get_transform();
    const SE::Vector3 local = transform->get_localPosition();
    // x grows from where the enemy is, but y is replaced outright, so the wave swings around the
    // parent's height and not around the height the enemy started at. With amplitude 2 it runs
    // between -2 and 2.
    transform->set_localPosition(SE::Vector3(local.x + horizontalSpeed * dt,
                                             amplitude * std::sin(currentSine / waveLengthFactor), local.z));
}

void MoveRightWithSpeed::Run()
{
    Npc* npc = get_parent();
    if (npc == nullptr || get_controller() == nullptr)
        return;
    // The direction comes from the enemy's transform, not from the controller; with doOnUpdate
    // set, a turn of the enemy redirects the motion at the next update.
    const SE::Vector3 right = npc->get_transform()->get_right();
    set_velocity(SE::Vector2(right.x, right.y) * speed);
}

void MoveRightWithSpeed::OnEnter()
{
    Run();
}

void MoveRightWithSpeed::DoUpdate()
{
    if (doOnUpdate)
        Run();
}

SE::Transform* MoveByAction::Moved()
{
    // Looked up on every call and not cached, so an object destroyed on the way gives null instead
    // of a stale pointer.
    SE::GameObject* object = IsUnset(movingObject) ? nullptr : movingObject->get_Value().Get();
    return Framework::IsAlive(object) ? object->get_transform() : nullptr;
}

void MoveByAction::OnEnter()
{
    SE::Transform* moved = Moved();
    if (moved == nullptr)
    {
        // With nothing to move the action ends plainly; finishedEvent is kept for a real arrival.
        Finish();
        return;
    }
    originalPos = moved->get_position();
    // velocity gives the direction and the pace, distance alone the length: (0, 3, 0) with
    // distance 6 sets a target 6 units up, reached in about 2 s.
    targetPos = originalPos + velocity.get_normalized() * distance;
}

void MoveByAction::OnUpdate()
{
    SE::Transform* moved = Moved();
    if (moved == nullptr)
        return;
    // Measured from the present position, so an object shifted by something else on the way still
    // ends on the target.
    const SE::Vector3 remaining = targetPos - moved->get_position();
    const float stepLength = velocity.get_magnitude() * GameTime::get_deltaTime();
    // Arriving exactly counts as arriving: a step that lands on the target leaves nothing to
    // normalise, and a strict test would then wait there for ever.
    if (remaining.get_magnitude() <= stepLength && stepLength > 0.0f)
    {
        moved->set_position(targetPos);
        EndWith(this, finishedEvent);
        return;
    }
    moved->set_position(moved->get_position() + remaining.get_normalized() * stepLength);
}

namespace
{
// One step of a glide toward `target` in the plane of `current`; true once it has arrived.
bool GlideStep(SE::Vector3& current, SE::Vector2 target, float speed)
{
    // Works in x and y alone and leaves z as it was. With 0.5 left and steps of 0.2 the rest
    // shrinks to 0.3 and 0.1, and the third call lands exactly on the target instead of passing
    // it.
    const SE::Vector2 remaining = target - SE::Vector2(current.x, current.y);
    const float step = speed * GameTime::get_deltaTime();
    if (remaining.get_magnitude() > step)
    {
        const SE::Vector2 moved = remaining.get_normalized() * step;
        current.x += moved.x;
        current.y += moved.y;
        return false;
    }
    current.x = target.x;
    current.y = target.y;
    return true;
}

// Lets a glide that starts on its goal end on entry, before any update has run.
bool Near(SE::Vector3 current, SE::Vector2 target)
{
    return (target - SE::Vector2(current.x, current.y)).get_magnitude() <= kSnapDistance;
}
}

void NpcGoToPositionAction::OnEnter()
{
    Npc* npc = get_parent();
    if (npc == nullptr)
        return;
    SE::Vector3 local = npc->get_transform()->get_localPosition();
    if (Near(local, localPosition))
    {
        // x and y are put exactly on the goal while the enemy keeps its own depth.
        npc->get_transform()->set_localPosition(SE::Vector3(localPosition.x, localPosition.y, local.z));
        Finish();
    }
}

void NpcGoToPositionAction::DoUpdate()
{
    Npc* npc = get_parent();
    if (npc == nullptr)
        return;
    SE::Vector3 local = npc->get_transform()->get_localPosition();
    const bool arrived = GlideStep(local, localPosition, speed);
    // Written back before Finish, so the last step onto the goal is not lost. The position is
    // local, so the goal moves along with the parent.
    npc->get_transform()->set_localPosition(local);
    if (arrived)
        Finish();
}

void NpcGoToTransformAction::OnEnter()
{
    Npc* npc = get_parent();
    if (npc == nullptr || !Framework::IsAlive(target))
        return;
    const SE::Vector3 goal = target->get_position();
    SE::Vector3 position = npc->get_transform()->get_position();
    if (Near(position, SE::Vector2(goal.x, goal.y)))
    {
        npc->get_transform()->set_position(SE::Vector3(goal.x, goal.y, position.z));
        EndWith(this, finishedEvent);
    }
}

void NpcGoToTransformAction::DoUpdate()
{
    Npc* npc = get_parent();
    if (npc == nullptr || !Framework::IsAlive(target))
        return;
    // Read again in every update, so the enemy follows a target that moves. The goal is a world
    // position here, unlike the local one of NpcGoToPositionAction.
    const SE::Vector3 goal = target->get_position();
    SE::Vector3 position = npc->get_transform()->get_position();
    const bool arrived = GlideStep(position, SE::Vector2(goal.x, goal.y), speed);
    npc->get_transform()->set_position(position);
    if (arrived)
        EndWith(this, finishedEvent);
}

void NpcDecelerateAction::OnFixedUpdate()
{
    if (get_controller() == nullptr)
        return;
    const SE::Vector2 v = get_velocity();
    // At velocity (5, 0) with a deceleration of 10 and a fixed step of 0.02 s, 0.2 comes off and
    // 4.8 remains.
    const SE::Vector2 slowed = v - v.get_normalized() * decelaration * GameTime::get_fixedDeltaTime();
    // minSpeed is a floor: once the braked speed falls below it, the enemy keeps moving at
    // minSpeed. The action does not finish by itself.
    set_velocity(slowed.get_normalized() * std::max(minSpeed, slowed.get_magnitude()));
}

void NpcGravityFallAction::OnFixedUpdate()
{
    if (get_controller() == nullptr)
        return;
    ApplyNormalGravity(1.0f);
    // Checked after this step's gravity has been applied; ground contact is what ends the fall.
    if (get_controller()->get_hitBelow())
        EndWith(this, finishedEvent);
}

void HomeyMovementAction::DoUpdate()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    if (npc == nullptr || hero == nullptr || !CanSeePlayer())
        return;
    HealthController* health = hero->get_healthController();
    if (health != nullptr && !health->get_isAlive())
        return;
    ICameraView* camera = ICameraView::get_current();
    const SE::Vector3 position = npc->get_transform()->get_position();
    // Without a living camera the enemy counts as off screen, so a pursuit cannot begin.
    const bool onCamera = IsViewAlive(camera) && camera->IsInsideCameraBounds(position);
    // Following starts on screen and then holds off screen as well, which keeps the enemy from
    // giving up the moment it leaves the view.
    if (!follow && onCamera)
        follow = true;
    if (!follow)
        return;
    const SE::Vector3 toHero = hero->get_transform()->get_position() - position;
    // The range matters only off screen. With stopFollowRange 10, an unseen enemy 8 away keeps
    // following and one 12 away gives up, after which it has to come into view again to resume.
    if (!onCamera && toHero.get_magnitude() > stopFollowRange)
    {
        follow = false;
        return;
    }
    const SE::Vector3 direction = toHero.get_normalized();
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2(direction.x, direction.y) * SheetSpeed(this));
    SE::Transform* transform = npc->get_transform();
    // The enemy's right is kept pointing away from the hero, so it is reversed when it has a part
    // toward him. A hero straight above gives 0 and causes no turn, which avoids flickering.
    if (SE::Vector3::Dot(transform->get_right(), direction) > 0.0f)
        transform->set_right(transform->get_right() * -1.0f);
}

void MustyBatInitAction::OnEnter()
{
    Npc* npc = get_parent();
    if (npc != nullptr)
    {
        // The root's mirroring decides the starting direction, 1 or -1; a scale of exactly 0
        // counts as 1.
        const int32_t sign = npc->get_transform()->get_localScale().x < 0.0f ? -1 : 1;
        if (auto* direction = get_Fsm()->variables->FindFsmInt(Framework::Text("movementDirection")))
            direction->set_Value(sign);
        if (SE::Transform* art = ArtTransform(this))
        {
            SE::Vector3 scale = art->get_localScale();
            // Dropping the old sign first makes the result independent of how the art was left: -2
            // with direction 1 becomes 2.
            scale.x = std::fabs(scale.x) * static_cast<float>(sign);
            art->set_localScale(scale);
        }
    }
    Finish();
}

void MustyBatMovementAction::PlayRandomClip()
{
    m_elapsedAnimationTime = 0.0f;
    Anim* art = ArtOrNull();
    if (art == nullptr || m_clipNames == nullptr || m_clipNames->GetLength() == 0)
        return;
    // The pick takes no account of the previous clip, so the same one may play twice in a row.
    ScriptString* clip = (*m_clipNames)[SE::Random::Range(0, m_clipNames->GetLength())]->get_Value();
    art->Play(clip);
    // The length sets when DoUpdate picks the next clip, so it has to be taken from the clip just
    // started.
    m_totalAnimationTime = art->GetLength(clip);
}

void MustyBatMovementAction::OnEnter()
{
    // Restarting the bob at 0 means that the bat begins each visit to the state by rising.
    m_time = 0.0f;
    PlayRandomClip();
}

void MustyBatMovementAction::DoUpdate()
{
    const float dt = SE::Time::get_deltaTime();
    m_elapsedAnimationTime += dt;
    m_time += dt;
    // Comes before the checks for direction and controller, so the animation goes on even when the
    // bat cannot move.
    if (m_elapsedAnimationTime >= m_totalAnimationTime)
        PlayRandomClip();
    auto* direction = get_Fsm()->variables->FindFsmInt(Framework::Text("movementDirection"));
    if (direction == nullptr || get_controller() == nullptr)
        return;
    // The sheet's speed applies to x only. The vertical speed of 0.5 * sin(t) adds up to a height
    // of 0.5 * (1 - cos(t)), so the bat rises about 1 unit in pi seconds and sinks back in the
    // next pi.
    set_velocity(SE::Vector2(static_cast<float>(direction->get_Value()) * SheetSpeed(this), 0.5f * std::sin(m_time)));
    if (HitLeft() || HitRight())
    {
        // A hit on either side reverses the direction; the velocity above is already set, so the
        // new direction takes effect in the next update. The art is mirrored along with it, which
        // keeps the picture in step only if both agreed at the start.
        direction->set_Value(-direction->get_Value());
        if (SE::Transform* art = ArtTransform(this))
        {
            SE::Vector3 scale = art->get_localScale();
            scale.x = -scale.x;
            art->set_localScale(scale);
        }
    }
}

void AirVentEnemyBlowAction::OnEnter()
{
    m_elapsedTime = 0.0f;
    if (Framework::IsAlive(m_steamEffect1))
        m_steamEffect1->Play();
    Npc* npc = get_parent();
    BaseController* controller = get_controller();
    // The checks stop at the first failure, so one missing field is reported, and the enemy serves
    // as owner in the later reports only after it has been found alive.
    if (!MoverHas(npc, "AirVentEnemyBlowAction", get_Owner(), "enemy") ||
        !MoverHas(controller, "AirVentEnemyBlowAction", npc, "controller") ||
        !MoverHas(m_steamColliderPrefab, "AirVentEnemyBlowAction", npc, "m_steamColliderPrefab"))
    {
        EndWith(this, finishEvent);
        return;
    }
    const SE::Vector3 right = npc->get_transform()->get_right();
    // A spawn point or steam destroyed with the room is made again rather than used.
    if (!Framework::IsAlive(spawnPointOrigin))
    {
        auto* point = ScriptNew<SE::GameObject>(Framework::Text("VentEnemySteamSpawnPoint"));
        spawnPointOrigin = point->get_transform();
        // Parented before it is placed: the world position set next then holds wherever the parent
        // stands, and the point travels with the enemy afterwards.
        spawnPointOrigin->set_parent(controller->get_gameObject()->get_transform());
        const SE::Vector2 at = controller->get_position();
        spawnPointOrigin->set_position(SE::Vector3(at.x, at.y, 0.0f));
        spawnPointOrigin->set_localRotation(SE::Quaternion::get_identity());
        // Moves the point from the body's centre to just outside its edge on the blowing side:
        // half the body's width plus kMouthOffset, along the enemy's right.
        spawnPointOrigin->set_position(spawnPointOrigin->get_position() +
                                       right * (controller->get_bounds().get_extents().x + kMouthOffset));
    }
    // The steam outlives the state, as OnExit merely stops it, so a second entry normally finds it
    // here and does not build another.
    if (!Framework::IsAlive(m_steamInstance))
    {
        m_steamInstance = FrameworkViewAs<BaseSteam>(SE::Object::Instantiate(
            m_steamColliderPrefab, spawnPointOrigin->get_position(), spawnPointOrigin->get_rotation()));
        // The prefab has to carry a BaseSteam, since the instance is used from here on without a
        // further check.
        Framework::Required(m_steamInstance)->get_transform()->set_parent(spawnPointOrigin);
    }
    // Run on each entry, not just after creation, because the enemy may have turned since and a
    // reused steam would still blow the old way.
    m_steamInstance->Init(SE::Vector2(right.x, right.y), nullptr);
    m_steamInstance->set_isRunning(true);
}

float AirVentEnemyBlowAction::Push()
{
    Tobbin* hero = get_tobbin();
    if (hero == nullptr || !Framework::IsAlive(m_steamInstance) || !m_steamInstance->get_isTriggeringTobbin())
        return 0.0f;
    auto* movement = dynamic_cast<TobbinMovementController*>(hero->get_movementController());
    const int32_t level = hero->get_stats() != nullptr ? hero->get_stats()->get_level() : 0;
    // Factors above 1 make the push stronger than the hero's own movement speed: at speed 4 it is
    // 6 on level 1 and 4.4 on level 2. On other levels, or without stats, the steam does not move
    // him.
    const float factor = level == 1 ? 1.5f : level == 2 ? 1.1f : 0.0f;
    float push = movement != nullptr ? movement->get_movementSpeed() * factor : 0.0f;
    Npc* npc = get_parent();
    // The push follows the way the enemy faces, as the steam does.
    if (npc != nullptr && npc->get_transform()->get_right().x < 0.0f)
        push = -push;
    return push;
}

void AirVentEnemyBlowAction::SetPush(float push)
{
    Tobbin* hero = get_tobbin();
    StatusEffectController* effects = hero != nullptr ? hero->get_statusEffectController() : nullptr;
    // One key serves the push and its removal, so the zero sent by OnExit reaches the same entry.
    if (effects != nullptr)
        effects->SetAdditionalVelocity(Framework::Text(_airVentAddVeloKey), SE::Vector2(push, 0.0f));
}

void AirVentEnemyBlowAction::DoUpdate()
{
    m_elapsedTime += GameTime::get_deltaTime();
    if (m_elapsedTime < _duration)
    {
        // Sent in every update, zero included, so a hero who steps out of the steam stops being
        // pushed in that update and not at the end of the blow.
        SetPush(Push());
        return;
    }
    EndWith(this, finishEvent);
}

void AirVentEnemyBlowAction::OnExit()
{
    // Stops every coroutine running on the enemy itself, not just those tied to this action.
    if (Npc* npc = get_parent())
        npc->StopAllCoroutines();
    if (Framework::IsAlive(m_steamEffect1))
        m_steamEffect1->Stop();
    // May be null here, as OnEnter can end the action before the steam is made.
    if (Framework::IsAlive(m_steamInstance))
        m_steamInstance->set_isRunning(false);
    // Needed however the state ends: the last push sent by DoUpdate would otherwise stay on the
    // hero after the steam has stopped.
    SetPush(0.0f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::MoveInFigure8Action)
{
    SCRIPT_FIELD(m_Speed);
    SCRIPT_FIELD(m_XScale);
    SCRIPT_FIELD(m_YScale);
    SCRIPT_FIELD(offsetX);
    SCRIPT_FIELD(offsetY);
    SCRIPT_FIELD(linkOffsetScalePositiveX);
    SCRIPT_FIELD(linkOffsetScaleNegativeX);
    SCRIPT_FIELD(linkOffsetScalePositiveY);
    SCRIPT_FIELD(linkOffsetScaleNegativeY);
    SCRIPT_FIELD(figure8);
    SCRIPT_FIELD(m_Phase).Private();
    SCRIPT_FIELD(m_Pivot).Private();
    SCRIPT_FIELD(m_PivotOffset).Private();
    SCRIPT_FIELD(m_Invert).Private();
    SCRIPT_FIELD(m_2PI).Private();
    SCRIPT_FIELD(originalPosition).Private();
    SCRIPT_FIELD(running).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::MoveRightAction) {}
SCRIPT_MEMBERS(Corvane::Speck::NewMoveRightAction) {}
SCRIPT_MEMBERS(Corvane::Speck::MoveRightSineWaveAction)
{
    SCRIPT_FIELD(amplitude);
    SCRIPT_FIELD(waveLengthFactor);
    SCRIPT_FIELD(horizontalSpeed);
    SCRIPT_FIELD(sineSpeed);
    SCRIPT_FIELD(currentSine).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::MoveRightWithSpeed)
{
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(doOnUpdate);
}
SCRIPT_MEMBERS(Corvane::Speck::MoveByAction)
{
    SCRIPT_FIELD(movingObject);
    SCRIPT_FIELD(velocity);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(originalPos).Private();
    SCRIPT_FIELD(targetPos).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::NpcGoToPositionAction)
{
    SCRIPT_FIELD(localPosition);
    SCRIPT_FIELD(speed);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcGoToTransformAction)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcDecelerateAction)
{
    SCRIPT_FIELD(minSpeed);
    SCRIPT_FIELD(decelaration);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcGravityFallAction)
{
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::HomeyMovementAction)
{
    SCRIPT_FIELD(stopFollowRange);
    SCRIPT_FIELD(follow).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::MustyBatInitAction) {}
SCRIPT_MEMBERS(Corvane::Speck::MustyBatMovementAction)
{
    SCRIPT_FIELD(m_clipNames);
    SCRIPT_FIELD(m_elapsedAnimationTime).Private();
    SCRIPT_FIELD(m_totalAnimationTime).Private();
    SCRIPT_FIELD(m_time).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::MustyBatDeathAction) {}
SCRIPT_MEMBERS(Corvane::Speck::AirVentEnemyBlowAction)
{
    SCRIPT_FIELD(m_steamEffect1);
    SCRIPT_FIELD(m_steamPrefab);
    SCRIPT_FIELD(m_steamColliderPrefab);
    SCRIPT_FIELD(spawnPointOrigin);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(m_elapsedTime).Private();
    SCRIPT_FIELD(m_steamInstance).Private();
}
