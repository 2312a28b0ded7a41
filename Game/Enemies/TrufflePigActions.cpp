/*
 * Runs a pig that is calm until it notices the hero or is hit, and then angry. The mood is the
 * machine's "isAggrod", shared by all the actions here: it selects clips, speed and which checks
 * apply. Idle, walk, turn, attack and get-hit each set up their state on entry, count time in
 * DoUpdate and leave through Finish() or a named event, which the machine maps to the next state.
 * Clips are timed by the length PlayClip returns, not by a callback from the animation.
 */
#include "Game/Enemies/TrufflePigActions.h"

#include <cmath>

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
StateWorks::StateKit::FsmBool* Mood(NpcAction* action)
{
    return action->get_Fsm()->GetFsmBool(Framework::Text("isAggrod"));
}

bool HeroBehind(TrufflePigAction* action)
{
    Tobbin* hero = action->get_tobbin();
    Npc* npc = action->get_parent();
    if (hero == nullptr || npc == nullptr)
        return false;
    const float heroX = hero->get_transform()->get_position().x;
    const float pigX = npc->get_transform()->get_position().x;
    // A hero at exactly the pig's x is not behind it, whichever way it faces.
    return action->get_facingRight() ? heroX < pigX : heroX > pigX;
}
}

bool TrufflePigAction::get_isAggrod()
{
    return Mood(this)->get_Value();
}

bool TrufflePigAction::NoticesTobbin()
{
    return WithinSquaredDistanceToPlayer(kNoticeSquaredDistance, true);
}

void TrufflePigAction::SetCombatActive(bool active)
{
    Npc* npc = get_parent();
    if (npc != nullptr && Framework::IsAlive(npc->combatController))
        npc->combatController->get_gameObject()->SetActive(active);
}

void TrufflePigAction::BecomeAggravated()
{
    // The mood and the combat object are set before the event goes out, so a state entered through
    // "aggro" already finds the pig angry.
    Mood(this)->set_Value(true);
    SetCombatActive(true);
    get_Fsm()->Event(Framework::Text("aggro"));
}

void TrufflePigAction::FlipArt()
{
    CharacterAnimationController* animations = get_animations();
    SE::Transform* turned = Framework::IsAlive(animations) ? animations->get_transform()->get_parent() : nullptr;
    if (turned == nullptr)
        return;
    SE::Vector3 scale = turned->get_localScale();
    // Taking the absolute value first makes repeated calls harmless: a scale of -2 becomes 2 when
    // facing right and stays -2 when facing left. The size is kept and only the sign follows the
    // facing.
    scale.x = std::fabs(scale.x) * (get_facingRight() ? 1.0f : -1.0f);
    turned->set_localScale(scale);
}

float TrufflePigAction::PlayClip(StateWorks::StateKit::FsmString* clip)
{
    Anim* art = ArtOrNull();
    // A length of 0 makes the caller's timer run out on its next update, so a state without a clip
    // passes on instead of hanging.
    if (art == nullptr || IsUnset(clip))
        return 0.0f;
    art->Play(clip->get_Value());
    return art->GetLength(clip->get_Value());
}

void TrufflePigIdleAction::OnEnter()
{
    m_idleAngryFlavorInterval = SE::Random::Range(2, 5);
    FlipArt();
    m_elapsedTime = 0.0f;
    if (!get_isAggrod())
    {
        // Only the calm branch touches the combat object; BecomeAggravated and the get-hit action
        // switch it on when the mood changes.
        SetCombatActive(false);
        animationCompletedCallback = Completion::IdleNormal;
        m_totalTime = PlayClip(idleNormalClipName);
    }
    else
    {
        animationCompletedCallback = Completion::IdleAngry;
        m_totalTime = PlayClip(idleAngryClipName);
    }
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
}

void TrufflePigIdleAction::OnIdleAngryClipCompleted()
{
    m_elapsedTime = 0.0f;
    // The value before the decrement decides, so an interval of 2 gives two angry clips: the first
    // completion sees 2 and plays another, the second sees 1 and plays the flavor clip.
    const int32_t before = m_idleAngryFlavorInterval--;
    if (before <= 1)
    {
        animationCompletedCallback = Completion::IdleAngryFlavor;
        m_totalTime = PlayClip(idleAngryFlavorClipName);
    }
    else
        m_totalTime = PlayClip(idleAngryClipName);
}

void TrufflePigIdleAction::OnIdleAngryFlavorClipCompleted()
{
    m_idleAngryFlavorInterval = SE::Random::Range(2, 5);
    m_elapsedTime = 0.0f;
    // Hands the next completion back to the angry countdown, which starts over with a new
    // interval.
    animationCompletedCallback = Completion::IdleAngry;
    m_totalTime = PlayClip(idleAngryClipName);
}

void TrufflePigIdleAction::DoUpdate()
{
    m_elapsedTime += SE::Time::get_deltaTime();
    // A calm idle lasts for one clip. An angry one keeps changing clips here and ends only when
    // the hero gets behind the pig.
    if (m_elapsedTime >= m_totalTime)
        switch (animationCompletedCallback)
        {
        case Completion::IdleNormal:
            Finish();
            break;
        case Completion::IdleAngry:
            OnIdleAngryClipCompleted();
            break;
        case Completion::IdleAngryFlavor:
            OnIdleAngryFlavorClipCompleted();
            break;
        }
    BaseController* controller = get_controller();
    // Off the ground, the velocity is set to gravity's y value each time, so the fall has a
    // constant speed and does not build up.
    if (controller != nullptr && !controller->get_hitBelow())
        set_velocity(SE::Vector2(0.0f, SE::Physics::get_gravity().y));
    if (get_isAggrod() && HeroBehind(this))
        Finish();
    if (!get_isAggrod() && NoticesTobbin())
        BecomeAggravated();
}

StateWorks::StateKit::FsmString* TrufflePigWalkAction::MoodClip()
{
    return get_isAggrod() ? angryWalkClipName : normalWalkClipName;
}

void TrufflePigWalkAction::OnEnter()
{
    m_totalNormalWalkDuration = kNormalWalkDuration;
    m_elapsedWalkDuration = 0.0f;
    m_movementDirection = SE::Vector3(get_facingRight() ? 1.0f : -1.0f, 0.0f, 0.0f);
    Npc* npc = get_parent();
    CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr;
    // Fixed on entry. If the mood changes during a walk, DoUpdate swaps the clip at once, but the
    // speed changes only when the state is entered again.
    m_speed = (sheet != nullptr ? sheet->speed : 0.0f) * (get_isAggrod() ? kAngrySpeedFactor : 1.0f);
    FlipArt();
    PlayClip(MoodClip());
}

void TrufflePigWalkAction::Move()
{
    // The direction's y is 0, so a move clears the vertical speed; gravity is applied separately
    // in OnFixedUpdate.
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2(m_movementDirection.x * m_speed, m_movementDirection.y));
}

void TrufflePigWalkAction::DoUpdate()
{
    m_elapsedWalkDuration += SE::Time::get_deltaTime();
    StateWorks::StateKit::FsmString* clip = MoodClip();
    Anim* art = ArtOrNull();
    // The clip is changed only when the wrong one is playing; calling Play on every update would
    // restart it over and over.
    if (art != nullptr && !IsUnset(clip) &&
        !ScriptRuntime::StringEqualsOrdinal(art->get_currentClip(), clip->get_Value()))
    {
        art->Stop();
        art->Play(clip->get_Value());
    }
    if (get_isAggrod())
    {
        Tobbin* hero = get_tobbin();
        Npc* npc = get_parent();
        // Without a hero or pig the distance is made huge, so the "nearTobbin" test fails.
        const SE::Vector3 between = hero != nullptr && npc != nullptr
                                        ? hero->get_transform()->get_position() - npc->get_transform()->get_position()
                                        : SE::Vector3(1e9f, 1e9f, 0.0f);
        // The first match wins and only the last branch moves the pig, so facing comes before
        // reach, and reach before ledges and walls. A hero 0.5 across and 0.8 up is near; at 1.2
        // up he is not, and the terrain checks decide.
        if (!get_facingTobbin())
            get_Fsm()->Event(Framework::Text("tobbinOtherDirection"));
        else if (std::fabs(between.x) <= 0.6f && std::fabs(between.y) <= 1.0f)
            get_Fsm()->Event(Framework::Text("nearTobbin"));
        else if (OnTerrainEdge())
            Finish();
        else if (HitWall())
            get_Fsm()->Event(Framework::Text("attackWall"));
        else
            Move();
        return;
    }
    // The time limit applies to calm walks only; the angry branch has returned by now.
    if (m_elapsedWalkDuration >= m_totalNormalWalkDuration || HitWall() || OnTerrainEdge())
        Finish();
    else if (NoticesTobbin())
        BecomeAggravated();
    else
        Move();
}

void TrufflePigWalkAction::OnFixedUpdate()
{
    if (get_controller() != nullptr)
        ApplyNormalGravity(1.0f);
}

void TrufflePigTurnAction::OnEnter()
{
    if (get_controller() != nullptr)
        RemoveHorizontalVelocity();
    m_elapsedTime = 0.0f;
    if (!get_isAggrod())
    {
        // A calm pig turns at once without a clip. An angry one plays the turn clip first and
        // changes its facing when that ends.
        OnTurnCompleted();
        return;
    }
    m_totalTime = PlayClip(turnClipName);
}

void TrufflePigTurnAction::DoUpdate()
{
    m_elapsedTime += SE::Time::get_deltaTime();
    if (m_elapsedTime >= m_totalTime)
        OnTurnCompleted();
}

void TrufflePigTurnAction::OnTurnCompleted()
{
    set_facingRight(!get_facingRight());
    Finish();
}

void TrufflePigTurnAction::OnFixedUpdate()
{
    if (get_controller() != nullptr)
        ApplyNormalGravity(1.0f);
}

void TrufflePigAttackAction::OnEnter()
{
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
    m_elapsedTime = 0.0f;
    // Cleared so that an attack without clips ends on the next update instead of waiting for the
    // length of an earlier one.
    m_totalTime = 0.0f;
    // The length works as an exclusive upper bound, so the index stays within the array.
    if (attackClipNames != nullptr && attackClipNames->GetLength() > 0)
        m_totalTime = PlayClip((*attackClipNames)[SE::Random::Range(0, attackClipNames->GetLength())]);
}

void TrufflePigAttackAction::DoUpdate()
{
    m_elapsedTime += SE::Time::get_deltaTime();
    if (m_elapsedTime >= m_totalTime)
        Finish();
}

void TrufflePigAttackAction::OnFixedUpdate()
{
    if (get_controller() != nullptr)
        ApplyNormalGravity(1.0f);
}

void TrufflePigGetHitAction::OnEnter()
{
    SetCombatActive(true);
    FlashBonesWithColor(SE::Color::get_red(), 0.1f, 2);
    // The action outlives a single entry, so a wait left over from an earlier hit is dropped
    // before the early return below.
    m_waiting = false;
    if (get_isAggrod())
    {
        OnGetHitCompleted();
        return;
    }
    // Sets the mood directly, without BecomeAggravated, so no "aggro" event is sent and the hit
    // clip can play out before the next state is chosen.
    Mood(this)->set_Value(true);
    m_elapsedTime = 0.0f;
    m_totalTime = PlayClip(getHitClipName);
    m_waiting = true;
}

void TrufflePigGetHitAction::DoUpdate()
{
    if (!m_waiting)
        return;
    m_elapsedTime += SE::Time::get_deltaTime();
    if (m_elapsedTime >= m_totalTime)
    {
        // Cleared first so that the completion runs once for each hit, even if updates continue.
        m_waiting = false;
        OnGetHitCompleted();
    }
}

void TrufflePigGetHitAction::OnGetHitCompleted()
{
    Tobbin* hero = get_tobbin();
    Npc* npc = get_parent();
    const int32_t facing = get_Fsm()->GetFsmInt(Framework::Text("directionFacing"))->get_Value();
    if (hero != nullptr && npc != nullptr)
    {
        const float heroX = hero->get_transform()->get_position().x;
        const float pigX = npc->get_transform()->get_position().x;
        // From 1 up counts as facing right and below 0 as left; 0 is neither and falls through to
        // Finish(). Facing 1 with the pig at x 4 and the hero at x 2 sends "turnToTobbin".
        if ((facing >= 1 && heroX < pigX) || (facing < 0 && heroX > pigX))
        {
            get_Fsm()->Event(Framework::Text("turnToTobbin"));
            // Leaves without Finish(), so a hit ends with one outcome, not two.
            return;
        }
    }
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::TrufflePigAction)
{
    builder.Abstract();
}
SCRIPT_MEMBERS(Corvane::Speck::TrufflePigIdleAction)
{
    SCRIPT_FIELD(idleNormalClipName);
    SCRIPT_FIELD(idleAngryClipName);
    SCRIPT_FIELD(idleAngryFlavorClipName);
    // The counter and both times are set again on every entry, so they are not stored; the clip
    // names above are.
    SCRIPT_FIELD(m_idleAngryFlavorInterval).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::TrufflePigWalkAction)
{
    SCRIPT_FIELD(normalWalkClipName);
    SCRIPT_FIELD(angryWalkClipName);
    SCRIPT_FIELD(m_speed).Private().NotSerialized();
    SCRIPT_FIELD(m_movementDirection).Private().NotSerialized();
    SCRIPT_FIELD(m_totalNormalWalkDuration).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedWalkDuration).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::TrufflePigTurnAction)
{
    SCRIPT_FIELD(turnClipName);
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::TrufflePigAttackAction)
{
    SCRIPT_FIELD(attackClipNames);
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::TrufflePigGetHitAction)
{
    SCRIPT_FIELD(getHitClipName);
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
}
