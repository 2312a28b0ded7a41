/*
 * Drives a pushable block by setting a velocity on its controller and measuring afterwards how far
 * it really moved. FixedUpdate adds gravity to the velocity, and a routine started by OnInit
 * samples the position after each physics step and passes the difference to the moving platform,
 * which carries the riders. Two flags guard this cycle: m_initialized marks a block in use, and
 * m_hasPreviousPosition tells whether there is an earlier sample to measure from. Both are cleared
 * on the way back to the pool, so a reused block starts afresh.
 */
#include "Game/Doodads/PushBlock.h"

#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/controllers/Box.h"
#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Game/Presentation/PrefabPool.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

namespace
{
constexpr float kFallOutMargin = 2.0f;
constexpr int32_t kRoomChangeGraceFrames = 2;

void CallHandleRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<PushBlock*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}

// Adding and removing both build their handler here, which keeps the function and target pair the
// same for the two calls.
EventBusHandler* RoomChangeHandler(PushBlock* block)
{
    return EventBusHandler::Make(&CallHandleRoomChange, block);
}

// The first collider of the hits whose object carries the hero.
Tobbin* HeroAmong(RaycastHitArray* hits)
{
    if (hits == nullptr)
        return nullptr;
    for (SE::RaycastHit& hit : *hits)
        if (Tobbin* hero = hit.get_collider()->get_gameObject()->GetComponent<Tobbin>())
            return hero;
    return nullptr;
}
}

void PushBlock::Awake()
{
    EventBus::get_instance()->AddListener<RoomChangeEvent>(RoomChangeHandler(this));
}

void PushBlock::OnDestroy()
{
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(RoomChangeHandler(this));
}

void PushBlock::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    if (get_gameObject()->get_layer() != TobbinLayers::_doodadsCollide)
        get_gameObject()->set_layer(TobbinLayers::_doodadsCollide);
    // Looked up only when none is set, so a controller given through set_controller is kept.
    if (controller == nullptr)
        controller = get_gameObject()->GetComponent<RigidbodySkinnedBoxController>();
    // Needs the controller found above, since the setter demands one. It also clears any speed
    // left from an earlier use of a pooled block.
    set_velocity(Vector2(0.0f, 0.0f));
    if (m_movingPlatform == nullptr)
        m_movingPlatform = get_gameObject()->GetComponent<MovingPlatform>();
    // A reporter from an earlier initialisation must end before a new one starts, or two would run
    // side by side on the same block. This stops every coroutine of the behaviour, not only the
    // reporter.
    StopAllCoroutines();
    StartCoroutine(FrameworkRoutine::Make(&ReportMoves, this));
    // Without this, the jump from the block's old place to its new one would be reported as
    // movement.
    m_hasPreviousPosition = false;
    m_initializedFrame = SE::Time::get_frameCount();
    m_initialized = true;
}

// After every fixed step's physics: the hero standing on the block moves with it.
bool PushBlock::ReportMoves(FrameworkRoutine& routine)
{
    auto* self = static_cast<PushBlock*>(routine.self);
    // The first call, in state 0, only waits for a physics step. The first sample is then stored
    // without a report: with samples at x = 3 and x = 3.5, the first moves nobody and the second
    // moves the riders by 0.5.
    if (routine.state == 1)
    {
        const Vector3 position = self->get_transform()->get_position();
        if (self->get_enabled() && self->m_hasPreviousPosition && self->m_movingPlatform != nullptr)
            self->m_movingPlatform->MoveCharacters(Flat(position - self->m_previousPosition));
        // Stored on every pass, reported or not, so displacement from steps without a report does
        // not pile up into one large move later.
        self->m_previousPosition = position;
        self->m_hasPreviousPosition = true;
    }
    return routine.Yield(1, ScriptNew<SE::WaitForFixedUpdate>());
}

void PushBlock::Deactivate()
{
    // With m_initialized off, neither Update nor a room change can send a block back that has
    // already been returned.
    m_hasPreviousPosition = false;
    m_initialized = false;
    Doodad::Deactivate();
}

void PushBlock::ReturnItself()
{
    Framework::LogInfo("Push block is returning itself.");
    PrefabPool::Return(this);
}

void PushBlock::Update()
{
    // Waiting for the first position sample keeps the block from being judged before it has been
    // through a physics step.
    if (!m_initialized || !m_hasPreviousPosition || m_isOlmuck)
        return;
    IRoomView* room = IRoomView::get_active();
    if (room == nullptr)
        return;
    // The margin lets the block drop well out of sight first: with the room's lower edge at y =
    // -10, it goes back once it is below -12.
    if (get_transform()->get_position().y < room->get_bounds().get_min().y - kFallOutMargin)
        ReturnItself();
}

void PushBlock::HandleRoomChange(RoomChangeEvent*)
{
    // The room change that comes along with the block's own creation must not send it straight
    // back. Initialised in frame 100, it ignores changes up to frame 102 and reacts from 103 on.
    if (m_initialized && !m_isOlmuck && get_gameObject()->get_activeInHierarchy() &&
        SE::Time::get_frameCount() > m_initializedFrame + kRoomChangeGraceFrames)
        ReturnItself();
}

void PushBlock::FixedUpdate()
{
    if (controller == nullptr)
        return;
    Vector2 velocity = controller->get_velocity();
    // On the ground the vertical speed is dropped before gravity is added, so it does not build up
    // while the block rests. With gravity -10 and a step of 0.02 it stays at -0.2; in the air it
    // grows by that much each step. Sideways speed is kept.
    if (controller->get_hitBelow())
        velocity.y = 0.0f;
    const Vector3 gravity = SE::Physics::get_gravity();
    controller->set_velocity(velocity + Vector2(gravity.x, gravity.y) * SE::Time::get_fixedDeltaTime());
}

Vector2 PushBlock::get_velocity()
{
    return Framework::Required(controller)->get_velocity();
}

void PushBlock::set_velocity(Vector2 value)
{
    Framework::Required(controller)->set_velocity(value);
}

void PushBlock::set_tobbinIsCurrentlyMoving(bool value)
{
    // Repeated calls with the same value end here, so the push sound is not started anew while the
    // hero keeps moving.
    if (value == m_tobbinIsCurrentlyMoving)
        return;
    m_tobbinIsCurrentlyMoving = value;
    if (m_pushSfx == nullptr)
        return;
    if (value)
        m_pushSfx->Play();
    else
        m_pushSfx->Pause();
}

// Looks for the hero with a ray along the top, a little above it. A block from x = 4 to 6 with its
// top at y = 2 gets a ray at y = 2.25 from 3.75 to 6.25, which is 2.5 long. A hero of level 2
// found there gives 3; with nobody there the block weighs 1.
int32_t PushBlock::get_weight()
{
    const SE::Bounds bounds = get_gameObject()->GetComponent<SE::Collider>()->get_bounds();
    const Vector3 min = bounds.get_min();
    const Vector3 max = bounds.get_max();
    const float length = 2.0f * bounds.get_extents().x + 2.0f * kTopRayMargin;
    const float y = max.y + kTopRayMargin;
    Tobbin* hero = HeroAmong(PlaneRaycastAll(Vector2(min.x - kTopRayMargin, y), Vector2(1.0f, 0.0f), length,
                                             kHeroControllerMask));
    // The same span is searched from the right end, but only when the ray from the left found no
    // hero.
    if (hero == nullptr)
        hero = HeroAmong(PlaneRaycastAll(Vector2(max.x + kTopRayMargin, y), Vector2(-1.0f, 0.0f), length,
                                         kHeroControllerMask));
    return hero != nullptr ? Framework::Required(hero->get_stats())->get_level() + 1 : 1;
}
}

SCRIPT_MEMBERS(Corvane::Speck::PushBlock)
{
    builder.Interface<Corvane::Speck::IWeight>();
    builder.Interface<Corvane::Speck::IPushBlock>();
    SCRIPT_FIELD(m_tobbinPushClipName);
    SCRIPT_FIELD(m_pushSfx);
    SCRIPT_FIELD(m_isOlmuck);
    // The tracking state is not stored with the block, whereas m_isOlmuck above is part of its
    // set-up.
    SCRIPT_FIELD(m_hasPreviousPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_previousPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_movingPlatform).Private().NotSerialized();
    SCRIPT_FIELD(tobbinIsGrabbingMe);
    SCRIPT_FIELD(m_tobbinIsCurrentlyMoving).Private().NotSerialized();
    SCRIPT_FIELD(m_initializedFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(HandleRoomChange);
    SCRIPT_METHOD(get_velocity);
    SCRIPT_METHOD(set_velocity);
    SCRIPT_METHOD(get_tobbinIsCurrentlyMoving);
    SCRIPT_METHOD(set_tobbinIsCurrentlyMoving);
    SCRIPT_METHOD(get_weight);
}
