/*
 * Moves two hopping enemies, the SlimeBlobble and the SmallFrawg, through idle, anticipation,
 * jump, apex, fall, landing and death, one action to each state. The flight passes from state to
 * state in the machine's "jumpVelocity": the jump fills it from "initialJumpVelocity", and each
 * airborne action reads it on entry, adds gravity at every update and writes it back. For the
 * slime, the init action first works out the launch velocity and the idle time. States that last
 * as long as a clip count it with HopClipTimer.
 */
#include "Game/Enemies/HoppingEnemyActions.h"

#include <cmath>
#include <string>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Enemies/JumpingNpc.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Math/Kinematics.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using StateWorks::StateKit::Fsm;

namespace
{
SE::Vector2 HopRead(Fsm* machine, const char* name)
{
    return machine->GetFsmVector2(Framework::Text(name))->get_Value();
}

void HopWrite(Fsm* machine, const char* name, SE::Vector2 value)
{
    machine->GetFsmVector2(Framework::Text(name))->set_Value(value);
}

// Velocities in the machine are flat; the frawg keeps three parts and drops the depth here.
SE::Vector2 HopPlane(SE::Vector3 v)
{
    return SE::Vector2(v.x, v.y);
}

// The step of the slime's states and of the frawg's idle, anticipation and apex. The frawg's jump,
// fall and landing take theirs from GameTime instead.
float HopEngineStep()
{
    return SE::Time::get_deltaTime();
}

// The machine's idle time. One that is no number (damaged stored data, such as a delay parameter)
// would never be reached and keep the enemy idle for good: the idle then ends at once.
float IdleDuration(NpcAction* action, const char* who)
{
    const float duration = action->get_Fsm()->GetFsmFloat(Framework::Text("idleDuration"))->get_Value();
    if (!std::isnan(duration))
        return duration;
    Framework::LogWarning(Framework::EngineTimePrefix() + who +
                          " idleDuration is not a number; the idle ends at once.");
    return 0.0f;
}

// Every "slimeBody" below the art, for arming and disarming.
std::vector<SE::Transform*> SlimeBodies(NpcAction* action)
{
    std::vector<SE::Transform*> bodies;
    CharacterAnimationController* animations = action->get_animations();
    if (!Framework::IsAlive(animations))
        return bodies;
    // The true takes in inactive children, so a body that is switched off just now is found like
    // the others.
    ScriptArrayOf<SE::Transform*>* all = animations->GetComponentsInChildren<SE::Transform>(true);
    for (int32_t i = 0; all != nullptr && i < all->GetLength(); ++i)
        if (Framework::Utf8((*all)[i]->get_name()) == "slimeBody")
            bodies.push_back((*all)[i]);
    return bodies;
}
}

// Starts the clip and takes its length as the time to count. Without art the total stays 0, so the
// first Count already says the time is up and the state passes on instead of hanging; that is why
// callers can ignore the result.
bool HopClipTimer::Start(NpcAction* action, const char* clip)
{
    m_elapsedTime = 0.0f;
    m_totalTime = 0.0f;
    Anim* art = action->ArtOrNull();
    if (art == nullptr)
        return false;
    ScriptString* name = Framework::Text(clip);
    art->Play(name);
    m_totalTime = art->GetLength(name);
    return true;
}

bool HopClipTimer::Count(float dt)
{
    // The time is up at the first step that reaches the total: 0.3 seconds in steps of 0.125 end
    // at the third, at 0.375. Later calls go on answering true until the timer is set again.
    m_elapsedTime += dt;
    return m_elapsedTime >= m_totalTime;
}

// Looks for the puddle among everything under the enemy's parent and keeps it for later calls. An
// enemy without a parent, or one tagged "EditorOnly", has none. A search that finds nothing is
// repeated at the next call.
SE::Transform* SlimeBlobbleAction::get_slimePuddle()
{
    if (m_slimePuddle != nullptr)
        return m_slimePuddle;
    Npc* npc = get_parent();
    SE::Transform* parent = npc != nullptr ? npc->get_transform()->get_parent() : nullptr;
    if (parent == nullptr || npc->get_gameObject()->CompareTag(Framework::Text("EditorOnly")))
        return nullptr;
    ScriptArrayOf<SE::Transform*>* all = parent->GetComponentsInChildren<SE::Transform>(true);
    for (int32_t i = 0; all != nullptr && i < all->GetLength(); ++i)
    {
        SE::Transform* candidate = (*all)[i];
        if (Framework::Utf8(candidate->get_name()) != "SlimePuddle")
            continue;
        m_slimePuddle = candidate;
        // The puddle is hung directly under the enemy's parent, so one that was a child of the
        // enemy no longer moves with it.
        candidate->set_parent(parent);
        SE::Vector3 position = candidate->get_position();
        position.z = 0.0f;
        // The loop does not stop at a match: with several puddles each is moved and flattened to
        // depth 0, and the last is the one kept.
        candidate->set_position(position);
    }
    return m_slimePuddle;
}

// Gives the velocity that rises to the height and comes down to the launch level after the
// distance. The flight lasts 2 * up / -g, and the distance is divided by that. With gravity -10,
// an upward speed of 10 and a distance of 6, the flight takes 2 seconds and the horizontal speed
// is 3.
SE::Vector2 SlimeBlobbleAction::InitialJumpVelocity(float jumpHeight, float jumpHorizontalDistance)
{
    const float g = SE::Physics::get_gravity().y;
    const float up = Kinematics::GetInitialVerticalVelocity(jumpHeight, 1.0f);
    // Without a rise there is no flight time to cover the distance in: no horizontal speed.
    const float across = up > 0.0f ? -0.5f * jumpHorizontalDistance * g / up : 0.0f;
    return SE::Vector2(across, up);
}

// Leaves the jump in the machine, where the idle and jump states pick it up.
void SlimeBlobbleAction::WriteJumpValues(float jumpHeight, float jumpDelay, float jumpInterval,
                                         float jumpHorizontalDistance)
{
    Fsm* machine = get_Fsm();
    HopWrite(machine, "initialJumpVelocity", InitialJumpVelocity(jumpHeight, jumpHorizontalDistance));
    machine->GetFsmFloat(Framework::Text("idleDuration"))->set_Value(jumpDelay);
    machine->GetFsmFloat(Framework::Text("intervalDuration"))->set_Value(jumpInterval);
}

// The arguments are references to the action's own fields. A JumpingNpc overwrites them with its
// values; for another parent the fields' own values are used.
void SlimeBlobbleAction::TakeAndWriteJumpValues(float& jumpHeight, float& jumpDelay, float& jumpInterval,
                                                float& jumpHorizontalDistance)
{
    if (auto* jumper = dynamic_cast<JumpingNpc*>(get_parent()))
    {
        jumpHeight = jumper->get_jumpHeight();
        jumpDelay = jumper->get_jumpDelay();
        jumpInterval = jumper->get_jumpInterval();
        jumpHorizontalDistance = jumper->get_horizontalJumpDistance();
    }
    WriteJumpValues(jumpHeight, jumpDelay, jumpInterval, jumpHorizontalDistance);
}

void SlimeBlobbleInitAction::OnEnter()
{
    Npc* npc = get_parent();
    for (SE::Transform* body : SlimeBodies(this))
    {
        // One detector goes on each body at an entry, and the death action takes one off each.
        auto* detector = body->get_gameObject()->AddComponent<AnimationHitDetector>();
        body->get_gameObject()->set_layer(TobbinLayers::_enemyAttackColliders);
        // The detector is given the enemy's damage data, so that a touch of the body counts as
        // this enemy's attack.
        detector->Init(DamageData(npc));
    }
    TakeAndWriteJumpValues(jumpHeight, jumpDelay, jumpInterval, jumpHorizontalDistance);
    Finish();
}

void SlimeBlobbleIdleAction::Reset()
{
    m_description = Framework::Text(
        "Two options. Pick a transition and finish immediately. Or if no transition is picked, will wait... then finish "
        "instead.");
}

void SlimeBlobbleIdleAction::OnEnter()
{
    if (Anim* art = ArtOrNull())
        art->Play(Framework::Text("idle"));
    // The enemy is stopped on entry, so no speed from an earlier state carries it along while it
    // idles.
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
    // The timer is set by hand here, as the length comes from the machine and not from the idle
    // clip.
    m_timer.m_elapsedTime = 0.0f;
    m_timer.m_totalTime = IdleDuration(this, "SlimeBlobbleIdleAction");
    if (StateWorks::StateKit::FsmEvent::IsNullOrEmpty(m_transition))
        Finish();
}

void SlimeBlobbleIdleAction::DoUpdate()
{
    if (m_timer.Count(HopEngineStep()))
    {
        get_Fsm()->Event(m_transition);
        Finish();
    }
}

void SlimeBlobbleJumpAnticipationAction::OnEnter()
{
    m_timer.Start(this, "jumpAnticipation");
}

void SlimeBlobbleJumpAnticipationAction::DoUpdate()
{
    if (m_timer.Count(HopEngineStep()))
        Finish();
}

void SlimeBlobbleJumpAction::OnEnter()
{
    m_velocity = HopRead(get_Fsm(), "initialJumpVelocity");
    // The working copy starts afresh from the launch velocity, which itself stays unchanged for
    // the next hop.
    HopWrite(get_Fsm(), "jumpVelocity", m_velocity);
    if (Anim* art = ArtOrNull())
        art->Play(Framework::Text("jumpUpLoop"));
}

void SlimeBlobbleJumpAction::DoUpdate()
{
    if (get_controller() == nullptr)
        return;
    // The rise lasts until the speed is used up or a ceiling is met. The test comes before
    // gravity, so a step may end below 0: from 1, with gravity -10 and a step of 0.125, it goes to
    // -0.25, and the next update ends the jump.
    if (!HitAbove() && m_velocity.y > 0.0f)
    {
        m_velocity.y += SE::Physics::get_gravity().y * HopEngineStep();
        set_velocity(m_velocity);
        HopWrite(get_Fsm(), "jumpVelocity", m_velocity);
        return;
    }
    // Whether by ceiling or by gravity, the slime's apex begins with a vertical speed of exactly
    // 0; the horizontal speed is kept.
    m_velocity.y = 0.0f;
    HopWrite(get_Fsm(), "jumpVelocity", m_velocity);
    Finish();
}

void SlimeBlobbleJumpApexAction::OnEnter()
{
    m_velocity = HopRead(get_Fsm(), "jumpVelocity");
    m_timer.Start(this, "jumpApex");
}

void SlimeBlobbleJumpApexAction::DoUpdate()
{
    // One step serves both gravity and the clip's timer, so they cannot drift apart.
    const float dt = HopEngineStep();
    // Gravity goes on during the apex clip: with gravity -10, a clip of 0.2 seconds ends at about
    // -2, and the fall takes over from there.
    m_velocity.y += SE::Physics::get_gravity().y * dt;
    if (get_controller() != nullptr)
        set_velocity(m_velocity);
    HopWrite(get_Fsm(), "jumpVelocity", m_velocity);
    if (m_timer.Count(dt))
        Finish();
}

void SlimeBlobbleFallAction::OnEnter()
{
    m_velocity = HopRead(get_Fsm(), "jumpVelocity");
    if (Anim* art = ArtOrNull())
        art->Play(Framework::Text("fallLoop"));
}

void SlimeBlobbleFallAction::DoUpdate()
{
    m_velocity.y += SE::Physics::get_gravity().y * HopEngineStep();
    HopWrite(get_Fsm(), "jumpVelocity", m_velocity);
    if (get_controller() != nullptr)
        set_velocity(m_velocity);
    // Ground contact counts only when the slime is not moving up.
    if (HitBelow() && m_velocity.y <= 0.0f)
    {
        Finish();
        return;
    }
    auto* jumper = dynamic_cast<JumpingNpc*>(get_parent());
    // The second way to land: a JumpingNpc coming down to its original height stops there even
    // when no ground is reported.
    if (jumper != nullptr && m_velocity.y <= 0.0f && jumper->get_transform()->get_position().y <= jumper->get_originalY())
    {
        SE::Vector3 position = jumper->get_transform()->get_position();
        // The last step may have carried it past that height, for instance to 1.9 with an original
        // height of 2; putting it back keeps hop after hop from sinking lower.
        position.y = jumper->get_originalY();
        jumper->get_transform()->set_position(position);
        Finish();
    }
}

void SlimeBlobbleFallAction::OnExit()
{
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
}

void SlimeBlobbleLandAction::OnEnter()
{
    Anim* art = ArtOrNull();
    // Unlike the frawg's, the slime's landing clip is optional: without it the state ends on entry
    // and the timer is not started.
    if (art == nullptr || !art->HasClip(Framework::Text("land")))
    {
        Finish();
        return;
    }
    m_timer.Start(this, "land");
}

void SlimeBlobbleLandAction::DoUpdate()
{
    if (m_timer.Count(HopEngineStep()))
        Finish();
}

void SlimeBlobbleDeathAction::OnEnter()
{
    FlashBonesWithColor(SE::Color::get_red(), 0.1f, 2);
    // The puddle is an object beside the enemy, not a part of it, so it has to be destroyed on its
    // own.
    if (SE::Transform* puddle = get_slimePuddle())
        SE::Object::Destroy(puddle->get_gameObject());
    for (SE::Transform* body : SlimeBodies(this))
        if (auto* detector = body->get_gameObject()->GetComponent<AnimationHitDetector>())
            SE::Object::Destroy(detector);
    Finish();
}

void SlimeBlobbleDeathAction::OnExit()
{
    // The death is completed at exit, after all the work of the entry is done.
    if (Npc* npc = get_parent())
        npc->DeathComplete();
}

void SmallFrawgIdleAction::OnEnter()
{
    if (Anim* art = ArtOrNull())
        art->Play(Framework::Text("idle"));
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
    m_timer.m_elapsedTime = 0.0f;
    // The same machine variable as the slime's idle, with the same guard against a value that is
    // no number.
    m_timer.m_totalTime = IdleDuration(this, "SmallFrawgIdleAction");
}

void SmallFrawgIdleAction::DoUpdate()
{
    const bool timeUp = m_timer.Count(HopEngineStep());
    // A wall is answered here and not in the air: reversing the right axis sends the next hop the
    // other way, as the jump reads its facing from that axis.
    if (HitRight())
        if (Npc* npc = get_parent())
            npc->get_transform()->set_right(npc->get_transform()->get_right() * -1.0f);
    // Lost ground comes before the timer: a frawg whose idle ends in the same update as its
    // footing falls instead of jumping.
    if (!HitBelow())
        get_Fsm()->Event(Framework::Text("falling"));
    else if (timeUp)
        Finish();
}

void SmallFrawgJumpAnticipationAction::OnEnter()
{
    m_timer.Start(this, "jumpAnticipation");
}

void SmallFrawgJumpAnticipationAction::DoUpdate()
{
    if (m_timer.Count(HopEngineStep()))
        Finish();
}

void SmallFrawgJumpAction::OnEnter()
{
    const SE::Vector2 initial = HopRead(get_Fsm(), "initialJumpVelocity");
    Npc* npc = get_parent();
    // The stored launch velocity knows no side; the facing gives it one. With 3 across, a frawg
    // whose right axis points left jumps at -3. Without a parent it counts as facing right.
    const float facing = npc != nullptr && npc->get_transform()->get_right().x < 0.0f ? -1.0f : 1.0f;
    m_velocity = SE::Vector3(initial.x * facing, initial.y, 0.0f);
    HopWrite(get_Fsm(), "jumpVelocity", HopPlane(m_velocity));
    if (Anim* art = ArtOrNull())
        art->Play(Framework::Text("jumpUpLoop"));
}

void SmallFrawgJumpAction::DoUpdate()
{
    m_velocity = m_velocity + SE::Physics::get_gravity() * GameTime::get_deltaTime();
    // The flight velocity is set anew at every update, so the arc is worked out here and not left
    // to the controller.
    if (get_controller() != nullptr)
        set_velocity(HopPlane(m_velocity));
    HopWrite(get_Fsm(), "jumpVelocity", HopPlane(m_velocity));
    if (HitAbove() || m_velocity.y <= 0.0f)
    {
        m_velocity.y = 0.0f;
        Finish();
    }
}

void SmallFrawgJumpApexAction::OnEnter()
{
    const SE::Vector2 flight = HopRead(get_Fsm(), "jumpVelocity");
    m_velocity = SE::Vector3(flight.x, flight.y, 0.0f);
    m_timer.Start(this, "jumpApex");
}

void SmallFrawgJumpApexAction::DoUpdate()
{
    const float dt = HopEngineStep();
    // As at the slime's apex, gravity keeps working while the clip runs.
    m_velocity = m_velocity + SE::Physics::get_gravity() * dt;
    if (get_controller() != nullptr)
        set_velocity(HopPlane(m_velocity));
    HopWrite(get_Fsm(), "jumpVelocity", HopPlane(m_velocity));
    if (m_timer.Count(dt))
        Finish();
}

void SmallFrawgFallAction::OnEnter()
{
    const SE::Vector2 flight = HopRead(get_Fsm(), "jumpVelocity");
    m_velocity = SE::Vector3(flight.x, flight.y, 0.0f);
    if (Anim* art = ArtOrNull())
        art->Play(Framework::Text("fallLoop"));
}

void SmallFrawgFallAction::DoUpdate()
{
    m_velocity = m_velocity + SE::Physics::get_gravity() * GameTime::get_deltaTime();
    if (get_controller() != nullptr)
        set_velocity(HopPlane(m_velocity));
    HopWrite(get_Fsm(), "jumpVelocity", HopPlane(m_velocity));
    // Ground contact is the frawg's only way to end the fall; it has no original height to stop
    // at, so it can drop to a lower floor.
    if (HitBelow())
        Finish();
}

void SmallFrawgLandAction::OnEnter()
{
    m_timer.Start(this, "land");
}

void SmallFrawgLandAction::DoUpdate()
{
    const bool timeUp = m_timer.Count(GameTime::get_deltaTime());
    // As in the idle, lost ground wins over the end of the clip, and the frawg falls again.
    if (!HitBelow())
        get_Fsm()->Event(Framework::Text("falling"));
    else if (timeUp)
        Finish();
}

void SmallFrawgDeathAction::OnEnter()
{
    FlashBonesWithColor(SE::Color::get_red(), 0.1f, 2);
    Finish();
}

void SmallFrawgDeathAction::OnExit()
{
    // Completed at exit, as with the slime; the frawg has no puddle or detectors to remove first.
    if (Npc* npc = get_parent())
        npc->DeathComplete();
}
}

SCRIPT_MEMBERS(Corvane::Speck::SlimeBlobbleAction)
{
    SCRIPT_FIELD(m_slimePuddle);
}
// These four stand in for a parent that is no JumpingNpc; with one, the entry overwrites them.
SCRIPT_MEMBERS(Corvane::Speck::SlimeBlobbleInitAction)
{
    SCRIPT_FIELD(jumpHeight);
    SCRIPT_FIELD(jumpDelay);
    SCRIPT_FIELD(jumpInterval);
    SCRIPT_FIELD(jumpHorizontalDistance);
}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBlobbleIdleAction)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_transition);
}
// The velocities and timers of the actions below are not listed: each entry sets them before an
// update uses them.
SCRIPT_MEMBERS(Corvane::Speck::SlimeBlobbleJumpAnticipationAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBlobbleJumpAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBlobbleJumpApexAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBlobbleFallAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBlobbleLandAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SlimeBlobbleDeathAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SmallFrawgIdleAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SmallFrawgJumpAnticipationAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SmallFrawgJumpAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SmallFrawgJumpApexAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SmallFrawgFallAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SmallFrawgLandAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SmallFrawgDeathAction)
{
    SCRIPT_FIELD(m_clipName);
}
