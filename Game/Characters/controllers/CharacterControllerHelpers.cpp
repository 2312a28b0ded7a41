/*
 * Works out when the hero rests on or touches a level object and passes that on, next to an
 * arrival test and two development aids. Trigger contacts go straight to AnnounceTo, while
 * PerformCheck, run in the fixed-step phases, casts ground rays and then compares bounds with the
 * room's moving platforms. These routes end in HandleHit with the hero's object, and repeats are
 * not filtered, so a doodad can be told more than once per step. Awake supplies the hit array and
 * Start the collider that PerformCheck reads; OnDestroy takes back what Start subscribed.
 */
#include "Game/Characters/controllers/CharacterControllerHelpers.h"

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/CharacterControllerHitDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Math/VectorHelper.h"
#include "Game/Time/FixedUpdateService.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

// The overlap test comes first, so nearness alone is not enough: with the feet at y 0 and a box
// top at -0.01, the lowered corner at -0.025 may lie inside the box, yet the result is false. A
// null box also gives false.
bool ManualBoxHelper::IsABottomHit(BaseBoxController* character, IBox* box)
{
    if (box == nullptr || !Framework::IsAlive(character))
        return false;
    const SE::Bounds boxBounds = box->get_bounds();
    if (!boxBounds.Intersects(character->get_bounds()))
        return false;
    const Vector2 lowerLeft = character->get_bottomLeftPosition() - Vector2(0.0f, 0.025f);
    // The corner is tested at z 0, so the box's bounds must span that plane to count.
    if (boxBounds.Contains(Vector3(lowerLeft.x, lowerLeft.y, 0.0f)))
        return true;
    const Vector2 lowerRight = character->get_bottomRightPosition() - Vector2(0.0f, 0.025f);
    return boxBounds.Contains(Vector3(lowerRight.x, lowerRight.y, 0.0f));
}

bool CharacterControllerHelper::ControllerIsClose(ICharacterController* c, Vector2 targetPosition)
{
    Framework::Required(c);
    // Both sides stay squared, which spares a square root. At speed 6 and a delta time of 0.02 the
    // limit is 36 * 0.02 = 0.72, so a distance up to about 0.85 counts as close.
    const float distance = (c->get_position() - targetPosition).get_sqrMagnitude();
    return distance <= c->get_velocity().get_sqrMagnitude() * SE::Time::get_deltaTime();
}

// ---------------------------------------------------------------------------------------------
// The hit simulator

namespace
{
// The target is the simulator that Check() put into the callback, which is what makes the
// unchecked cast valid.
void CallSimulatorCheck(const CvCallback& callback)
{
    static_cast<CharacterControllerHitSimulator*>(callback.target)->PerformCheck();
}

void CallHandleTobbinLevelChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<CharacterControllerHitSimulator*>(target)->HandleTobbinLevelChange(
        static_cast<TobbinLevelChangeEvent*>(record));
}

// Gives null while the service locator is disabled. Start insists on a service, whereas OnDestroy
// merely skips the removal.
FixedUpdateService* SimulatorPhaseService()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<FixedUpdateService>() : nullptr;
}
}

// Start and OnDestroy each ask for their callbacks separately, so registration and removal must
// both go through here to carry the same function and target.
CvCallback* CharacterControllerHitSimulator::Check()
{
    return CvCallback::Make(&CallSimulatorCheck, this);
}

void CharacterControllerHitSimulator::Awake()
{
    // Allocated once and reused by each PerformCheck, with one slot per vertical ray.
    m_cachedHits = ScriptNewArray<SE::RaycastHit>(BoxHelper::_verticalRays);
}

void CharacterControllerHitSimulator::Start()
{
    m_boxCollider = ScriptCastTo<SE::BoxCollider>(get_gameObject()->get_collider());
    Framework::Required(m_boxCollider)->set_isTrigger(true);
    EventBus::get_instance()->AddListener<TobbinLevelChangeEvent>(
        EventBusHandler::Make(&CallHandleTobbinLevelChange, this));
    get_gameObject()->set_layer(Framework::Required(m_characterControllerBoxCollider)->get_gameObject()->get_layer());
    ResizeCollider();
    FixedUpdateService* service = Framework::Required(SimulatorPhaseService());
    // PerformCheck reads m_boxCollider without a null test, so the callbacks are added only after
    // it is set and sized.
    service->add_EarlyFixedUpdate(Check());
    service->add_LateFixedUpdate(Check());
}

void CharacterControllerHitSimulator::OnDestroy()
{
    EventBus::get_instance()->RemoveListener<TobbinLevelChangeEvent>(
        EventBusHandler::Make(&CallHandleTobbinLevelChange, this));
    if (FixedUpdateService* service = SimulatorPhaseService())
    {
        service->remove_EarlyFixedUpdate(Check());
        service->remove_LateFixedUpdate(Check());
    }
}

void CharacterControllerHitSimulator::ResizeCollider()
{
    // Doubled because the size grows on both sides: 2 * (0.001 + 0.025) = 0.052 with the default
    // values. Starting from the hero's box each time keeps repeated calls from adding up.
    const float grow = 2.0f * (m_skinWidth + m_terrainDetectDistance);
    m_boxCollider->set_size(m_characterControllerBoxCollider->get_size() + Vector3(grow, grow, grow));
}

void CharacterControllerHitSimulator::AnnounceTo(SE::Collider* c)
{
    if (auto* doodad = c->get_gameObject()->GetComponent<CharacterControllerHitDoodad>())
        doodad->HandleHit(m_characterControllerBoxCollider->get_gameObject());
}

void CharacterControllerHitSimulator::PerformCheck()
{
    SE::Bounds bounds = m_boxCollider->get_bounds();
    const Vector3 expected = get_transform()->get_position() + m_boxCollider->get_center();
    // The limit applies to the squared offset, so up to about 0.032 units of difference is
    // accepted.
    if ((bounds.get_center() - expected).get_sqrMagnitude() > 0.001f)
    {
        Framework::LogError("Collider bound center does not match transform position! Actual: " +
                            Framework::Utf8(VectorHelper::GetString3(expected)) +
                            " collider: " + Framework::Utf8(VectorHelper::GetString3(bounds.get_center())));
        bounds.set_center(expected);
    }
    Box* box = ScriptNew<Box>();
    box->set_bounds(bounds);
    const int32_t count = BoxHelper::GetBottomHits(box, 0.025f, kGroundMask, m_cachedHits);
    SE::GameObject* hero = m_characterControllerBoxCollider->get_gameObject();
    for (int32_t i = 0; i < count; ++i)
    {
        // A doodad struck by several rays gets HandleHit once for each of them.
        if (auto* doodad = (*m_cachedHits)[i].get_collider()->get_gameObject()->GetComponent<CharacterControllerHitDoodad>())
            doodad->HandleHit(hero);
    }
    TellPlatformsUnderTheHero(hero);
}

// The hero's box against every platform of the active room by bounds alone, without casts.
void CharacterControllerHitSimulator::TellPlatformsUnderTheHero(SE::GameObject* hero)
{
    IRoomView* room = IRoomView::get_active();
    if (!IsRoomAlive(room))
        return;
    Tobbin* tobbin = Tobbin::get_instance();
    MovementController* movement = tobbin != nullptr ? tobbin->get_movementController() : nullptr;
    // Stays null when the hero, its movement controller or a box-shaped controller is absent;
    // IsABottomHit tests it for each platform.
    auto* heroBox = movement != nullptr ? ScriptViewAs<BaseBoxController>(movement->get_controller()) : nullptr;
    ScriptArrayOf<MovingPlatform*>* platforms = room->get_movingPlatforms();
    if (platforms == nullptr)
        return;
    for (MovingPlatform* each : *platforms)
    {
        ICarryingPlatform* platform = ICarryingPlatform::Of(each);
        if (platform != nullptr && Framework::IsAlive(platform->get_hitDoodad()) &&
            ManualBoxHelper::IsABottomHit(heroBox, platform->get_box()))
            platform->get_hitDoodad()->HandleHit(hero);
    }
}

// ---------------------------------------------------------------------------------------------
// Development aids

void ICharacterControllerTester::Start()
{
    m_controller = get_gameObject()->GetComponent<BaseController>();
}

void ICharacterControllerTester::Update()
{
    Vector2 velocity(0.0f, 0.0f);
    if (SE::Input::GetKey(SE::KeyCode::DownArrow))
        velocity = Vector2(0.0f, -20.0f);
    else if (SE::Input::GetKey(SE::KeyCode::UpArrow))
        velocity = Vector2(0.0f, 20.0f);
    // Set on every frame, so releasing the keys stops the controller. Down wins when both arrows
    // are held.
    m_controller->set_velocity(velocity);
    const bool grounded = m_controller->get_hitBelow();
    // Only a change of ground contact gets past this, so the sound plays once per landing and not
    // while standing or on leaving the ground.
    if (grounded == m_grounded)
        return;
    m_grounded = grounded;
    if (grounded)
        ScriptCastTo<SE::AudioSource>(get_gameObject()->get_audio())->Play();
}

void MeasureActualVelocity::Start()
{
    const Vector3 position = get_transform()->get_position();
    m_startPosition = Vector2(position.x, position.y);
    m_endMeasureTime = SE::Time::get_time() + m_measureEverySeconds;
    m_startMeasureTime = SE::Time::get_time();
}

void MeasureActualVelocity::Update()
{
    const float now = SE::Time::get_time();
    if (now < m_endMeasureTime)
        return;
    const Vector3 position = get_transform()->get_position();
    const Vector2 current(position.x, position.y);
    // Divides by the time that really passed, not by the interval, because a frame rarely falls
    // exactly on the end time. Moving 5.1 units in 1.02 seconds gives 5. A positive interval keeps
    // the divisor above zero.
    const Vector2 velocity = (current - m_startPosition) / (now - m_startMeasureTime);
    Framework::LogInfo(ScriptRuntime::FormatFloat(now, "") + " Tobbin's actual velocity: " +
                       Framework::Utf8(VectorHelper::GetString(velocity)));
    // The next window opens at this frame's time and position, so the windows join without a gap
    // and a late frame shifts the later ones.
    m_startMeasureTime = now;
    m_endMeasureTime = now + m_measureEverySeconds;
    m_startPosition = current;
}
}

SCRIPT_MEMBERS(Corvane::Speck::ManualBoxHelper)
{
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterControllerHelper)
{
    SCRIPT_METHOD(ControllerIsClose);
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterControllerHitSimulator)
{
    // The three serialized fields are settings; the hit array and trigger collider below are
    // filled in by Awake and Start.
    SCRIPT_FIELD(m_characterControllerBoxCollider).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_skinWidth).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_terrainDetectDistance).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_cachedHits).Private().NotSerialized();
    SCRIPT_FIELD(m_boxCollider).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(HandleTobbinLevelChange);
    SCRIPT_METHOD(ResizeCollider);
    SCRIPT_METHOD(PerformCheck);
    SCRIPT_METHOD(AnnounceTo);
}

SCRIPT_MEMBERS(Corvane::Speck::ICharacterControllerTester)
{
    SCRIPT_FIELD(m_controller).Private().NotSerialized();
    SCRIPT_FIELD(m_grounded).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::MeasureActualVelocity)
{
    SCRIPT_FIELD(m_measureEverySeconds).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_endMeasureTime).Private().NotSerialized();
    SCRIPT_FIELD(m_startMeasureTime).Private().NotSerialized();
    SCRIPT_FIELD(m_startPosition).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
