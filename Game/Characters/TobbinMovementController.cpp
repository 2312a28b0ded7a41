/*
 * Links the hero's movement state machine with his character controller. Requests such as Bounce,
 * HitTaken or EnterWater become events for the machine, often after values have been stored for
 * its states to read. Each fixed step hands baseVelocity plus the push of status effects to the
 * controller. Awake prepares the input locks and the hit buffer; Init then sets up the machine,
 * and until it has finished Update and FixedUpdate do nothing. After a teleport, a one-time
 * listener and a short routine put the hero on the ground of the new room.
 */
#include "Game/Characters/TobbinMovementController.h"

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/JumpThroughTile.h"
#include "Game/Characters/PushBlockFinder.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Math/Interpolate.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/KitLists.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using StateWorks::StateKit::Fsm;

namespace
{
// Maps a null key to one fixed id, so a lock taken without a key can be released without one.
ScriptString* InputIdOf(ScriptString* key)
{
    return key != nullptr ? key : ScriptRuntime::StringNewUTF8("");
}

// Compares the text, not the objects, so a key built anew for each call still finds its earlier
// entry.
bool SameInputId(ScriptString* a, ScriptString* b)
{
    return Framework::Utf8(a) == Framework::Utf8(b);
}

int32_t InputIdIndex(TobbinMovementController::InputIds* ids, ScriptString* key)
{
    for (int32_t i = 0; i < ids->Count(); ++i)
    {
        if (SameInputId((*ids)[i], key))
            return i;
    }
    return -1;
}

// The cast is unchecked, so the callback has to be made with a TobbinMovementController as its
// target.
void CallMovementRoomChange(const CvCallback& callback)
{
    static_cast<TobbinMovementController*>(callback.target)->OnRoomChange();
}

std::string TeleportRoomName()
{
    IRoomView* room = IRoomView::get_active();
    return room != nullptr ? Framework::Utf8(room->get_roomName()) : std::string("null");
}

void RaiseTeleportPause(bool paused)
{
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(paused, false));
}
}

ICharacter* TobbinMovementController::get_character()
{
    return Tobbin::get_instance();
}

Fsm* TobbinMovementController::Machine()
{
    return Framework::Required(get_movementFsm())->get_Fsm();
}

// Goes through the state machine component, while SendToMachine raises the event on the Fsm inside
// it. Both need the component to be present.
void TobbinMovementController::SendToComponent(const char* eventName)
{
    Framework::Required(get_movementFsm())->SendEvent(Framework::Text(eventName));
}

void TobbinMovementController::SendToMachine(const char* eventName)
{
    Machine()->Event(Framework::Text(eventName));
}

void TobbinMovementController::Awake()
{
    set_facingRight(true);
    // An end far in the past makes get_wallJumping false from the first frame on; a plain zero
    // would depend on where the game time starts.
    wallJumpEndGameTime = -FLT_MAX;
    // InputActive counts and changes this list without a null check, so it has to exist before the
    // first lock.
    m_deactivateInputIds = ScriptNew<InputIds>();
    set_isSpawning(m_startsSpawning);
    // The length limits how many bottom hits get_canJumpDown can look at, and reusing the array
    // avoids a new one for each query.
    m_cachedBottomHits = ScriptNewArray<SE::RaycastHit>(3);
}

// The base Init runs on every call, the rest only once. m_initialized is set last because Update
// and FixedUpdate use the controller without checking it; Required has tested it here for them.
void TobbinMovementController::Init()
{
    MovementController::Init();
    if (m_initialized)
        return;
    InitStatekitFsm();
    // The machine is set up but held back, and RestartOnEnable makes it start over each time it is
    // enabled instead of going on from an old state.
    get_movementFsm()->set_enabled(false);
    Machine()->RestartOnEnable = true;
    get_transform()->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    Framework::Required(m_characterController)->get_gameObject()->set_layer(TobbinLayers::_friendlyCharacterControllers);
    pushBlockFinder = ScriptNew<PushBlockFinder>(m_characterController);
    // Needs the hero's stats to be available, as RequiredStats is asked for the speed.
    UpdateMovementSpeed();
    m_initialized = true;
}

// The terrain layer, and the layer a one-way tile moves itself to while it holds the hero up (its
// own fixed step takes it off the terrain layer, so terrain alone would never find it).
constexpr int32_t kJumpDownMask = (1 << 10) | (1 << 28);

// One JumpThroughTile among the hits is enough, even if he also stands on solid ground. Without
// input the answer is no, and no query is made.
bool TobbinMovementController::get_canJumpDown()
{
    if (!get_allowInput())
        return false;
    const int32_t count = Framework::Required(m_characterController)->GetBottomHits(kJumpDownMask, m_cachedBottomHits);
    for (int32_t i = 0; i < count; ++i)
        if ((*m_cachedBottomHits)[i].get_collider()->get_gameObject()->GetComponent<JumpThroughTile>() != nullptr)
            return true;
    return false;
}

// The hero has to exist and his effects have to be a TobbinVfx; another kind fails here and not
// later in the effect calls.
TobbinVfx* TobbinMovementController::HeroEffects()
{
    Tobbin* hero = Framework::Required(Tobbin::get_instance());
    return Framework::Required(ScriptViewAs<TobbinVfx>(hero->get_characterVfx()));
}

void TobbinMovementController::OnDevoChargeStarted()
{
    HeroEffects()->PlayDevoChargeEffect();
}

void TobbinMovementController::OnDevoChargeEnded()
{
    HeroEffects()->StopDevoChargeEffect();
}

// The finder is created in Init, so this cannot be asked before it. Only the side the hero faces
// is searched.
IPushBlock* TobbinMovementController::GetPushBlock()
{
    return Framework::Required(pushBlockFinder)->GetPushableBlock(get_facingRight());
}

// ---------------------------------------------------------------------------------------------
// Frames and steps

void TobbinMovementController::ProcessInput()
{
    if (!get_allowInput())
        return;
    // Measures the time since Down was last pressed. The frame time is added before the reset, so
    // the frame of the press itself reads 0. While input is locked the clock stands still.
    m_fallThroughElapsedTime += GameTime::get_deltaTime();
    if (ButtonInput::GetButtonDown(ButtonCode::Down))
        m_fallThroughElapsedTime = 0.0f;
    // Holding either direction ends the detached state; which side the wall is on does not matter.
    if (detachFromWallSlide && (ButtonInput::GetButton(ButtonCode::Left) || ButtonInput::GetButton(ButtonCode::Right)))
        detachFromWallSlide = false;
}

void TobbinMovementController::Update()
{
    if (!m_initialized)
        return;
    ProcessInput();
    // Exactly one of the two times moves on each frame. On the ground the other keeps the last
    // frame in the air, and the reverse, so subtracting it from the current time tells how long
    // the present condition has lasted.
    if (m_characterController->get_hitBelow())
        lastGameTimeTouchingGround = GameTime::get_gameTime();
    else
        lastGameTimeNotTouchingGround = GameTime::get_gameTime();
}

void TobbinMovementController::FixedUpdate()
{
    if (!m_initialized)
        return;
    // The velocity is set anew in every fixed step, so a value written to the controller elsewhere
    // lasts only until the next one. Lasting changes belong in baseVelocity.
    m_characterController->set_velocity(get_velocity());
}

// ---------------------------------------------------------------------------------------------
// Input and speeds

void TobbinMovementController::InputActive(ScriptString* key, bool inputDesired)
{
    key = InputIdOf(key);
    const int32_t at = InputIdIndex(m_deactivateInputIds, key);
    // The list holds each key at most once. Locking twice with "a" is undone by a single release
    // of "a", while a lock by "b" stays in place until "b" is released. Releasing a key that is
    // not listed does nothing.
    if (inputDesired)
    {
        if (at >= 0)
            StateWorks::StateKit::KitListRemoveAt(m_deactivateInputIds, at);
    }
    else if (at < 0)
    {
        m_deactivateInputIds->Add(key);
    }
}

Vector2 TobbinMovementController::get_extraVelocity()
{
    // While he holds a ledge, status effects cannot push the hero off it.
    if (ledgeGrabAnchor)
        return Vector2(0.0f, 0.0f);
    Tobbin* hero = Tobbin::get_instance();
    StatusEffectController* effects = hero != nullptr ? hero->get_statusEffectController() : nullptr;
    return effects != nullptr ? effects->get_additionalVelocity() : Vector2(0.0f, 0.0f);
}

Vector2 TobbinMovementController::get_velocity()
{
    return baseVelocity + get_extraVelocity();
}

float TobbinMovementController::get_movementSpeed()
{
    Tobbin* hero = Tobbin::get_instance();
    StatusEffectController* effects = hero != nullptr ? hero->get_statusEffectController() : nullptr;
    // The speed kept from the stats is scaled by the status effects: 6 with a modifier of 0.5
    // gives 3. Without a hero or an effect controller the modifier is 1.
    return m_currentMovementSpeed * (effects != nullptr ? effects->get_speedModifier() : 1.0f);
}

float TobbinMovementController::get_gravityModifier()
{
    Tobbin* hero = Tobbin::get_instance();
    StatusEffectController* effects = hero != nullptr ? hero->get_statusEffectController() : nullptr;
    return effects != nullptr ? effects->get_gravityModifier() : 1.0f;
}

// Running takes four things at once: input allowed, the "run" ability, the run button and a
// direction held. The run button alone does nothing.
bool TobbinMovementController::get_runInput()
{
    if (!get_allowInput())
        return false;
    Tobbin* hero = Tobbin::get_instance();
    TobbinStats* stats = hero != nullptr ? hero->get_stats() : nullptr;
    return stats != nullptr && stats->HasAbility("run") && ButtonInput::GetButton(ButtonCode::Run) &&
           (ButtonInput::GetButton(ButtonCode::Left) || ButtonInput::GetButton(ButtonCode::Right));
}

// Keeps a copy of the stat, so it has to be called again whenever the hero's speed changes.
void TobbinMovementController::UpdateMovementSpeed()
{
    m_currentMovementSpeed = Tobbin::RequiredStats()->get_speed();
}

// horizontalVelocityShift is part of the result even with no key held or with input locked, so the
// hero can be carried along while standing still.
float TobbinMovementController::GetWalkSpeed(bool useInput)
{
    float walk = horizontalVelocityShift;
    const bool left = ButtonInput::GetButton(ButtonCode::Left);
    if (get_allowInput() && (left || ButtonInput::GetButton(ButtonCode::Right)))
    {
        float direction;
        // Left wins when both directions are held. Without useInput either key moves him the way
        // he faces: facing right, holding Left still gives a positive speed.
        if (useInput)
            direction = left ? -1.0f : 1.0f;
        else
            direction = get_facingRight() ? 1.0f : -1.0f;
        const float speed = get_movementSpeed() * (get_runInput() ? 2.0f : 1.0f);
        walk = direction * speed + horizontalVelocityShift;
    }
    const float now = GameTime::get_gameTime();
    // During a wall jump, control over walking returns gradually on top of the jump's own push.
    // The walk share grows from nothing at the start to all of it at the end: halfway through, a
    // walk speed of 4 adds 2. The test also keeps the divisor above zero, as long as the start is
    // not later than now.
    if (now < wallJumpEndGameTime)
        return get_wallJumpHorizontalVelocityModifier() +
               walk * (now - wallJumpStartGameTime) / (wallJumpEndGameTime - wallJumpStartGameTime);
    return walk;
}

bool TobbinMovementController::get_wallJumping()
{
    return GameTime::get_gameTime() < wallJumpEndGameTime;
}

float TobbinMovementController::get_wallJumpHorizontalVelocityModifier()
{
    // Outside a wall jump there is no span to interpolate over, and the end time may still be the
    // huge negative value from Awake.
    if (!get_wallJumping())
    {
        Framework::LogInfo(Framework::RealTimeStamp() + " Not wall jumping. Returning 0.");
        return 0.0f;
    }
    return Interpolate::Linear(wallJumpInitialHorizontalVelocityModifier, -wallJumpInitialHorizontalVelocityModifier,
                               GameTime::get_gameTime() - wallJumpStartGameTime,
                               wallJumpEndGameTime - wallJumpStartGameTime);
}

// ---------------------------------------------------------------------------------------------
// Steering the machine

void TobbinMovementController::Idle()
{
    SendToComponent("forceIdle");
}

void TobbinMovementController::Respawn()
{
    // The velocities are cleared after the event, so that nothing left over from the old state
    // carries the respawned hero along.
    SendToComponent("forceIdle");
    horizontalVelocityShift = 0.0f;
    baseVelocity = Vector2(0.0f, 0.0f);
}

void TobbinMovementController::BitStreamed()
{
    SendToMachine("bitStream");
}

void TobbinMovementController::Celebrate()
{
    SendToMachine("celebrate");
}

// The height and the two flags are stored before the event, because the jump it starts has to find
// them. A dying hero is left alone, so a bounce cannot pull him out of his death.
void TobbinMovementController::Bounce(float bounceDistance, bool overrideJump)
{
    Tobbin* hero = Tobbin::get_instance();
    if (hero != nullptr && hero->get_isDying())
        return;
    customNextJumpHeight = bounceDistance;
    customJumpHeightQueued = true;
    overrideJumpPress = overrideJump;
    SendToMachine("forceJump");
}

void TobbinMovementController::BounceNoSound(float bounceDistance)
{
    // Has to be set before Bounce, which sends the jump event itself.
    disableNextJumpSfx = true;
    Bounce(bounceDistance, false);
}

void TobbinMovementController::ForceMove(bool moveRight)
{
    // The facing comes first, so the walk that the event starts already goes the right way.
    set_facingRight(moveRight);
    SendToMachine("forceWalk");
}

// The direction is put into the machine's variable before any event goes out, so the state that
// reacts can read it. The first active sub-machine gets the hit and the main machine is then not
// told; only when none is active does the event go to the main one.
void TobbinMovementController::HitTaken(Vector2 damageDirection)
{
    Machine()->GetFsmVector3(Framework::Text("tobbinVelocity"))
        ->set_Value(SE::Vector3(damageDirection.x, damageDirection.y, 0.0f));
    auto* subMachines = Machine()->get_SubFsmList();
    for (int32_t i = 0; subMachines != nullptr && i < subMachines->Count(); ++i)
    {
        Fsm* sub = (*subMachines)[i];
        if (sub->get_Active())
        {
            sub->Event(Framework::Text("getHit"));
            return;
        }
    }
    SendToComponent("getHit");
}

void TobbinMovementController::EnterWater()
{
    SendToComponent("waterEnter");
}

// Unlike HitTaken, this reaches the main machine and every sub-machine, active or not.
void TobbinMovementController::ExitWater()
{
    Framework::LogInfo(Framework::RealTimeStamp() + " Exiting water.");
    SendToComponent("waterExit");
    auto* subMachines = Machine()->get_SubFsmList();
    for (int32_t i = 0; subMachines != nullptr && i < subMachines->Count(); ++i)
        (*subMachines)[i]->Event(Framework::Text("waterExit"));
}

bool TobbinMovementController::get_tobbinIsWallSliding()
{
    // The variable is looked up by name once and its object kept; later calls only read its value.
    // The name has to match the variable in the state machine's data. The getter below works the
    // same way.
    if (m_tobbinIsWallSliding == nullptr)
        m_tobbinIsWallSliding = Machine()->GetFsmBool(Framework::Text("tobbinIsWallSliding"));
    return m_tobbinIsWallSliding->get_Value();
}

bool TobbinMovementController::get_tobbinIsAttackingHorizontally()
{
    if (m_tobbinIsAttackingHorizontally == nullptr)
        m_tobbinIsAttackingHorizontally = Machine()->GetFsmBool(Framework::Text("tobbinIsAttackingHorizontally"));
    return m_tobbinIsAttackingHorizontally->get_Value();
}

bool TobbinMovementController::get_nonBruiserTobbinIsSwimming()
{
    // Depends on the name of the state: renaming "Swim" in the machine makes this answer false
    // without any error.
    return Framework::Utf8(Framework::Required(get_movementFsm())->get_ActiveStateName()) == "Swim";
}

// ---------------------------------------------------------------------------------------------
// The teleport's landing

void TobbinMovementController::GoToGroundAtRoomChange()
{
    // Nothing moves yet. The listener waits for the room change, since the ground to land on
    // belongs to the room that is still to become active.
    Framework::Required(IWorldView::get_active())
        ->add_ActiveRoomChanged(CvCallback::Make(&CallMovementRoomChange, this));
    Framework::LogInfo(Framework::RealTimeStamp() +
                       "TobbinMovementController is queueing up a GoToGround() for the room change. Current room is " +
                       TeleportRoomName());
}

void TobbinMovementController::OnRoomChange()
{
    // Removing the listener first makes this happen once for each request; otherwise every later
    // room change would drop the hero to the ground again.
    Framework::Required(IWorldView::get_active())->remove_ActiveRoomChanged(CvCallback::Make(&CallMovementRoomChange, this));
    m_characterController->GoToGround();
    // The pause holds until the routine has finished, so the game does not go on between the first
    // and the second landing.
    RaiseTeleportPause(true);
    StartCoroutine(FrameworkRoutine::Make(&GoToGroundInAFrame, this));
    Framework::LogInfo(Framework::RealTimeStamp() + "Going to ground. Current room is " + TeleportRoomName());
}

// Each call runs one step, and the number given to Yield is the step that follows. It waits for a
// fixed update, then for the end of the frame, and only then grounds the hero a second time and
// lifts the pause. Returning false ends the routine.
bool TobbinMovementController::GoToGroundInAFrame(FrameworkRoutine& routine)
{
    auto* self = static_cast<TobbinMovementController*>(routine.self);
    switch (routine.state)
    {
    case 0:
        return routine.Yield(1, ScriptNew<SE::WaitForFixedUpdate>());
    case 1:
        return routine.Yield(2, ScriptNew<SE::WaitForEndOfFrame>());
    default:
        self->m_characterController->GoToGround();
        RaiseTeleportPause(false);
        return false;
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinMovementController)
{
    // These three are private to scripts but still serialized through the attribute, so their
    // values can come from the prefab; the fields after them are state that is built up while
    // running.
    SCRIPT_FIELD(m_characterController).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_combatController).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_jumpSpeed).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_currentMovementSpeed).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedBottomHits).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_fallThroughElapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_attackTotalTime).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbinIsWallSliding).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbinIsAttackingHorizontally).Private().NotSerialized();
    SCRIPT_FIELD(m_deactivateInputIds).Private().NotSerialized();
    SCRIPT_FIELD(pushBlockFinder).Private().NotSerialized();
    SCRIPT_FIELD(baseVelocity).NotSerialized();
    SCRIPT_FIELD(ledgeGrabAnchor).NotSerialized();
    SCRIPT_FIELD(lastGameTimeTouchingGround).NotSerialized();
    SCRIPT_FIELD(lastGameTimeNotTouchingGround).NotSerialized();
    SCRIPT_FIELD(lastGameTimeWallSliding).NotSerialized();
    SCRIPT_FIELD(detachFromWallSlide).NotSerialized();
    SCRIPT_FIELD(disableNextJumpSfx).NotSerialized();
    SCRIPT_FIELD(customNextJumpHeight).NotSerialized();
    SCRIPT_FIELD(customJumpHeightQueued).NotSerialized();
    SCRIPT_FIELD(overrideJumpPress).NotSerialized();
    SCRIPT_FIELD(wallJumpInitialHorizontalVelocityModifier).NotSerialized();
    SCRIPT_FIELD(wallJumpStartGameTime).NotSerialized();
    SCRIPT_FIELD(wallJumpEndGameTime).NotSerialized();
    SCRIPT_FIELD(horizontalVelocityShift).NotSerialized();
    SCRIPT_FIELD(isJumpingUp).NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(HitTaken);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(Idle);
    SCRIPT_METHOD(Respawn);
    SCRIPT_METHOD(BitStreamed);
    SCRIPT_METHOD(Celebrate);
    SCRIPT_METHOD(Bounce);
    SCRIPT_METHOD(BounceNoSound);
    SCRIPT_METHOD(ForceMove);
    SCRIPT_METHOD(EnterWater);
    SCRIPT_METHOD(ExitWater);
    SCRIPT_METHOD(InputActive);
    SCRIPT_METHOD(get_allowInput);
    SCRIPT_METHOD(GetWalkSpeed);
    SCRIPT_METHOD(get_movementSpeed);
    SCRIPT_METHOD(get_runInput);
    SCRIPT_METHOD(get_gravityModifier);
    SCRIPT_METHOD(get_velocity);
    SCRIPT_METHOD(get_extraVelocity);
    SCRIPT_METHOD(get_wallJumping);
    SCRIPT_METHOD(get_wallJumpHorizontalVelocityModifier);
    SCRIPT_METHOD(get_shouldFallThrough);
    SCRIPT_METHOD(get_canJumpDown);
    SCRIPT_METHOD(get_facingPushBlock);
    SCRIPT_METHOD(GetPushBlock);
    SCRIPT_METHOD(OnDevoChargeStarted);
    SCRIPT_METHOD(OnDevoChargeEnded);
    SCRIPT_METHOD(UpdateMovementSpeed);
    SCRIPT_METHOD(GoToGroundAtRoomChange);
    SCRIPT_METHOD(OnRoomChange);
    SCRIPT_METHOD(get_tobbinIsWallSliding);
    SCRIPT_METHOD(get_tobbinIsAttackingHorizontally);
    SCRIPT_METHOD(get_nonBruiserTobbinIsSwimming);
    SCRIPT_METHOD(get_baseVelocity);
    SCRIPT_METHOD(set_baseVelocity);
    SCRIPT_METHOD(get_ledgeGrabAnchor);
    SCRIPT_METHOD(set_ledgeGrabAnchor);
}
