/*
 * Moves the hero on foot and through the air: standing, walking, a forced walk, the rise of a jump
 * and the fall. Frame updates read the buttons and send events, while fixed steps set the velocity
 * and look for floor, ledge and wall. The states pass things on through the shared movement
 * controller, such as a queued jump height, the end time of a wall jump and the ledge anchor,
 * which the fall stores before it sends its event. The rise and the fall also share the target
 * height's effect: the speed computed when the jump exits is what the fall starts from.
 */
#include "Game/Characters/actions/LocomotionActions.h"

#include <cmath>

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/controllers/BaseBoxController.h"
#include "Game/Characters/controllers/ManualBoxHelper.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Math/Kinematics.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/ActionAnnotations.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using StateWorks::StateKit::FsmBool;
using StateWorks::StateKit::FsmFloat;
using StateWorks::StateKit::FsmString;

namespace
{
template <class V>
bool IsGiven(V* variable)
{
    // An unset variable and one marked none count alike, and the caller then uses its own default.
    return variable != nullptr && !variable->get_IsNone();
}

// A clip name that is set and not empty.
ScriptString* GivenClipName(FsmString* name)
{
    if (!IsGiven(name) || name->get_Value() == nullptr || Framework::Utf8(name->get_Value()).empty())
        return nullptr;
    return name->get_Value();
}

// True when one of the named clips (empty names skipped) is playing.
bool AnyClipPlaying(Anim* art, ScriptArrayOf<FsmString*>* names)
{
    // A missing list means no match. The art must not be null, which both callers test first.
    for (int32_t i = 0; names != nullptr && i < names->GetLength(); ++i)
        if (ScriptString* clip = GivenClipName((*names)[i]); clip != nullptr && art->IsPlaying(clip))
            return true;
    return false;
}

void PlayClipIfNotPlaying(CharacterAction& action, const char* clip)
{
    if (Anim* art = action.get_characterAnimation())
        art->PlayIfNotPlaying(Framework::Text(clip));
}
}

// ---------------------------------------------------------------------------------------------
// Idle

void IdleAction::OnEnter()
{
    BaseController* controller = Framework::Required(get_controller());
    if (!controller->get_hitBelow())
    {
        Send(_fallingEvent);
        return;
    }
    controller->GoToGround();
    UpdateFacing();
    PlayOrQueueIdleAnimation();
    set_velocity(Vector2(0.0f, get_velocity().y));
    get_tobbinMovementController()->detachFromWallSlide = false;
}

void IdleAction::PlayOrQueueIdleAnimation()
{
    ScriptString* clip = GivenClipName(m_idleClipName);
    Anim* art = get_characterAnimation();
    if (clip == nullptr || art == nullptr || !art->HasClip(clip))
    {
        RevazErevav::GameObject* owner = get_Owner();
        Framework::LogWarning(Framework::RealTimeAndBlank() + (owner != nullptr ? Framework::Utf8(owner->get_name()) : std::string("null")) +
                              " does not have idle animation clips set properly.");
        return;
    }
    // The listed clips may finish first: a landing clip that is listed and still playing is
    // followed by idle instead of being cut off.
    if (art->get_isPlaying() && AnyClipPlaying(art, m_queueIfPlayingClips))
        art->Queue(clip);
    else
        art->Play(clip);
}

void IdleAction::DoUpdate()
{
    UpdateFacing();
    CheckInput();
}

void IdleAction::CheckInput()
{
    if (!get_allowInput())
        return;
    if (Pressed(ButtonCode::Action))
    {
        if (InteractIfInReach())
            return;
        // The first match wins: a block to grab, then combo, slam and plain attack. Walking puts
        // the slam before the combo, so the order matters for a hero who can do both. A press that
        // fits nothing is still used up.
        if (HasAbility("grabBlock") && get_tobbinMovementController()->get_facingPushBlock())
            Send(_grabEvent);
        else if (HasAbility("comboAttack"))
            Send(_comboAttack);
        else if (get_slamInput())
            Send(_slamAttack);
        else if (HasAbility("punch") || HasAbility("weapon"))
            Send(_attack);
        return;
    }
    // Down over a one-way tile drops through it instead of jumping.
    if (Pressed(ButtonCode::Jump) && !(Held(ButtonCode::Down) && get_tobbinMovementController()->get_canJumpDown()))
    {
        Send(_jumpEvent);
        return;
    }
    // Held rather than pressed, so a direction kept down from the state before starts the walk at
    // once.
    if (Held(ButtonCode::Right) || Held(ButtonCode::Left))
        Send(_walkEvent);
}

void IdleAction::DoFixedUpdate()
{
    TobbinMovementController* movement = get_tobbinMovementController();
    ApplyNormalGravity(movement->get_gravityModifier());
    UpdateFacing();
    set_velocity(Vector2(movement->GetWalkSpeed(false), get_velocity().y));
    if (get_controller()->get_hitBelow())
        return;
    // The box reports no floor while a platform's bounds may still hold the hero up.
    auto* box = ScriptViewAs<BaseBoxController>(get_controller());
    // The platforms are searched in steps without a reported floor alone. Touching one keeps the
    // hero idle with a warning; touching none makes him fall.
    bool onPlatform = false;
    ScriptArrayOf<MovingPlatform*>* platforms = ICarryingPlatform::FindAll();
    for (int32_t i = 0; platforms != nullptr && i < platforms->GetLength(); ++i)
        if (ManualBoxHelper::IsABottomHit(box, ICarryingPlatform::Of((*platforms)[i])->get_box()))
        {
            Framework::LogWarning(Framework::RealTimeStamp() + " Hit a moving platform even though BoxHelper says we aren't hitting!");
            onPlatform = true;
        }
    if (!onPlatform)
        Send(_fallingEvent);
}

// ---------------------------------------------------------------------------------------------
// Walk

void WalkAction::PlayWalkClip()
{
    PlayClipIfNotPlaying(*this, get_isRunning() ? "run" : "walk");
}

void WalkAction::OnEnter()
{
    UpdateFacing();
    if (!Framework::Required(get_controller())->get_hitBelow())
    {
        Send(_fallingEvent);
        return;
    }
    get_tobbinMovementController()->detachFromWallSlide = false;
    PlayWalkClip();
}

void WalkAction::DoUpdate()
{
    UpdateFacing();
    ProcessInput();
    PlayWalkClip();
}

void WalkAction::ProcessInput()
{
    if (!get_allowInput())
        return;
    if (Pressed(ButtonCode::Action))
    {
        if (InteractIfInReach())
            return;
        // A running hero with the dash attack uses it before slam and combo are looked at.
        if (HasAbility("grabBlock") && get_tobbinMovementController()->get_facingPushBlock())
            Send(_grabEvent);
        else if (get_isRunning() && HasAbility("dashAttack"))
            Send(_dashAttack);
        else if (get_slamInput())
            Send(_slamAttack);
        else if (HasAbility("comboAttack"))
            Send(_comboAttack);
        else if (HasAbility("punch") || HasAbility("weapon"))
            Send(_attack);
        return;
    }
    if (Pressed(ButtonCode::Jump))
    {
        if (!(Held(ButtonCode::Down) && get_tobbinMovementController()->get_canJumpDown()))
            Send(_jumpEvent);
        return;
    }
    if (Held(ButtonCode::Left) || Held(ButtonCode::Right))
        return;
    // No direction is held any more: on the ground the walk is done, in the air it turns into a
    // fall.
    if (get_controller()->get_hitBelow())
        Finish();
    else
        Send(_fallingEvent);
}

void WalkAction::DoFixedUpdate()
{
    UpdateFacing();
    TobbinMovementController* movement = get_tobbinMovementController();
    if (!get_controller()->get_hitBelow())
    {
        // Gravity goes in before the event, so the fall begins with this step's pull already
        // applied.
        ApplyNormalGravity(1.0f);
        Send(_fallingEvent);
        return;
    }
    // A negative modifier turns gravity upwards, and the small downward speed set below would hold
    // the hero to the ground against it.
    if (movement->get_gravityModifier() < 0.0f)
    {
        ApplyNormalGravity(movement->get_gravityModifier());
        return;
    }
    // The tiny downward speed keeps the box touching the ground.
    set_velocity(Vector2(movement->GetWalkSpeed(false), -0.000001f));
    if (get_velocity().x == 0.0f)
        Finish();
}

// ---------------------------------------------------------------------------------------------
// Forced walk

void ForceTobbinToWalk::OnEnter()
{
    WalkAction::OnEnter();
    Framework::LogInfo(Framework::RealTimeStamp() + " Forcing Tobbin to walk.");
    m_tobbinStartXPosition = get_position().x;
    PlayClipIfNotPlaying(*this, "walk");
    UpdateFacing();
    // Without a given direction the hero goes right.
    set_facingRight(!IsGiven(m_goLeft) || !m_goLeft->get_Value());
    // Saved before it is cleared, because OnExit puts it back.
    m_savedVelocity = get_velocity();
    set_velocity(Vector2(0.0f, 0.0f));
}

// Replaces the walk's own update, so no button is read here. An unset distance is 0 and ends the
// walk at the first update; from x = 10 a distance of 3 ends it at 13 or 7.
void ForceTobbinToWalk::DoUpdate()
{
    const float distance = IsGiven(m_walkDistance) ? m_walkDistance->get_Value() : 0.0f;
    // Written as "not yet short of it" so that a distance that is not a number ends the walk at
    // once instead of walking the hero away for ever.
    if (!(std::fabs(m_tobbinStartXPosition - get_position().x) < distance))
        Finish();
}

void ForceTobbinToWalk::DoFixedUpdate()
{
    // The box is moved directly while the velocity stays out of it: 0.02 s at a speed of 5 is 0.1
    // per step.
    const float step = SE::Time::get_fixedDeltaTime() * get_tobbinMovementController()->get_movementSpeed();
    get_controller()->Move(Vector2(get_facingRight() ? step : -step, 0.0f));
}

void ForceTobbinToWalk::OnExit()
{
    Framework::LogInfo(Framework::RealTimeStamp() + " No longer forcing Tobbin to walk.");
    set_velocity(m_savedVelocity);
    get_tobbinMovementController()->Idle();
}

// ---------------------------------------------------------------------------------------------
// Jump

void JumpUpAction::CalcDeltaY()
{
    TobbinMovementController* movement = get_tobbinMovementController();
    float height = 0.0f;
    // A queued height holds for one jump; clearing the flag gives the next one the usual height
    // again.
    if (movement->customJumpHeightQueued)
    {
        height = movement->customNextJumpHeight;
        movement->customJumpHeightQueued = false;
    }
    else
    {
        FsmFloat* chosen = std::fabs(movement->GetWalkSpeed(false)) < 0.1f ? m_minStandingJumpHeight : m_minMovingJumpHeight;
        height = IsGiven(chosen) ? chosen->get_Value() : 0.0f;
    }
    Tobbin* hero = get_tobbin();
    StatusEffectController* effects = hero != nullptr ? hero->get_statusEffectController() : nullptr;
    if (effects != nullptr)
        height *= effects->get_jumpModifier();
    // Weaker gravity gives a higher jump: 3 with a jump modifier of 1.5 and a gravity modifier of
    // 0.5 becomes 9. At 0 the division is left out.
    const float gravityModifier = movement->get_gravityModifier();
    if (gravityModifier != 0.0f)
        height /= gravityModifier;
    // Kept as a height in the world, not as a distance, so that SetVelocity can work out what is
    // left from wherever the hero is.
    targetY = get_position().y + height;
}

// Works from the height still to go and is called again in each fixed step of the jump. The speed
// thus shrinks as the hero nears the target, without gravity being applied here, and a changed
// targetY takes effect at the next call.
void JumpUpAction::SetVelocity()
{
    TobbinMovementController* movement = get_tobbinMovementController();
    set_velocity(Vector2(movement->GetWalkSpeed(false),
                         Kinematics::GetInitialVerticalVelocity(targetY - get_position().y, movement->get_gravityModifier())));
}

void JumpUpAction::OnEnter()
{
    m_framesMovingDown = 0;
    UpdateFacing();
    startY = get_controller()->get_position().y;
    CalcDeltaY();
    releasedJump = false;
    SetVelocity();
    PlayAnimation(Framework::Text("jumpUpLoop"));
    get_tobbinMovementController()->isJumpingUp = true;
    PlaySfx();
}

void JumpUpAction::PlaySfx()
{
    TobbinMovementController* movement = get_tobbinMovementController();
    // Silences one jump and is then spent.
    if (movement->disableNextJumpSfx)
    {
        movement->disableNextJumpSfx = false;
        return;
    }
    const int32_t form = get_form();
    SE::AudioClip* clip = form == 1 ? m_tobbin1JumpSfx : form == 2 ? m_tobbin2JumpSfx : form == 3 ? m_tobbin3JumpSfx : nullptr;
    if (clip != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(clip);
}

void JumpUpAction::DoUpdate()
{
    UpdateFacing();
    CheckInput();
    // CheckInput may already have ended the jump; going on could change the target and finish it a
    // second time.
    if (get_Finished())
        return;
    TobbinMovementController* movement = get_tobbinMovementController();
    // The full jump goes on while the button is held or the override is set. Input being switched
    // off counts as letting go.
    if (releasedJump || (Held(ButtonCode::Jump) && get_allowInput()) || movement->overrideJumpPress)
        return;
    releasedJump = true;
    const float travelled = get_controller()->get_position().y - startY;
    // A jump from 0 to 4 let go at 1 with an extra height of 2 gets the target 1 + 2 * (1 - 1/4) =
    // 2.5; let go at 3 it gets 3.5.
    const float remaining = targetY - get_position().y;
    const float extra = IsGiven(m_minNoInputJumpHeight) ? m_minNoInputJumpHeight->get_Value() : 0.0f;
    const float total = travelled + remaining;
    // Releasing early still rises by most of the extra height, releasing late by little. A jump of
    // no height has travelled all of it: 0 / 0 would make the target, and the speed, not a number.
    targetY = get_position().y + extra * (1.0f - (total != 0.0f ? travelled / total : 1.0f));
    // The new target must be set by now: OnExit calls SetVelocity once more, and that gives the
    // fall its starting speed.
    Finish();
}

void JumpUpAction::CheckInput()
{
    if (!get_allowInput())
        return;
    if (Pressed(ButtonCode::Action))
    {
        AirActionPressed();
        return;
    }
    if (Pressed(ButtonCode::Jump) && CanWallJump())
    {
        Send(_wallJumpEvent);
        return;
    }
    // Close to zero, the division in CalcDeltaY blows the height up, 3 / 0.005 being 600; such a
    // rise is ended here.
    if (std::fabs(get_tobbinMovementController()->get_gravityModifier()) < 0.01f)
    {
        Framework::LogInfo(Framework::RealTimeStamp() + " Finishing jump because our gravity modifier is super high.");
        Finish();
    }
}

void JumpUpAction::DoFixedUpdate()
{
    UpdateFacing();
    SetVelocity();
    BaseController* controller = get_controller();
    const float y = controller->get_position().y;
    // Counts steps without any gain in height, an equal height included. One is let pass; a second
    // in a row ends the rise.
    if (y > m_yLastFrame)
        m_framesMovingDown = 0;
    else
        ++m_framesMovingDown;
    if (controller->get_hitAbove() || m_framesMovingDown >= 2)
    {
        RemoveVerticalVelocity();
        Finish();
    }
    else if (get_velocity().y < 0.01f)
    {
        if (!releasedJump)
            PlayAnimation(Framework::Text("jumpApex"));
        Finish();
    }
    m_yLastFrame = controller->get_position().y;
}

void JumpUpAction::OnExit()
{
    SetVelocity();
    UpdateFacing();
    TobbinMovementController* movement = get_tobbinMovementController();
    // Cleared on the way out however the jump ended, so the override does not hold up the next
    // one.
    movement->overrideJumpPress = false;
    movement->isJumpingUp = false;
}

// ---------------------------------------------------------------------------------------------
// Fall

void FallAction::Reset()
{
    m_floatFallDescription =
        Framework::Text("Tobbin 1 can float down. Set the float speed here. Should be negative since Tobbin is moving down.");
}

void FallAction::OnEnter()
{
    m_floatSpeed = IsGiven(m_floatFallSpeed) ? m_floatFallSpeed->get_Value() : kDefaultFloatSpeed;
    // A positive speed is warned about but used as it is.
    if (m_floatSpeed > 0.0f)
        Framework::LogWarning(Framework::RealTimeStamp() +
                              " Tobbin is set to float UP. Expecting negative speed. Are you sure he should float UP?");
    UpdateFacing();
    PlayOrQueueFallLoop();
}

void FallAction::PlayOrQueueFallLoop()
{
    ScriptString* clip = GivenClipName(m_fallLoopAnimClipName);
    Anim* art = get_characterAnimation();
    // Unlike idle, the fall passes over a missing clip in silence.
    if (clip == nullptr || art == nullptr)
        return;
    if (AnyClipPlaying(art, m_queueAnimationIfPlaying))
        art->Queue(clip);
    else
        art->PlayIfNotPlaying(clip);
}

void FallAction::DoUpdate()
{
    UpdateFacing();
    elapsedTime += SE::Time::get_deltaTime();
    CheckInput();
}

void FallAction::CheckInput()
{
    if (!get_allowInput())
        return;
    if (Pressed(ButtonCode::Action))
    {
        AirActionPressed();
        return;
    }
    // The wall jump wins over the late jump. The late one lets a hero who has just left the ground
    // still jump, up to and including kLateJumpTime after the last contact.
    if (CanWallJump())
        Send(_wallJumpEvent);
    else if (Pressed(ButtonCode::Jump) &&
             GameTime::get_gameTime() - get_tobbinMovementController()->lastGameTimeTouchingGround <= kLateJumpTime)
        Send(_jumpEvent);
}

void FallAction::DoFixedUpdate()
{
    TobbinMovementController* movement = get_tobbinMovementController();
    UpdateFacing();
    HandleMovingIntoSlopedCeiling();
    // Gravity comes first, so the float limit and the checks below see this step's speed.
    ApplyTobbinGravity(movement->get_gravityModifier());

    float vy = get_velocity().y;
    const float vx = movement->GetWalkSpeed(false);
    // Floating limits the fall and does not lift: with a limit of -2, a vy of -8 becomes -2 and a
    // vy of -1 stays.
    if (get_allowInput() && Held(ButtonCode::Jump) && get_form() == 1 && get_velocity().y < m_floatSpeed)
        vy = m_floatSpeed;
    set_velocity(Vector2(vx, vy));

    SE::Transform* anchor = CanLedgeGrab();
    // Stored before the event, since the ledge grab reads it on entry. Storing null as well clears
    // the anchor of an earlier ledge.
    movement->set_ledgeGrabAnchor(anchor);
    if (anchor != nullptr)
    {
        Send(_ledgeGrabEvent);
        return;
    }
    if (CanWallSlide())
    {
        Send(_wallSlideEvent);
        return;
    }
    BaseController* controller = get_controller();
    const float now = GameTime::get_gameTime();
    // A rising hero who still touches the floor has not landed.
    if (get_velocity().y <= 0.0f && controller->get_hitBelow())
    {
        // An end time 1 s in the past marks the wall jump as over.
        movement->wallJumpEndGameTime = now - 1.0f;
        controller->GoToGround();
        PlayAnimation(Framework::Text("land"));
        Finish();
        return;
    }
    const float x = get_velocity().x;
    if (movement->wallJumpEndGameTime > now && ((x < 0.0f && controller->get_hitLeft()) || (x > 0.0f && controller->get_hitRight())))
    {
        // A wall jump against a wall runs out twice as fast.
        const float step = SE::Time::get_deltaTime();
        float& end = movement->wallJumpEndGameTime;
        // With a step of 0.02 s an end time of 10.5 becomes 10.48 while the clock itself moves on
        // as well. The limits stop it at 0 instead of letting it cross.
        end = end > 0.0f ? std::fmax(0.0f, end - step) : std::fmin(0.0f, end + step);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::IdleAction)
{
    SCRIPT_FIELD(m_idleClipName);
    SCRIPT_FIELD(m_queueIfPlayingClips);
}

SCRIPT_MEMBERS(Corvane::Speck::WalkAction)
{
    builder.Attribute<StateWorks::StateKit::ActionCategoryAttribute>("TobbinMovement");
    builder.Attribute<StateWorks::StateKit::TooltipAttribute>("Tobbin walks.");
}

SCRIPT_MEMBERS(Corvane::Speck::ForceTobbinToWalk)
{
    SCRIPT_FIELD(m_walkDistance);
    SCRIPT_FIELD(m_goLeft);
    SCRIPT_FIELD(m_savedVelocity).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbinStartXPosition).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::JumpUpAction)
{
    SCRIPT_FIELD(m_minNoInputJumpHeight);
    SCRIPT_FIELD(m_minStandingJumpHeight);
    SCRIPT_FIELD(m_minMovingJumpHeight);
    SCRIPT_FIELD(m_tobbin1JumpSfx);
    SCRIPT_FIELD(m_tobbin2JumpSfx);
    SCRIPT_FIELD(m_tobbin3JumpSfx);
    // From here on these are working values of a running jump rather than settings, so they are
    // not saved.
    SCRIPT_FIELD(m_yLastFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_framesMovingDown).Private().NotSerialized();
    SCRIPT_FIELD(startY).Private().NotSerialized();
    SCRIPT_FIELD(targetY).Private().NotSerialized();
    SCRIPT_FIELD(releasedJump).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::FallAction)
{
    SCRIPT_FIELD(m_fallLoopAnimClipName);
    SCRIPT_FIELD(m_queueAnimationIfPlaying);
    SCRIPT_FIELD(m_floatFallDescription);
    SCRIPT_FIELD(m_floatFallSpeed);
    SCRIPT_FIELD(m_floatSpeed).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
}
