/*
 * Runs the hero's air attack, slams, devolve charge and form blasts as states of a state machine:
 * entry starts a clip and its clock, the updates count time and move the hero, and exit undoes
 * what entry changed. The air attack and both slams subscribe to the animation controller in
 * StartListening and must leave through StopListening, because the callbacks carry the action
 * itself as their target. Hits come back through two free functions into the shared handlers,
 * which remember what this attack has already struck. A state ends by Finish or by sending an
 * event that names the next move.
 */
#include "Game/Characters/actions/AttackActions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Characters/DamageData.h"
#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Characters/TobbinCombatController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using StateWorks::StateKit::FsmString;

namespace
{
// A free function, so that StartListening and StopListening can build matching callbacks from the
// same function and target. The cast relies on the target being the TobbinAttackAction they pass
// to Make.
void CallAttackHit(const CvCallback& callback, HitBox* thingWeHit)
{
    static_cast<TobbinAttackAction*>(callback.target)->HandleHitboxHit(thingWeHit);
}

void CallProjectileHit(const CvCallback& callback, Projectile* p)
{
    static_cast<TobbinAttackAction*>(callback.target)->HandleProjectileHit(p);
}

// A null pointer and a parameter set to None both count as not given; after true, get_Value can be
// read.
bool AttackParameterGiven(StateWorks::StateKit::NamedVariable* parameter)
{
    return parameter != nullptr && !parameter->get_IsNone();
}

// A stored number that is not finite counts as 0: a cancel time of NaN or infinity would keep
// the hero in the attack for good. The attack's entry says so once (ParameterIsFinite).
float AttackSeconds(StateWorks::StateKit::FsmFloat* parameter)
{
    // A parameter that is not given also reads as 0, so a missing cancel time is reached at the
    // first check.
    return AttackParameterGiven(parameter) && std::isfinite(parameter->get_Value()) ? parameter->get_Value() : 0.0f;
}

// Logs and reports, but does not change the value. A parameter that is not given returns true
// without a log. Callers that ignore the result want only the log and let AttackSeconds supply the
// 0.
bool ParameterIsFinite(StateWorks::StateKit::FsmFloat* parameter, const char* action, const char* name,
                       const char* outcome = "it counts as 0")
{
    if (!AttackParameterGiven(parameter) || std::isfinite(parameter->get_Value()))
        return true;
    Framework::LogError(std::string(action) + " " + name + " is not a finite number; " + outcome);
    return false;
}

void SetAttackingHorizontally(StateWorks::StateKit::Fsm* machine, bool value)
{
    if (StateWorks::StateKit::FsmBool* flag = machine->GetFsmBool(Framework::Text("tobbinIsAttackingHorizontally")))
        flag->set_Value(value);
}
}

// ---------------------------------------------------------------------------------------------
// The shared hit handler

void TobbinAttackAction::HandleHitboxHit(HitBox* thingWeHit)
{
    Tobbin* hero = get_tobbin();
    if (thingWeHit == nullptr || hero == nullptr)
        return;
    if (IDoodad* owner = thingWeHit->get_owner())
    {
        // The test is by owner and not by box: a swing that touches three plain boxes of one enemy
        // deals 1 damage, not 3. It also comes before the spike test, so once an owner has been
        // hit, its spiky boxes no longer hurt the hero in this attack.
        if (std::find(thingsWeHit.begin(), thingsWeHit.end(), owner) != thingsWeHit.end())
            return;
        if (thingWeHit->get_isSpikey() && !HasAbility("weapon"))
        {
            const SE::Vector3 at = thingWeHit->get_transform()->get_position();
            hero->TakeDamage(Vector2(at.x, at.y), 1.0f);
            // Returns before the owner is recorded, so a plain box of the same owner can still be
            // hit later in this attack, and another spiky touch hurts the hero again.
            return;
        }
        thingsWeHit.push_back(owner);
    }
    // A box without an owner skips the duplicate and spike tests, so it takes damage on each
    // reported hit.
    thingWeHit->TakeDamage(DamageData(hero, DamageData::Method::Normal, 1.0f));
}

void TobbinAttackAction::HandleProjectileHit(Projectile* p)
{
    if (p == nullptr || std::find(m_projectilesWeHit.begin(), m_projectilesWeHit.end(), p) != m_projectilesWeHit.end())
        return;
    InventoryService* inventory = InventoryService::Find();
    // One Bat in form 3 is enough; no Bat, or form 2, leaves the projectile alone. It is then not
    // recorded either, so a later touch in the same attack is judged afresh.
    if (inventory == nullptr || inventory->GetQuantity(Framework::Text("Bat")) < 1 || get_form() < 3)
        return;
    RedirectProjectile(p);
    m_projectilesWeHit.push_back(p);
}

void TobbinAttackAction::StartListening(bool projectilesToo)
{
    // Without this, whatever the last attack struck would be immune to this one.
    thingsWeHit.clear();
    m_projectilesWeHit.clear();
    Tobbin* hero = get_tobbin();
    // The controller is kept so that StopListening unsubscribes from this same one, even if the
    // hero hands out another by then.
    m_listenedTo = hero != nullptr ? hero->get_animationController() : nullptr;
    m_listensToProjectiles = projectilesToo && m_listenedTo != nullptr;
    if (m_listenedTo != nullptr)
        m_listenedTo->add_AnimationAttackHasHit(CvCallback::Make(&CallAttackHit, this));
    if (m_listensToProjectiles)
        m_listenedTo->add_AnimationAttackHasHitProjectile(CvCallback::Make(&CallProjectileHit, this));
}

void TobbinAttackAction::StopListening()
{
    // The controller may have been destroyed during the attack, and an entry that ended early
    // never set it; there is nothing to unsubscribe from in either case.
    if (Framework::IsAlive(m_listenedTo))
    {
        m_listenedTo->remove_AnimationAttackHasHit(CvCallback::Make(&CallAttackHit, this));
        if (m_listensToProjectiles)
            m_listenedTo->remove_AnimationAttackHasHitProjectile(CvCallback::Make(&CallProjectileHit, this));
        m_listenedTo->TurnOffBoneColliders();
    }
    // Forgetting the controller makes a second call do nothing.
    m_listenedTo = nullptr;
    m_listensToProjectiles = false;
}

// ---------------------------------------------------------------------------------------------
// Air attack

bool AirAttackAction::Validate()
{
    // Either ability is enough. OnEnter relies on these checks: once they pass it uses the hero,
    // the clip name and the animation without testing them again.
    if (get_tobbin() == nullptr || !(HasAbility("punch") || HasAbility("weapon")))
        return false;
    if (!AttackParameterGiven(m_airAttackClipName) || !AttackParameterGiven(m_cancelTime))
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " Fsm variables are not set properly.");
        return false;
    }
    Anim* art = get_characterAnimation();
    if (art == nullptr || !art->HasClip(m_airAttackClipName->get_Value()))
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " Cannot find attack animation clip " +
                              Framework::Utf8(m_airAttackClipName->get_Value()));
        return false;
    }
    return true;
}

void AirAttackAction::OnEnter()
{
    // Raised before the checks; OnExit lowers it without asking whether they passed.
    SetAttackingHorizontally(get_Fsm(), true);
    if (!Validate())
    {
        Finish();
        return;
    }
    if (TobbinCombatController* combat = get_tobbin()->get_combatController(); Framework::IsAlive(combat))
        combat->CerebusSwordAttack();
    // A cancel time that is not finite does not stop the attack: it reads as 0, so input can
    // cancel from the first update.
    ParameterIsFinite(m_cancelTime, "AirAttackAction", "m_cancelTime");
    StartListening(true);
    Anim* art = get_characterAnimation();
    m_totalTime = PlayAnimation(m_airAttackClipName);
    m_elapsedTime = 0.0f;
    float speed = 1.0f;
    if (get_fastAttack())
    {
        // Clip speed and total time must change together. At 1.5151515 times the speed a clip
        // takes 0.66 of its time, so 0.5 s becomes 0.33 s; if the modifier did not match, the
        // state would end before or after its clip.
        m_totalTime *= _fastAttackModifier;
        speed *= 1.5151515f;
    }
    art->set_speed(speed);
}

void AirAttackAction::DoUpdate()
{
    m_elapsedTime += GameTime::get_deltaTime();
    // The end is tested before input. With a total of 0.5 s and a cancel time of 0.3 s, a press
    // counts from 0.3 s until the update that reaches 0.5 s, which finishes instead. The fast
    // attack shortens the total but not the cancel time.
    if (m_elapsedTime >= m_totalTime)
        Finish();
    else if (m_elapsedTime >= AttackSeconds(m_cancelTime))
        CheckInput();
}

void AirAttackAction::CheckInput()
{
    if (!get_allowInput() || !Pressed(ButtonCode::Action))
        return;
    // The order is the priority: slam input wins even while running, the dash needs both running
    // and the ability, and anything else starts another air attack.
    if (get_slamInput())
        Send(_slamAttack);
    else if (get_isRunning() && HasAbility("run"))
        Send(_dashAttack);
    else
        Send(_airAttack);
}

void AirAttackAction::DoFixedUpdate()
{
    // Touching ground ends the attack before this step's gravity and walk speed are applied.
    if (get_controller()->get_hitBelow())
    {
        Finish();
        return;
    }
    HandleMovingIntoSlopedCeiling();
    TobbinMovementController* movement = get_tobbinMovementController();
    ApplyNormalGravity(movement->get_gravityModifier());
    // The velocity is read again after gravity, so only its horizontal part is replaced and this
    // step's fall is kept.
    set_velocity(Vector2(movement->GetWalkSpeed(true), get_velocity().y));
}

void AirAttackAction::OnExit()
{
    StopListening();
    // The speed belongs to the animation and not to this state, so without the reset later clips
    // would keep the fast attack's pace. The hero is tested because exit can follow an entry that
    // found none.
    if (Anim* art = get_tobbin() != nullptr ? get_characterAnimation() : nullptr)
        art->set_speed(1.0f);
    SetAttackingHorizontally(get_Fsm(), false);
}

// ---------------------------------------------------------------------------------------------
// Slams

void GroundPoundAction::OnEnter()
{
    // The Agile form held up by vertical steam does not slam: it idles in the steam.
    Tobbin* hero = get_tobbin();
    if (hero != nullptr && hero->get_stats()->get_level() == 2 && SteamLift::get_isAffectingTobbin())
    {
        get_tobbinMovementController()->Idle();
        return;
    }
    // A fall speed that is no number would leave the hero hanging in the air, falling for good.
    if (!ParameterIsFinite(m_fallSpeed, "GroundPoundAction", "m_fallSpeed", "the slam ends"))
    {
        Finish();
        return;
    }
    ParameterIsFinite(m_cancelTime, "GroundPoundAction", "m_cancelTime");
    PlayAnimation(m_fallClipName);
    // The fall follows the controller's own down direction: with up (0, 1) and a fall speed of 20
    // the velocity is (0, -20). This action adds no gravity until the landing, so it does not
    // speed the fall up.
    set_velocity(-get_controller()->get_up() * AttackSeconds(m_fallSpeed));
    falling = true;
    StartListening();
}

void GroundPoundAction::DoFixedUpdate()
{
    if (falling)
    {
        if (!get_controller()->get_hitBelow())
            return;
        PlayAnimation(m_landClipName);
        // The clock starts at touchdown, and clearing the falling flag makes this block run once
        // per slam.
        elapsedTime = 0.0f;
        falling = false;
        if (TobbinVfx* effects = HasAbility("heavy") ? get_tobbinVfx() : nullptr)
            effects->GroundSlamSpak();
    }
    ApplyNormalGravity(1.0f);
}

void GroundPoundAction::DoUpdate()
{
    // Time in the air does not count: after a drop of one second, a cancel time of 0.3 s still
    // holds the hero for 0.3 s on the ground.
    if (falling)
        return;
    elapsedTime += GameTime::get_deltaTime();
    if (elapsedTime >= AttackSeconds(m_cancelTime))
        Finish();
}

void GroundPoundAction::OnExit()
{
    StopListening();
}

void GroundGroundPoundAction::OnEnter()
{
    // Only the sideways motion is dropped; gravity still acts in each fixed step.
    RemoveHorizontalVelocity();
    ParameterIsFinite(m_cancelTime, "GroundGroundPoundAction", "m_cancelTime");
    totalTime = PlayAnimation(m_slamClipName);
    elapsedTime = 0.0f;
    recovering = false;
    StartListening();
}

void GroundGroundPoundAction::DoUpdate()
{
    elapsedTime += GameTime::get_deltaTime();
    if (!recovering)
    {
        // One clock serves two phases and restarts between them, so the cancel time counts from
        // the start of the recovery. A slam clip of 0.4 s and a cancel time of 0.2 s finish after
        // about 0.6 s. Being in the other branch, the finish comes at the earliest one update
        // after the recovery begins.
        if (elapsedTime >= totalTime)
        {
            recovering = true;
            PlayAnimation(m_recoverClipName);
            elapsedTime = 0.0f;
            if (TobbinVfx* effects = HasAbility("heavy") ? get_tobbinVfx() : nullptr)
                effects->GroundSlamSpak();
        }
    }
    else if (elapsedTime >= AttackSeconds(m_cancelTime))
    {
        Finish();
    }
}

void GroundGroundPoundAction::DoFixedUpdate()
{
    ApplyNormalGravity(1.0f);
    // Losing the ground ends the slam in either phase, whatever the clock says.
    if (!get_controller()->get_hitBelow())
        Send(_fallingEvent);
}

void GroundGroundPoundAction::OnExit()
{
    StopListening();
}

// ---------------------------------------------------------------------------------------------
// Devolve charge and the blasts

void DevoAttackChargeAction::Reset()
{
    m_desription = Framework::Text("FINISHED if charge suceeded. 'cancel' if cancelled.");
}

void DevoAttackChargeAction::OnEnter()
{
    // Saved before it is zeroed, so that OnExit can give the hero its motion back.
    m_originalVelocity = get_velocity();
    set_velocity(Vector2(0.0f, 0.0f));
    m_totalTime = PlayAnimation(m_devoChargeClipName);
    elapsedTime = 0.0f;
    // This pause has to be matched by the event OnExit raises with false, or the world would stay
    // paused after the charge.
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, false));
    get_tobbinMovementController()->OnDevoChargeStarted();
}

void DevoAttackChargeAction::DoUpdate()
{
    // The game clock is frozen by the charge itself.
    elapsedTime += SE::Time::get_deltaTime();
    // Release is tested first, so letting go on the very update that completes the charge still
    // cancels it.
    if (!Held(ButtonCode::Devo))
        Send(_cancelEvent);
    else if (elapsedTime >= m_totalTime)
        Finish();
}

void DevoAttackChargeAction::OnExit()
{
    // Completion and cancel both come through here, so the pause ends and the old velocity returns
    // whichever way the charge went.
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, false));
    set_velocity(m_originalVelocity);
    get_tobbinMovementController()->OnDevoChargeEnded();
}

void DevoAttackBlastAction::Blast(bool evolve)
{
    Tobbin* hero = Framework::Required(get_tobbin());
    if (evolve)
        hero->get_stats()->LevelUp();
    else
        hero->get_stats()->LevelDown();
    // The clip, the effects and the combat controller are asked for after the level change, so
    // they are whatever the hero gives out at that point.
    PlayAnimation(m_devoBlastClipName);
    if (TobbinVfx* effects = get_tobbinVfx())
        effects->DevoBlast();
    if (TobbinCombatController* combat = hero->get_combatController())
        combat->DevoBlast();
    elapsedTime = 0.0f;
    // The state does not wait for the blast clip; it has only started it.
    Finish();
}

void DevoAttackBlastAction::OnEnter()
{
    Blast(false);
}

void EvolveBlastAction::OnEnter()
{
    // Differs from the devolve blast only in direction; the clip still comes from the inherited
    // m_devoBlastClipName.
    Blast(true);
}

void BruiserTobbinLandEffectAction::OnEnter()
{
    // The hero is tested before the ability is asked for. Finish stands outside the condition, so
    // a form without the puff still leaves the state.
    if (TobbinVfx* effects = get_tobbin() != nullptr && HasAbility("smallWallJump") ? get_tobbinVfx() : nullptr)
        effects->BruiserLandPoof();
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinAttackAction)
{
    builder.Abstract();
    SCRIPT_FIELD(m_listenedTo).Private().NotSerialized();
    SCRIPT_METHOD(HandleHitboxHit);
    SCRIPT_METHOD(HandleProjectileHit);
}

SCRIPT_MEMBERS(Corvane::Speck::AirAttackAction)
{
    SCRIPT_FIELD(m_airAttackClipName);
    SCRIPT_FIELD(m_cancelTime);
    // The clocks are set anew on each entry, so they are not serialized; the clip name and cancel
    // time above are the settings.
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::GroundPoundAction)
{
    SCRIPT_FIELD(m_fallClipName);
    SCRIPT_FIELD(m_landClipName);
    SCRIPT_FIELD(m_fallSpeed);
    SCRIPT_FIELD(m_cancelTime);
    SCRIPT_FIELD(falling).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::GroundGroundPoundAction)
{
    SCRIPT_FIELD(m_slamClipName);
    SCRIPT_FIELD(m_recoverClipName);
    SCRIPT_FIELD(m_cancelTime);
    SCRIPT_FIELD(recovering).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(totalTime).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::DevoAttackChargeAction)
{
    SCRIPT_FIELD(m_desription);
    SCRIPT_FIELD(m_devoChargeClipName);
    SCRIPT_FIELD(m_originalVelocity).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::DevoAttackBlastAction)
{
    SCRIPT_FIELD(m_devoBlastClipName);
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
}

// Adds nothing of its own; its clip name is registered with DevoAttackBlastAction.
SCRIPT_MEMBERS(Corvane::Speck::EvolveBlastAction) {}

SCRIPT_MEMBERS(Corvane::Speck::BruiserTobbinLandEffectAction) {}
