/*
 * Holds the hero to a wall and throws him off it. Per-frame updates read the buttons and set the
 * slide's speed and sound, while fixed steps test the ground, walls and ledges; either can end a
 * move, by an event to the machine or by Finish. The two talk through member flags, such as a
 * detach asked for on Down and carried out in a fixed step. The exits clean up and leave times and
 * speeds with the movement controller.
 */
#include "Game/Characters/actions/WallActions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Characters/TobbinVfx.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/Kinematics.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/ActionAnnotations.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

namespace
{
void CallWallSlidePause(ScriptObject* target, ScriptObject* record)
{
    static_cast<WallSlideAction*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}

float WallSeconds(StateWorks::StateKit::FsmFloat* value)
{
    // Despite the name it also reads the jump's speed and rise; a missing or none value is 0.
    return value != nullptr && !value->get_IsNone() ? value->get_Value() : 0.0f;
}

// A stored launch speed or rise that is not finite counts as 0, with an error: the hero would be
// thrown off the wall to no place.
float WallJumpValue(StateWorks::StateKit::FsmFloat* value, const char* name)
{
    const float given = WallSeconds(value);
    if (std::isfinite(given))
        return given;
    Framework::LogError(std::string("WallJumpUpAction ") + name + " is not a finite number; it counts as 0");
    return 0.0f;
}
}

// ---------------------------------------------------------------------------------------------
// Wall slide

bool WallSlideAction::get_audioPlaying()
{
    return m_slideSfx != nullptr && m_slideSfx->get_isPlaying();
}

void WallSlideAction::set_audioPlaying(bool value)
{
    // Comparing with the real playing state lets DoUpdate call this each frame without restarting
    // the sound.
    if (m_slideSfx == nullptr || value == m_slideSfx->get_isPlaying())
        return;
    if (value)
        m_slideSfx->Play();
    else
        m_slideSfx->Pause();
}

void WallSlideAction::SetSliding(bool value)
{
    if (StateWorks::StateKit::FsmBool* flag = get_Fsm()->GetFsmBool(Framework::Text("tobbinIsWallSliding")))
        flag->set_Value(value);
}

void WallSlideAction::OnEnter()
{
    PlayAnimation(m_wallSlideAnimClipName);
    SetSliding(true);
    m_detachNextFixedUpdate = false;
    m_elapsedStopSlidingInput = 0.0f;
    // The side is remembered for the whole slide: the push, the meaning of the buttons, the detach
    // and the effects follow it, and the wall is taken to be on that side.
    m_initialFacingRight = get_facingRight();
    set_audioPlaying(true);
    RemoveVerticalVelocity();
    // Down and the detach count only in a later frame than this one, so a press on the entry frame
    // does not drop him at once.
    m_firstFrameCount = SE::Time::get_frameCount();
    if (!HasAbility("slowWallSlide"))
        if (TobbinVfx* effects = get_tobbinVfx())
            effects->WallSliding(true, m_initialFacingRight);
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&CallWallSlidePause, this));
    m_listening = true;
}

void WallSlideAction::DoUpdate()
{
    const float g = SE::Physics::get_gravity().y;
    const float dt = SE::Time::get_deltaTime();
    const bool towardsWall = m_initialFacingRight ? Held(ButtonCode::Right) : Held(ButtonCode::Left);
    const bool awayFromWall = m_initialFacingRight ? Held(ButtonCode::Left) : Held(ButtonCode::Right);
    const float vy = get_velocity().y;
    float newY = 0.0f;
    // Without the ability full gravity applies and only upward speed is cut: a speed of 2 with
    // gravity -10 and a 0.02 s frame gives 1.8, which becomes 0.
    if (!HasAbility("slowWallSlide"))
        newY = std::min(vy + g * dt, 0.0f);
    else if (towardsWall)
    {
        newY = 0.0f;
        set_audioPlaying(false);
    }
    else
    {
        // Half gravity, with the speed held at half of g: for g at -10 a 0.02 s frame takes off
        // 0.1, down to -5 at most. Gravity must point down, since std::clamp needs its lower bound
        // not above its upper one.
        newY = std::clamp(vy + 0.5f * g * dt, 0.5f * g, 0.0f);
        set_audioPlaying(true);
    }
    set_velocity(Vector2(m_initialFacingRight ? kHugSpeed : -kHugSpeed, newY));

    if (!awayFromWall)
        m_elapsedStopSlidingInput = 0.0f;
    // One branch a frame, in this order: Action, Jump, letting go, Down. Jump without the ability
    // falls through to the later tests, and Down is not looked at while the far side is held.
    if (Pressed(ButtonCode::Action))
    {
        if (!InteractIfInReach())
            Send(get_slamInput() ? _slamAttack : _airAttack);
    }
    else if (Pressed(ButtonCode::Jump) && HasAbility("wallJump"))
        Send(_wallJumpEvent);
    else if (awayFromWall)
    {
        m_elapsedStopSlidingInput += GameTime::get_deltaTime();
        // The time must be unbroken. With a length of 0.05 and frames of 0.02 the third frame lets
        // go; a missing length is 0, so the first one does.
        if (m_elapsedStopSlidingInput >= WallSeconds(m_stopSlidingInputLength))
        {
            set_facingRight(!m_initialFacingRight);
            Finish();
        }
    }
    else if (SE::Time::get_frameCount() > m_firstFrameCount && Pressed(ButtonCode::Down))
    {
        Framework::LogInfo(std::to_string(SE::Time::get_frameCount()) + " Setting m_detachNextFixedUpdate to true.");
        m_detachNextFixedUpdate = true;
    }
}

void WallSlideAction::DoFixedUpdate()
{
    BaseController* controller = get_controller();
    if (controller->get_hitBelow())
    {
        Send(_landEvent);
        return;
    }
    const int32_t frame = SE::Time::get_frameCount();
    if (m_detachNextFixedUpdate && frame > m_firstFrameCount)
    {
        Framework::LogInfo(std::to_string(frame) + " m_detachNextFixedUpdate is True so detaching from wall.");
        SetSliding(false);
        // The wall is on the side he faced on entry, so the move goes the other way; zeroing the
        // velocity afterwards also drops the push towards the wall.
        controller->Move(Vector2(m_initialFacingRight ? -kDetachDistance : kDetachDistance, 0.0f));
        set_velocity(Vector2(0.0f, 0.0f));
        m_detachNextFixedUpdate = false;
        get_tobbinMovementController()->detachFromWallSlide = true;
        Finish();
        return;
    }
    if (!CanWallSlide())
    {
        SetSliding(false);
        Finish();
    }
}

void WallSlideAction::OnExit()
{
    get_tobbinMovementController()->lastGameTimeWallSliding = GameTime::get_gameTime();
    if (SE::GameObject* owner = get_Owner())
        if (auto* source = owner->GetComponent<SE::AudioSource>())
            source->Pause();
    SetSliding(false);
    // Called whatever the ability, so an effect begun on entry ends even if "slowWallSlide" was
    // gained during the slide.
    if (TobbinVfx* effects = get_tobbinVfx())
        effects->WallSliding(false, m_initialFacingRight);
    if (m_listening)
        EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&CallWallSlidePause, this));
    m_listening = false;
}

void WallSlideAction::HandlePauseEvent(PauseEvent* e)
{
    if (m_slideSfx == nullptr)
        return;
    // Ending a pause starts the sound even if he was clinging in silence; with the wall side still
    // held, the next DoUpdate pauses it again.
    if (e->get_paused())
        m_slideSfx->Pause();
    else
        m_slideSfx->Play();
}

// ---------------------------------------------------------------------------------------------
// Wall jump

void WallJumpUpAction::OnEnter()
{
    m_done = false;
    // He turns away from the nearer wall first, because the sign of the launch speed below is
    // taken from the facing.
    set_facingRight(!RightWallIsClosest());
    // If Jump is still down from the press that led here, it must be let go before DoFixedUpdate
    // allows another wall jump.
    m_jumpHasReleased = !Held(ButtonCode::Jump);
    const float rise = HasAbility("wallJump") ? WallJumpValue(m_verticalRiseDistance, "m_verticalRiseDistance") : kSmallRise;
    const float launch = Kinematics::GetInitialVerticalVelocity(rise, 1.0f);
    const float across = WallJumpValue(m_initialHorizontalVelocity, "m_initialHorizontalVelocity");
    set_velocity(Vector2(get_facingRight() ? across : -across, launch));
    PlayAnimation(Framework::Text("jumpUpLoop"));
    m_currentWallJumpDelay = m_wallJumpDelay;
}

void WallJumpUpAction::HandOver()
{
    // The first call wins: the speed saved for an air attack is not overwritten when OnExit calls
    // again.
    if (m_done)
        return;
    TobbinMovementController* movement = get_tobbinMovementController();
    const float now = GameTime::get_gameTime();
    movement->wallJumpInitialHorizontalVelocityModifier = get_velocity().x;
    movement->wallJumpStartGameTime = now;
    movement->wallJumpEndGameTime = now + _wallJumpEffectTime;
    m_done = true;
}

void WallJumpUpAction::DoUpdate()
{
    // Noted before the input check, so a release still counts while input is not allowed.
    if (!m_jumpHasReleased && !Held(ButtonCode::Jump))
        m_jumpHasReleased = true;
    if (!get_allowInput())
        return;
    m_currentWallJumpDelay -= GameTime::get_deltaTime();
    if (!Pressed(ButtonCode::Action))
        return;
    if (InteractIfInReach())
        return;
    if (get_slamInput())
    {
        Send(_slamAttack);
        return;
    }
    // Saved before the event, so that the speed is the one at the press, whatever the attack then
    // does to it; the slam above leaves this to OnExit.
    HandOver();
    Send(_airAttack);
}

void WallJumpUpAction::DoFixedUpdate()
{
    ApplyNormalGravity(1.0f);
    TobbinMovementController* movement = get_tobbinMovementController();
    SE::Transform* anchor = CanLedgeGrab();
    // CanLedgeGrab destroys the old anchor on each call, so its answer is stored even when it is
    // none; otherwise the controller could keep one that is gone.
    movement->set_ledgeGrabAnchor(anchor);
    if (anchor != nullptr)
    {
        Send(_ledgeGrabEvent);
        return;
    }
    if (m_jumpHasReleased && CanWallJump())
    {
        Send(_wallJumpEvent);
        return;
    }
    if (CanWallSlide())
    {
        Send(_wallSlideEvent);
        return;
    }
    BaseController* controller = get_controller();
    const Vector2 velocity = get_velocity();
    // The rise is over at the top, under a ceiling or against a wall in the direction of travel.
    // Rising speed is cut to 0 and falling speed kept: 3 becomes 0, -1 stays.
    if (velocity.y <= 0.0f || controller->get_hitAbove() || (velocity.x > 0.0f && controller->get_hitRight()) ||
        (velocity.x < 0.0f && controller->get_hitLeft()))
    {
        set_velocity(Vector2(velocity.x, std::min(velocity.y, 0.0f)));
        Finish();
        return;
    }
    // Steering back ends the rise only after 0.05 s with input allowed, so a direction held
    // towards the wall at take-off does not cancel the push at once.
    if (m_currentWallJumpDelay <= 0.0f &&
        ((velocity.x > 0.0f && Held(ButtonCode::Left)) || (velocity.x < 0.0f && Held(ButtonCode::Right))))
        Finish();
}

void WallJumpUpAction::OnExit()
{
    HandOver();
}
}

SCRIPT_MEMBERS(Corvane::Speck::WallSlideAction)
{
    builder.Attribute<StateWorks::StateKit::ActionCategoryAttribute>("TobbinMovement");
    builder.Attribute<StateWorks::StateKit::TooltipAttribute>("Tobbin jumped on a wall and is wall sliding");
    SCRIPT_FIELD(m_wallSlideAnimClipName);
    SCRIPT_FIELD(m_stopSlidingInputLength);
    SCRIPT_FIELD(m_slideSfx);
    SCRIPT_FIELD(m_firstFrameCount).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedStopSlidingInput).Private().NotSerialized();
    SCRIPT_FIELD(m_initialFacingRight).Private().NotSerialized();
    SCRIPT_FIELD(m_detachNextFixedUpdate).Private().NotSerialized();
    SCRIPT_FIELD(m_listening).Private().NotSerialized();
    SCRIPT_METHOD(HandlePauseEvent);
}

SCRIPT_MEMBERS(Corvane::Speck::WallJumpUpAction)
{
    builder.Attribute<StateWorks::StateKit::ActionCategoryAttribute>("TobbinMovement");
    builder.Attribute<StateWorks::StateKit::TooltipAttribute>("Tobbin has jumped off a wall and is rising up.");
    SCRIPT_FIELD(m_initialHorizontalVelocity);
    SCRIPT_FIELD(m_verticalRiseDistance);
    SCRIPT_FIELD(m_done).Private().NotSerialized();
    SCRIPT_FIELD(m_jumpHasReleased).Private().NotSerialized();
    SCRIPT_FIELD(m_currentWallJumpDelay).Private().NotSerialized();
}
