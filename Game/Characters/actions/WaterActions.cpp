/*
 * Moves the hero while he is in water. Form 2 swims: its idle, swim and punch updates set the
 * sideways speed, then apply water gravity, then read the buttons. Form 1 sinks, walks and bobs
 * through a base whose fixed step applies gravity, changed by a keyed modifier, and a slowed walk.
 * Both bases listen for form changes and send "level" or "waterExit" when the form no longer fits.
 * Derived actions call the base's entry, and in form 1 they must stop there if the base has
 * already finished them.
 */
#include "Game/Characters/actions/WaterActions.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/RoomView.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Math/Interpolate.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/AnimationStateSM.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using StateWorks::StateKit::FsmString;

namespace
{
// Layer 4, the water.
constexpr int32_t kWaterMask = 16;

// The water the hero swims in, as the rooms' water answers for it.
IRoomWater& Water()
{
    // The callers use the reference unchecked, so the room's current water must exist whenever a
    // form 1 action asks for the depth.
    return *Framework::Required(IRoomWater::get_current());
}

void AgileLevelChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<AgileTobbinWaterBaseAction*>(target)->HandleTobbinLevelChange(static_cast<TobbinLevelChangeEvent*>(record));
}

void BlockLevelChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<BlockTobbinWaterBaseAction*>(target)->HandleTobbinLevelChange(static_cast<TobbinLevelChangeEvent*>(record));
}

ScriptString* WaterClipName(FsmString* name)
{
    // Missing, none, null and empty names all become nullptr, so callers have one test for no
    // clip.
    if (name == nullptr || name->get_IsNone() || name->get_Value() == nullptr || Framework::Utf8(name->get_Value()).empty())
        return nullptr;
    return name->get_Value();
}

void PlayWaterSound(SE::AudioClip* clip)
{
    if (clip != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(clip);
}
}

// ---------------------------------------------------------------------------------------------
// The Agile form

void AgileTobbinWaterBaseAction::OnEnter()
{
    EventBus::get_instance()->AddListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&AgileLevelChange, this));
}

void AgileTobbinWaterBaseAction::OnExit()
{
    EventBus::get_instance()->RemoveListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&AgileLevelChange, this));
}

// Polls the form at the head of an update and sends the event that leaves these actions. A false
// result tells the caller to do nothing more. It also catches a form that had changed before
// OnEnter began to listen.
bool AgileTobbinWaterBaseAction::LevelCheck()
{
    const int32_t form = get_form();
    if (form == 3)
    {
        Send("waterExit");
        return false;
    }
    if (form == 1)
    {
        Send("level");
        return false;
    }
    return true;
}

void AgileTobbinWaterBaseAction::HandleTobbinLevelChange(TobbinLevelChangeEvent* e)
{
    if (e->get_newLevel() == 1)
        Send("level");
    else if (e->get_newLevel() == 3)
        Send("waterExit");
}

void AgileTobbinWaterBaseAction::MoveTowardsVelocity(Vector2 desiredVelocity)
{
    const Vector2 now = get_velocity();
    const float step = _accelerationConstant * GameTime::get_deltaTime();
    // The change is limited to one step, so the target is never overshot: with a step of 0.5,
    // going from 2 to 4 gives 2.5, and from 2 to 2.3 gives 2.3. Only x is used; vertical speed
    // belongs to ApplyWaterGravity and Stroke.
    const float x = now.x + std::clamp(desiredVelocity.x - now.x, -step, step);
    set_velocity(Vector2(x, now.y));
}

Vector2 AgileTobbinWaterBaseAction::get_targetVelocity()
{
    Vector2 target(0.0f, 0.0f);
    if (Held(ButtonCode::Right))
        target.x += 1.0f;
    if (Held(ButtonCode::Left))
        target.x -= 1.0f;
    // Left and Right together cancel to 0, and Run doubles what is left, so Right with Run gives
    // twice the form's speed times the modifier.
    if (Held(ButtonCode::Run))
        target = target * 2.0f;
    return target * (get_tobbinMovementController()->get_movementSpeed() * _speedModifier);
}

// Casts a ray straight down from the top of the hero's box, as long as the box is high, and
// reports whether it meets the water layer. An upright box centred at y 2 and 1.5 high is searched
// from 2.75 down to 1.25.
bool AgileTobbinWaterBaseAction::get_atWaterLine()
{
    BaseController* controller = get_controller();
    const SE::Bounds bounds = controller->get_bounds();
    const float height = bounds.get_size().y;
    const Vector2 up = controller->get_up();
    const SE::Vector3 centre = bounds.get_center();
    const SE::Vector3 top(centre.x + up.x * height / 2.0f, centre.y + up.y * height / 2.0f, 0.0f);
    return SE::Physics::Raycast(top, SE::Vector3(0.0f, -1.0f, 0.0f), height, kWaterMask);
}

bool AgileTobbinWaterBaseAction::get_canJump()
{
    // This test splits one button in two: at the surface Jump leaps, and elsewhere
    // HandleSwimButtons turns the press into a stroke.
    return Pressed(ButtonCode::Jump) && get_atWaterLine();
}

void AgileTobbinWaterBaseAction::Jump()
{
    if (get_canJump())
        get_tobbinMovementController()->Bounce(kSurfaceJump, false);
}

void AgileTobbinWaterBaseAction::ApplyWaterGravity()
{
    BaseController* controller = get_controller();
    Vector2 v = get_velocity();
    const bool down = Held(ButtonCode::Down);
    if (controller->get_hitBelow() && v.y < 0.0f)
    {
        v.y = 0.0f;
    }
    else
    {
        if (controller->get_hitAbove() && v.y > 0.0f)
            v.y = 0.0f;
        // A quarter of the hero's gravity, or half with Down held: gravity -20 over 0.05 s changes
        // the speed by -0.25 or -0.5.
        v = v + get_gravity() * (SE::Time::get_deltaTime() * (down ? 0.5f : 0.25f));
    }
    // The limits also hold for speed gained elsewhere, such as strokes. Letting go of Down at -6
    // brings the speed to -3.5 in the next call rather than easing it.
    v.y = std::clamp(v.y, down ? -6.0f : -3.5f, 8.0f);
    set_velocity(v);
}

void AgileTobbinWaterBaseAction::Stroke(SE::AudioClip* wadeSfx, FsmString* fastClip, float& nextAnimGameTime,
                                        bool& playSwimFastAnim)
{
    PlayWaterSound(wadeSfx);
    Anim* art = get_characterAnimation();
    // With the flag set and the clip no further than a third through, a quick second press does
    // not restart it; the upward speed is added on each press all the same. PlayAnimation's result
    // is used as a length in seconds, to know when the next clip is due.
    if (!(playSwimFastAnim && art != nullptr && art->get_normalizedTime() <= 0.33f))
    {
        nextAnimGameTime = GameTime::get_gameTime() + PlayAnimation(fastClip);
        playSwimFastAnim = true;
    }
    set_velocity(get_velocity() + Vector2(0.0f, _jumpAcceleration));
}

// Takes at most one button a frame and returns whether one was pressed. Idle and Swim look at the
// direction keys only after false, so a press and a change of state do not fall in the same frame.
bool AgileTobbinWaterBaseAction::HandleSwimButtons(SE::AudioClip* wadeSfx, FsmString* fastClip,
                                                   float& nextAnimGameTime, bool& playSwimFastAnim)
{
    if (Pressed(ButtonCode::Action))
    {
        if (!InteractIfInReach())
            Send(_attack);
    }
    else if (get_canJump())
        Jump();
    else if (Pressed(ButtonCode::Jump))
        Stroke(wadeSfx, fastClip, nextAnimGameTime, playSwimFastAnim);
    else
        return false;
    return true;
}

void AgileTobbinWaterGetHitAction::OnEnter()
{
    AgileTobbinWaterBaseAction::OnEnter();
    m_damageDirection = get_velocity();
    // A hit taken with no sideways speed counts as leftward.
    m_direction = m_damageDirection.x > 0.0f ? 1 : -1;
    m_initialVelocity = Vector2(11.71875f, 5.859375f) * 0.66f;
    m_elapsedTime = 0.0f;
    Anim* art = get_characterAnimation();
    ScriptString* clip = Framework::Text("getHit");
    m_totalTime = art != nullptr && art->HasClip(clip) ? art->GetLength(clip) : 0.25f;
    if (Tobbin* hero = get_tobbin(); hero != nullptr && hero->get_animationController() != nullptr)
        hero->get_animationController()->GetHit();
}

void AgileTobbinWaterGetHitAction::DoUpdate()
{
    if (get_form() == 3)
        return;
    m_elapsedTime += SE::Time::get_deltaTime();
    const float start = static_cast<float>(m_direction) * m_initialVelocity.x;
    // The zero test keeps a clip without length out of the interpolation; the elapsed time then
    // already covers the total, and the action ends in this update.
    const float x = m_totalTime > 0.0f ? Interpolate::Linear(start, -start, m_elapsedTime, m_totalTime) : get_velocity().x;
    MoveTowardsVelocity(Vector2(x, 0.0f));
    if (m_elapsedTime >= m_totalTime)
        Finish();
}

void AgileTobbinWaterGetHitAction::DoFixedUpdate()
{
    if (get_form() == 3)
        return;
    ApplyNormalGravity(0.16667f);
}

void AgileTobbinWaterIdle::OnEnter()
{
    AgileTobbinWaterBaseAction::OnEnter();
    PlayAnimation(m_swimIdleClipName);
}

void AgileTobbinWaterIdle::DoUpdate()
{
    if (!LevelCheck())
        return;
    // The stroke's fast clip has run its time, so the idle clip comes back.
    if (m_playSwimFastAnim && GameTime::get_gameTime() >= m_nextAnimGameTime)
    {
        m_playSwimFastAnim = false;
        PlayAnimation(m_swimIdleClipName);
    }
    MoveTowardsVelocity(Vector2(0.0f, 0.0f));
    ApplyWaterGravity();
    if (!HandleSwimButtons(m_swimWadeSfx, m_swimFastClipName, m_nextAnimGameTime, m_playSwimFastAnim) &&
        get_playerIsPressingAnyDirection())
        Finish();
}

void AgileTobbinWaterIdle::OnExit()
{
    AgileTobbinWaterBaseAction::OnExit();
    m_playSwimFastAnim = false;
}

void AgileTobbinWaterSwim::OnEnter()
{
    AgileTobbinWaterBaseAction::OnEnter();
    Anim* art = get_characterAnimation();
    m_boneAnim = art != nullptr ? art->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>() : nullptr;
    // Swimming opens with the fast clip; DoUpdate changes to the slow one when this time is
    // reached and then repeats it by the same clock.
    m_nextAnimGameTime = GameTime::get_gameTime() + PlayAnimation(m_swimFastClipName);
    m_playSwimFastAnim = true;
}

void AgileTobbinWaterSwim::SetSlowClipSpeed(float speed)
{
    ScriptString* clip = WaterClipName(m_swimSlowClipName);
    // The cached animation may have been destroyed since OnEnter, and the clip may be unset or
    // unknown; then the speed is left alone.
    if (m_boneAnim == nullptr || !Framework::IsAlive(m_boneAnim) || clip == nullptr || !m_boneAnim->AnimationClipExists(clip))
        return;
    if (ZiruvoZedez::AnimationStateSM* state = m_boneAnim->get_Item(clip))
        state->set_speed(speed);
}

void AgileTobbinWaterSwim::DoUpdate()
{
    if (!LevelCheck())
        return;
    // Follows the doubled target speed that Run gives in get_targetVelocity.
    SetSlowClipSpeed(Held(ButtonCode::Run) ? 2.0f : 1.0f);
    UpdateFacing();
    MoveTowardsVelocity(get_targetVelocity());
    ApplyWaterGravity();
    if (GameTime::get_gameTime() >= m_nextAnimGameTime)
        m_nextAnimGameTime = GameTime::get_gameTime() + PlayAnimation(m_swimSlowClipName);
    if (!HandleSwimButtons(m_swimWadeSfx, m_swimFastClipName, m_nextAnimGameTime, m_playSwimFastAnim) &&
        !get_playerIsPressingAnyDirection())
        Finish();
}

void AgileTobbinWaterSwim::OnExit()
{
    AgileTobbinWaterBaseAction::OnExit();
    m_playSwimFastAnim = false;
    // The speed is set on the animation's own state, not on this action, so it would outlast the
    // swim if it were not put back.
    SetSlowClipSpeed(1.0f);
}

void AgileTobbinWaterPunch::OnEnter()
{
    AgileTobbinWaterBaseAction::OnEnter();
    const float now = GameTime::get_gameTime();
    m_endGameTime = now + PlayAnimation(m_swimPunchClipName);
    PlayWaterSound(m_punchSfx);
    // Entered at 10 with a clip of 0.6 s and a cancel time of 0.4, the punch takes buttons from
    // 10.4 and ends at 10.6. A missing cancel time opens it at once.
    m_cancelGameTime = now + (m_cancelTime != nullptr && !m_cancelTime->get_IsNone() ? m_cancelTime->get_Value() : 0.0f);
    StartListening();
}

void AgileTobbinWaterPunch::DoUpdate()
{
    if (!LevelCheck())
        return;
    MoveTowardsVelocity(get_targetVelocity());
    ApplyWaterGravity();
    const float now = GameTime::get_gameTime();
    if (now >= m_cancelGameTime)
    {
        // Unlike HandleSwimButtons, Action punches again without trying what is in reach, and Jump
        // below the surface gives no stroke.
        if (Pressed(ButtonCode::Action))
            Send(_attack);
        else if (get_canJump())
            Jump();
        else if (get_playerIsPressingAnyDirection())
            Finish();
    }
    if (now >= m_endGameTime)
        Finish();
}

void AgileTobbinWaterPunch::OnExit()
{
    AgileTobbinWaterBaseAction::OnExit();
    StopListening();
}

// ---------------------------------------------------------------------------------------------
// The Block form

void BlockTobbinWaterBaseAction::OnEnter()
{
    // The wrong form ends the action before a listener is added; derived OnEnter methods test
    // get_Finished before they go on.
    if (get_form() != 1)
    {
        Send("level");
        Finish();
        return;
    }
    UpdateFacing();
    EventBus::get_instance()->AddListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&BlockLevelChange, this));
}

void BlockTobbinWaterBaseAction::OnExit()
{
    // Bob and walk set the modifier under one key, so this reset covers both, and their change to
    // gravity does not outlast them.
    SetWaterGravityModifier(0.0f);
    EventBus::get_instance()->RemoveListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&BlockLevelChange, this));
}

void BlockTobbinWaterBaseAction::SetWaterGravityModifier(float value)
{
    Tobbin* hero = get_tobbin();
    if (StatusEffectController* effects = hero != nullptr ? hero->get_statusEffectController() : nullptr)
        effects->SetGravityModifier(Framework::Text(_gravityModifierKey), value);
}

void BlockTobbinWaterBaseAction::HandleTobbinLevelChange(TobbinLevelChangeEvent* e)
{
    if (e->get_newLevel() == 2)
        Send("level");
    else if (e->get_newLevel() == 3)
        Send("waterExit");
}

void BlockTobbinWaterBaseAction::CheckInput()
{
    if (Pressed(ButtonCode::Action) && InteractIfInReach())
        return;
    if (Pressed(ButtonCode::Jump) && Water().get_depth() < 1.0f)
        get_tobbinMovementController()->Bounce(kShallowHop, false);
}

void BlockTobbinWaterBaseAction::DoUpdate()
{
    if (get_form() != 1)
    {
        Send("level");
        Finish();
        return;
    }
    UpdateFacing();
    CheckInput();
}

void BlockTobbinWaterBaseAction::DoFixedUpdate()
{
    TobbinMovementController* movement = get_tobbinMovementController();
    // Gravity's y is negative when it points down, so a positive modifier pulls the hero against
    // his up direction and a negative one lifts him.
    Vector2 v = get_velocity() + get_controller()->get_up() * (movement->get_gravityModifier() *
                                                               SE::Physics::get_gravity().y * GameTime::get_fixedDeltaTime());
    v.y = std::clamp(v.y, minVerticalVelocity, maxVerticalVelocity);
    // Sideways speed is replaced, not accelerated: each step sets three quarters of the walk
    // speed.
    v.x = movement->GetWalkSpeed(false) * 0.75f;
    set_velocity(v);
}

void TobbinWaterBobAction::OnEnter()
{
    BlockTobbinWaterBaseAction::OnEnter();
    if (get_Finished())
        return;
    if (Anim* art = get_characterAnimation())
    {
        if (ScriptString* pre = WaterClipName(preBobClipName))
            art->Play(pre);
        if (ScriptString* bob = WaterClipName(bobClipName))
            art->Queue(bob);
    }
    RemoveVerticalVelocity();
    // By the scale that SetTobbinGravityModifier describes, -1 removes gravity, which leaves
    // DoUpdate to place him at the surface.
    SetWaterGravityModifier(-1.0f);
}

void TobbinWaterBobAction::DoUpdate()
{
    BlockTobbinWaterBaseAction::DoUpdate();
    if (get_Finished())
        return;
    // Too deep to bob: even without an event set, he is not drawn towards the surface in this
    // frame.
    if (Water().get_depth() > 0.5f)
    {
        if (gotCaughtTooDeepEvent != nullptr)
            get_Fsm()->Event(gotCaughtTooDeepEvent);
        return;
    }
    SE::BoxCollider* water = Water().get_boxCollider();
    if (water == nullptr)
        return;
    targetY = water->get_bounds().get_max().y + 0.2f;
    SE::Transform* hero = get_tobbin()->get_transform();
    const SE::Vector3 at = hero->get_position();
    if (std::fabs(at.y - targetY) >= 0.01f)
    {
        // Closes a share of the gap each frame, 6 times the frame time and at most all of it, so a
        // long frame cannot overshoot. From y 1 towards 2 with 0.05 s the share is 0.3 and the new
        // y 1.3.
        const float t = std::clamp(GameTime::get_deltaTime() * 6.0f, 0.0f, 1.0f);
        hero->set_position(SE::Vector3(at.x, at.y + (targetY - at.y) * t, at.z));
    }
}

void TobbinWaterIdleAction::OnEnter()
{
    BlockTobbinWaterBaseAction::OnEnter();
    if (!get_Finished())
        PlayOrQueueIdleAnimation();
}

void TobbinWaterIdleAction::PlayOrQueueIdleAnimation()
{
    ScriptString* clip = WaterClipName(m_idleClipName);
    Anim* art = get_characterAnimation();
    // Without a usable clip it warns and leaves the present animation as it is.
    if (clip == nullptr || art == nullptr || !art->HasClip(clip))
    {
        RevazErevav::GameObject* owner = get_Owner();
        Framework::LogWarning(Framework::RealTimeStamp() + " " +
                              (owner != nullptr ? Framework::Utf8(owner->get_name()) : std::string("null")) +
                              " does not have idle animation clips set properly.");
        return;
    }
    bool queue = false;
    // The idle clip waits its turn only when one of the listed clips is playing; with no list or
    // no match it cuts in at once.
    for (int32_t i = 0; art->get_isPlaying() && m_queueIfPlayingClips != nullptr && i < m_queueIfPlayingClips->GetLength(); ++i)
        if (ScriptString* name = WaterClipName((*m_queueIfPlayingClips)[i]); name != nullptr && art->IsPlaying(name))
            queue = true;
    if (queue)
        art->Queue(clip);
    else
        art->Play(clip);
}

void TobbinWaterIdleAction::CheckInput()
{
    BlockTobbinWaterBaseAction::CheckInput();
    // Runs even when the base has already used a press for an object or a hop.
    if (Held(ButtonCode::Right) || Held(ButtonCode::Left))
        Send(_walkEvent);
}

void TobbinWaterWalkAction::OnEnter()
{
    BlockTobbinWaterBaseAction::OnEnter();
    if (get_Finished())
        return;
    PlayAnimation(m_idleClipName);
    Vector2 v = get_velocity();
    // Falling speed is eased by 3 and held between -10 and 0: -8 becomes -5, and -20 becomes -10.
    // A speed of -2 ends at 0 and so gets the dip below.
    v.y = std::clamp(v.y + 3.0f, -10.0f, 0.0f);
    // Walking in, the hero dips under.
    if (std::fabs(v.y) < 1.0f)
        v.y = -5.0f;
    set_velocity(v);
}

void TobbinWaterWalkAction::DoFixedUpdate()
{
    // By the same scale -1.8 leaves -0.8 of gravity when nothing else changes it, so he floats
    // back up after the dip: with gravity -10 he gains 8 units a second of upward speed each
    // second.
    SetWaterGravityModifier(-1.8f);
    if (get_controller()->get_hitAbove())
        RemoveVerticalVelocity();
    const float vy = get_velocity().y;
    // He bobs near the surface when he is not rising and sinks slower than 5. The -5 set on entry
    // is just outside that range, so the dip does not end in its first step.
    if (vy <= 0.0f && vy > -5.0f && std::fabs(Water().get_depth()) < 0.2f)
    {
        OnBobEvent();
        return;
    }
    BlockTobbinWaterBaseAction::DoFixedUpdate();
}

void TobbinWaterWalkAction::OnBobEvent()
{
    // An event without a name counts as unset, and the walk then ends by Finish.
    if (bobEvent != nullptr && !Framework::Utf8(bobEvent->get_Name()).empty())
        get_Fsm()->Event(bobEvent);
    else
        Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::AgileTobbinWaterBaseAction)
{
    builder.Abstract();
}

SCRIPT_MEMBERS(Corvane::Speck::AgileTobbinWaterGetHitAction)
{
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
    SCRIPT_FIELD(m_direction).Private().NotSerialized();
    SCRIPT_FIELD(m_initialVelocity).Private().NotSerialized();
    SCRIPT_FIELD(m_damageDirection).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::AgileTobbinWaterIdle)
{
    SCRIPT_FIELD(m_swimIdleClipName);
    SCRIPT_FIELD(m_swimFastClipName);
    SCRIPT_FIELD(m_swimWadeSfx);
    SCRIPT_FIELD(m_nextAnimGameTime).Private().NotSerialized();
    SCRIPT_FIELD(m_playSwimFastAnim).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::AgileTobbinWaterPunch)
{
    SCRIPT_FIELD(m_swimPunchClipName);
    SCRIPT_FIELD(m_cancelTime);
    SCRIPT_FIELD(m_punchSfx);
    SCRIPT_FIELD(m_cancelGameTime).Private().NotSerialized();
    SCRIPT_FIELD(m_endGameTime).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::AgileTobbinWaterSwim)
{
    SCRIPT_FIELD(m_swimFastClipName);
    SCRIPT_FIELD(m_swimSlowClipName);
    SCRIPT_FIELD(m_swimUpSpeed);
    SCRIPT_FIELD(m_swimWadeSfx);
    SCRIPT_FIELD(m_playSwimFastAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_nextAnimGameTime).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::BlockTobbinWaterBaseAction)
{
    builder.Abstract();
    SCRIPT_METHOD(CheckInput);
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinWaterBobAction)
{
    SCRIPT_FIELD(gotCaughtTooDeepEvent);
    SCRIPT_FIELD(preBobClipName);
    SCRIPT_FIELD(bobClipName);
    SCRIPT_FIELD(targetY).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinWaterIdleAction)
{
    SCRIPT_FIELD(m_idleClipName);
    SCRIPT_FIELD(m_queueIfPlayingClips);
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinWaterWalkAction)
{
    SCRIPT_FIELD(m_idleClipName);
    SCRIPT_FIELD(bobEvent);
}
