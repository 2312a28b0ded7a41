/*
 * Runs the hero's ordinary and strong ground attacks as state actions. On entry each one raises a
 * flag in the state machine, starts the sword swing, plays its clip and works out how long the
 * attack lasts. The updates then add up the game clock and, once the cancel time is reached, turn
 * buttons into events for the machine. Leaving either action stops the listening begun on entry,
 * puts the animation speed back to 1 and lowers the flag, so whatever entry switches on must be
 * undone on exit.
 */
#include "Game/Characters/actions/StandingAttackActions.h"

#include <cmath>
#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinCombatController.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/ActionAnnotations.h"
#include "Kits/StateKit/Fsm.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using StateWorks::StateKit::FsmFloat;

namespace
{
bool StandingGiven(StateWorks::StateKit::NamedVariable* variable)
{
    return variable != nullptr && !variable->get_IsNone();
}

// A stored time that is not finite counts as 0: an infinite cancel time would keep the strong
// attack from ever ending, and an infinite fast cancel time would stretch the swing for good and
// stop its clip.
float Seconds(FsmFloat* seconds)
{
    return StandingGiven(seconds) && std::isfinite(seconds->get_Value()) ? seconds->get_Value() : 0.0f;
}

// Called on entry, while Seconds drops the same value silently, because Seconds also runs during
// the updates and would repeat the error there.
void ReportUnfinite(FsmFloat* seconds, const char* action, const char* name)
{
    if (StandingGiven(seconds) && !std::isfinite(seconds->get_Value()))
        Framework::LogError(std::string(action) + " " + name + " is not a finite number; it counts as 0");
}

// Guards the speed ratio in StandingAttackAction::OnEnter: with both times above 0, neither the
// ratio nor its inverse divides by zero. Unset, negative and non-finite times fail.
bool GivenAndPositive(FsmFloat* seconds)
{
    return Seconds(seconds) > 0.0f;
}

// A machine that does not define this variable is passed over, so the attack still runs in it.
void MarkAttackingHorizontally(StateWorks::StateKit::Fsm* machine, bool value)
{
    if (StateWorks::StateKit::FsmBool* flag = machine->GetFsmBool(Framework::Text("tobbinIsAttackingHorizontally")))
        flag->set_Value(value);
}

void SwingTheSword(Tobbin* hero)
{
    if (TobbinCombatController* combat = hero != nullptr ? hero->get_combatController() : nullptr; Framework::IsAlive(combat))
        combat->CerebusSwordAttack();
}
}

// ---------------------------------------------------------------------------------------------
// The ordinary attack

void StandingAttackAction::Reset()
{
    m_fastDescription = Framework::Text("If Tobbin has the FastAttack ability, we will speed up animation and allow him to cancel sooner.");
}

void StandingAttackAction::OnEnter()
{
    // Raised before the checks below, which may finish the action early; OnExit lowers it again.
    MarkAttackingHorizontally(get_Fsm(), true);
    if (!StandingGiven(m_standingAttackClipName) || !StandingGiven(m_cancelTime))
    {
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Fsm variables are not set properly.");
        Finish();
        return;
    }
    Anim* art = get_characterAnimation();
    ScriptString* clip = m_standingAttackClipName->get_Value();
    if (art == nullptr || !art->HasClip(clip))
    {
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Cannot find attack animation clip " + Framework::Utf8(clip));
        Finish();
        return;
    }
    ReportUnfinite(m_cancelTime, "StandingAttackAction", "m_cancelTime");
    ReportUnfinite(m_fastCancelTime, "StandingAttackAction", "m_fastCancelTime");
    SwingTheSword(get_tobbin());
    StartListening(true);
    art->Play(clip);
    elapsedTime = 0.0f;
    // Decided once per swing, as is m_fastAttack, so gaining or losing the ability or the item
    // midway moves neither the end nor the cancel time.
    fastCancel = GivenAndPositive(m_fastCancelTime) && GivenAndPositive(m_cancelTime) && HasAbility("fastAttack");
    totalTime = art->GetLength(clip);
    float speed = 1.0f;
    if (fastCancel)
    {
        // The swing shrinks by the same ratio as its cancel time. With a 0.6 second clip, a cancel
        // time of 0.4 and a fast cancel time of 0.2 the ratio is 0.5: the swing lasts 0.3 seconds
        // at speed 2, and 0.2 seconds in shows the same point of the clip as 0.4 did.
        const float ratio = Seconds(m_fastCancelTime) / Seconds(m_cancelTime);
        totalTime *= ratio;
        speed = 1.0f / ratio;
    }
    m_fastAttack = get_fastAttack();
    if (m_fastAttack)
    {
        totalTime *= _fastAttackModifier;
        // The item stacks with the ability: a speed of 2 becomes about 3.03.
        speed *= kFastAttackSpeed;
    }
    art->set_speed(speed);
    set_velocity(Vector2(0.0f, 0.0f));
}

float StandingAttackAction::get_cancelThreshold()
{
    float threshold = Seconds(fastCancel ? m_fastCancelTime : m_cancelTime);
    // The same factor shortens totalTime, so the threshold keeps its relative place in the swing.
    if (m_fastAttack)
        threshold *= _fastAttackModifier;
    return threshold;
}

void StandingAttackAction::DoUpdate()
{
    elapsedTime += GameTime::get_deltaTime();
    // The end is tested before the cancel time, so a threshold beyond the swing does not hold it
    // open: a 0.3 second swing with a threshold of 0.5 finishes at 0.3 without having taken input.
    if (elapsedTime >= totalTime)
    {
        Finish();
        return;
    }
    if (elapsedTime < get_cancelThreshold())
    {
        // Until the threshold, buttons are ignored here and just the loss of ground sends an
        // event.
        if (!get_controller()->get_hitBelow())
            Send(_fallingEvent);
        return;
    }
    CheckInput();
}

void StandingAttackAction::CheckInput()
{
    if (!get_allowInput())
        return;
    if (Pressed(ButtonCode::Action))
    {
        // The first match wins: a push block in front takes the press before the slam, and the
        // slam before the combo. The plain attack is what remains.
        if (get_tobbinMovementController()->get_facingPushBlock())
            Send(_grabEvent);
        else if (get_slamInput())
            Send(_slamAttack);
        else if (HasAbility("comboAttack"))
            Send(_comboAttack);
        else
            Send(_attack);
    }
    // The jump goes out in the same frame as the next attack, whatever that did.
    if (Pressed(ButtonCode::Jump))
        Send(_jumpEvent);
    else if (Held(ButtonCode::Left) || Held(ButtonCode::Right))
        Send(_walkEvent);
}

void StandingAttackAction::OnExit()
{
    StopListening();
    if (Anim* art = get_tobbin() != nullptr ? get_characterAnimation() : nullptr)
        art->set_speed(1.0f);
    MarkAttackingHorizontally(get_Fsm(), false);
}

// ---------------------------------------------------------------------------------------------
// The strong attack

void StandingStrongAttackAction::OnEnter()
{
    // Both lists are emptied for each swing, so what the last swing hit can be hit again.
    thingsWeHit.clear();
    m_projectilesWeHit.clear();
    ReportUnfinite(m_cancelTime, "StandingStrongAttackAction", "m_cancelTime");
    SwingTheSword(get_tobbin());
    Anim* art = get_characterAnimation();
    // The speed must be 1 before the item's factor below multiplies the current speed, or a
    // leftover 1.5 would be raised again.
    if (art != nullptr)
        art->set_speed(1.0f);
    ScriptString* clip = StandingGiven(m_strongAttackClipName) ? m_strongAttackClipName->get_Value() : nullptr;
    if (art != nullptr && clip != nullptr && !Framework::Utf8(clip).empty() && art->HasClip(clip))
        art->Play(clip);
    else
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Tobbin does not have his charging attack animation set up properly.");
    // A missing clip's length is what the art answers for it.
    totalTime = art != nullptr ? art->GetLength(clip) : 0.0f;
    elapsedTime = 0.0f;
    RemoveHorizontalVelocity();
    StartListening(true);
    MarkAttackingHorizontally(get_Fsm(), true);
    if (get_fastAttack())
    {
        totalTime *= _fastAttackModifier;
        if (art != nullptr)
            art->set_speed(art->get_speed() * StandingAttackAction::kFastAttackSpeed);
    }
}

void StandingStrongAttackAction::DoUpdate()
{
    elapsedTime += GameTime::get_deltaTime();
    CheckInput();
}

void StandingStrongAttackAction::CheckInput()
{
    const float cancelTime = Seconds(m_cancelTime);
    // Blocked input also holds back the finish at the end of this chain, so the attack then lasts
    // until input is allowed again.
    if (!get_allowInput() || elapsedTime < cancelTime)
        return;
    // Buttons come before the end of the clip, so a held direction walks on instead of finishing.
    // With a cancel time of 0.3 and a length of 0.5, a jump can go out at 0.4, and an idle player
    // finishes at 0.5. A cancel time of 0.8 would delay that finish to 0.8.
    if (Pressed(ButtonCode::Action))
        Send(get_slamInput() ? _slamAttack : _attack);
    else if (Pressed(ButtonCode::Jump))
        Send(_jumpEvent);
    else if (Held(ButtonCode::Left) || Held(ButtonCode::Right))
        Send(_walkEvent);
    else if (elapsedTime >= totalTime)
        Finish();
}

void StandingStrongAttackAction::DoFixedUpdate()
{
    ApplyNormalGravity(1.0f);
    // The ground is checked in each fixed step, whatever the cancel time, so running off an edge
    // breaks the attack even early in the swing.
    if (!get_controller()->get_hitBelow())
        Send(_fallingEvent);
}

void StandingStrongAttackAction::OnExit()
{
    StopListening();
    if (Anim* art = get_tobbin() != nullptr ? get_characterAnimation() : nullptr)
        art->set_speed(1.0f);
    MarkAttackingHorizontally(get_Fsm(), false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::StandingAttackAction)
{
    builder.Attribute<StateWorks::StateKit::ActionCategoryAttribute>("TobbinMovement");
    builder.Attribute<StateWorks::StateKit::TooltipAttribute>("Tobbin stands on the ground and attacks.");
    SCRIPT_FIELD(m_standingAttackClipName);
    SCRIPT_FIELD(m_cancelTime);
    SCRIPT_FIELD(m_fastDescription);
    SCRIPT_FIELD(m_fastCancelTime);
    // The four values below are worked out by OnEnter for each swing, so they stay out of the
    // stored data.
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(totalTime).Private().NotSerialized();
    SCRIPT_FIELD(fastCancel).Private().NotSerialized();
    SCRIPT_FIELD(m_fastAttack).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::StandingStrongAttackAction)
{
    builder.Attribute<StateWorks::StateKit::ActionCategoryAttribute>("TobbinMovement");
    builder.Attribute<StateWorks::StateKit::TooltipAttribute>("Tobbin stands on the ground and does a strong attack.");
    SCRIPT_FIELD(m_strongAttackClipName);
    SCRIPT_FIELD(m_cancelTime);
    SCRIPT_FIELD(m_fastCancelTime);
    SCRIPT_FIELD(totalTime).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
}
