/*
 * Tells CharacterControllerHitDoodad components that the hero is at them, from three sources:
 * trigger contacts, ground rays and a bounds comparison with the active room's moving platforms.
 * Start turns the object's own collider into a trigger fitted round the hero's box, listens for
 * level changes to refit it, and hooks PerformCheck into the early and late fixed phases. These
 * steps share m_cachedHits and m_boxCollider, which stay null until Awake and Start have run.
 */
#include "Game/Characters/controllers/CharacterControllerHitSimulator.h"

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/controllers/BaseBoxController.h"
#include "Game/Characters/controllers/Box.h"
#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Characters/controllers/ManualBoxHelper.h"
#include "Game/DoodadBase/CharacterControllerHitDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Math/VectorHelper.h"
#include "Game/Time/FixedUpdateService.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector3;

// ---------------------------------------------------------------------------------------------

// The hit simulator

namespace
{
void CallSimulatorCheck(const CvCallback& callback)
{
    static_cast<CharacterControllerHitSimulator*>(callback.target)->PerformCheck();
}

// Both casts are unchecked: the handler is made with the simulator as its target and is registered
// for TobbinLevelChangeEvent alone.
void CallHandleTobbinLevelChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<CharacterControllerHitSimulator*>(target)->HandleTobbinLevelChange(
        static_cast<TobbinLevelChangeEvent*>(record));
}

FixedUpdateService* SimulatorPhaseService()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<FixedUpdateService>() : nullptr;
}
}

CvCallback* CharacterControllerHitSimulator::Check()
{
    return CvCallback::Make(&CallSimulatorCheck, this);
}

void CharacterControllerHitSimulator::Awake()
{
    m_cachedHits = ScriptNewArray<SE::RaycastHit>(BoxHelper::_verticalRays);
}

void CharacterControllerHitSimulator::Start()
{
    m_boxCollider = ScriptCastTo<SE::BoxCollider>(get_gameObject()->get_collider());
    // The other methods use m_boxCollider without testing it, so this is the one place where a
    // missing box collider is caught.
    Framework::Required(m_boxCollider)->set_isTrigger(true);
    EventBus::get_instance()->AddListener<TobbinLevelChangeEvent>(
        EventBusHandler::Make(&CallHandleTobbinLevelChange, this));
    // Requiring the hero's collider here also covers ResizeCollider below, which dereferences it
    // unchecked.
    get_gameObject()->set_layer(Framework::Required(m_characterControllerBoxCollider)->get_gameObject()->get_layer());
    ResizeCollider();
    FixedUpdateService* service = Framework::Required(SimulatorPhaseService());
    service->add_EarlyFixedUpdate(Check());
    service->add_LateFixedUpdate(Check());
}

void CharacterControllerHitSimulator::OnDestroy()
{
    // The handler is built again from the same function and target as in Start; changing one side
    // alone would leave the listener registered for a destroyed object.
    EventBus::get_instance()->RemoveListener<TobbinLevelChangeEvent>(
        EventBusHandler::Make(&CallHandleTobbinLevelChange, this));
    // During shutdown the locator may already be disabled, and then there is no service to unhook
    // from.
    if (FixedUpdateService* service = SimulatorPhaseService())
    {
        service->remove_EarlyFixedUpdate(Check());
        service->remove_LateFixedUpdate(Check());
    }
}

void CharacterControllerHitSimulator::ResizeCollider()
{
    const float grow = 2.0f * (m_skinWidth + m_terrainDetectDistance);
    // With the defaults a hero box of 1 x 2 x 1 gives a trigger of 1.052 x 2.052 x 1.052. A
    // changed hero box has no effect here until this runs again.
    m_boxCollider->set_size(m_characterControllerBoxCollider->get_size() + Vector3(grow, grow, grow));
}

void CharacterControllerHitSimulator::AnnounceTo(SE::Collider* c)
{
    // Colliders whose object has no such component are ignored. The doodad receives the hero's
    // object, not the simulator's.
    if (auto* doodad = c->get_gameObject()->GetComponent<CharacterControllerHitDoodad>())
        doodad->HandleHit(m_characterControllerBoxCollider->get_gameObject());
}

void CharacterControllerHitSimulator::PerformCheck()
{
    SE::Bounds bounds = m_boxCollider->get_bounds();
    // The centre offset is added without scale or rotation, so the sum describes an unscaled,
    // unrotated object unless that offset is zero.
    const Vector3 expected = get_transform()->get_position() + m_boxCollider->get_center();
    if ((bounds.get_center() - expected).get_sqrMagnitude() > 0.001f)
    {
        Framework::LogError("Collider bound center does not match transform position! Actual: " +
                            Framework::Utf8(VectorHelper::GetString3(expected)) +
                            " collider: " + Framework::Utf8(VectorHelper::GetString3(bounds.get_center())));
        // Moves only the local copy, so the rays below start from the expected place while the
        // collider itself is left alone.
        bounds.set_center(expected);
    }
    Box* box = ScriptNew<Box>();
    box->set_bounds(bounds);
    const int32_t count = BoxHelper::GetBottomHits(box, 0.025f, kGroundMask, m_cachedHits);
    SE::GameObject* hero = m_characterControllerBoxCollider->get_gameObject();
    // Only the first count entries belong to this check; later slots may still hold hits from an
    // earlier one.
    for (int32_t i = 0; i < count; ++i)
    {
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
    auto* heroBox = movement != nullptr ? ScriptViewAs<BaseBoxController>(movement->get_controller()) : nullptr;
    ScriptArrayOf<MovingPlatform*>* platforms = room->get_movingPlatforms();
    if (platforms == nullptr)
        return;
    for (MovingPlatform* each : *platforms)
    {
        ICarryingPlatform* platform = ICarryingPlatform::Of(each);
        // The liveness test comes before the bounds test and guards the HandleHit call, since a
        // platform can outlast its hit doodad.
        if (platform != nullptr && Framework::IsAlive(platform->get_hitDoodad()) &&
            ManualBoxHelper::IsABottomHit(heroBox, platform->get_box()))
            platform->get_hitDoodad()->HandleHit(hero);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterControllerHitSimulator)
{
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
