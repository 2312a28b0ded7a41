/*
 * Moves the platform once per physics step in a fixed order: FixedUpdate has CountWeights refresh
 * the measured bounds and gather the riders, has UpdateSpeed turn the weight into a signed speed
 * (negative sinks, positive rises), then shifts platform and riders by the same height. The speed
 * carries over between steps, while the ends of the travel are the positions Start copied from the
 * markers. Ledge hangers come in through AddObject and RemoveObject, and the id event listened for
 * between OnEnable and OnDisable clears the flag that allows sinking.
 */
#include "Game/World/WeightedTilemap.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/controllers/BaseController.h"
#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Doodads/IWeight.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Time/GameTime.h"
#include "Game/World/TileMapHelper.h"
#include "Kits/Sk2d/TileMap.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Mathf.h"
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
void HandleWeightedIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<WeightedTilemap*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

bool Holds(const WeightedTilemap::Controllers& list, BaseController* controller)
{
    return std::find(list.begin(), list.end(), controller) != list.end();
}

// How fast a relieved platform's speed moves toward rising: quickly out of a sink, slowly off
// the rest, then faster as it gathers speed.
float FirstRiseRate(float speed)
{
    // The upper limits are exclusive: a platform at rest (0) gets the slow 0.1, and one at exactly
    // 0.2 already gets 1.0. UpdateSpeed adds a second step on top of this one.
    if (speed < 0.0f)
        return 8.0f;
    if (speed < 0.2f)
        return 0.1f;
    if (speed < 1.0f)
        return 1.0f;
    if (speed < 2.0f)
        return 4.0f;
    return 8.0f;
}
}

void WeightedTilemap::Awake()
{
    // Both lists are scratch space that each CountWeights call empties and refills.
    m_thingsWeHit.clear();
    m_thingsToMove.clear();
}

void WeightedTilemap::Start()
{
    if (Framework::IsAlive(m_tileMap))
    {
        // The map is built before it is measured and before its children get the terrain layer, so
        // both steps work on the finished tiles.
        m_tileMap->ForceBuild();
        m_bounds = TileMapHelper::GetBounds(m_tileMap);
        TobbinLayers::SetAllChildrenToLayer(m_tileMap->get_transform(), TobbinLayers::_terrain);
    }
    const Vector3 size = m_bounds.get_size();
    // A hair-thin strip as wide as the platform: with the top at 5 it is centred on 5.25, so a
    // character standing on the tiles crosses it with his body rather than his feet.
    m_controllerTestBounds = SE::Bounds(
        Vector3(m_bounds.get_center().x, m_bounds.get_max().y + kStripAboveTop, 0.0f), Vector3(size.x, kStripHeight, size.z));
    manuallyAttachedObjects.clear();
    // Copied once as world positions, so the ends of the travel stay put even if a marker moves
    // along with the platform.
    if (m_bottomLocation != nullptr)
        m_bottomPosition = static_cast<Vector2>(m_bottomLocation->get_position());
    if (m_topLocation != nullptr)
        m_topPosition = static_cast<Vector2>(m_topLocation->get_position());
    activated = true;
}

void WeightedTilemap::OnEnable()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleWeightedIdEvent, this));
}

void WeightedTilemap::OnDisable()
{
    // Has to name the same function and target as OnEnable, since a new handler is made here
    // instead of the first one being kept.
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleWeightedIdEvent, this));
}

void WeightedTilemap::AddObject(BaseController* controllerToAttach)
{
    // A controller is listed once however often it is added, so its weight counts once and a
    // single RemoveObject takes it off.
    if (!Holds(manuallyAttachedObjects, controllerToAttach))
        manuallyAttachedObjects.push_back(controllerToAttach);
}

void WeightedTilemap::RemoveObject(BaseController* controllerToDetach)
{
    if (auto found = std::find(manuallyAttachedObjects.begin(), manuallyAttachedObjects.end(), controllerToDetach);
        found != manuallyAttachedObjects.end())
        manuallyAttachedObjects.erase(found);
}

bool WeightedTilemap::get_paused()
{
    return GameplayManager::IsGameplayPaused();
}

void WeightedTilemap::HandleIdEvent(IdEvent* e)
{
    // An unset or empty deactivateEventId matches no event, so such a platform goes on sinking
    // under weight.
    ScriptString* id = e->get_eventId();
    if (deactivateEventId != nullptr && ScriptRuntime::StringLength(deactivateEventId) > 0 && id != nullptr &&
        ScriptStringEqual()(deactivateEventId, id))
        activated = false;
}

int32_t WeightedTilemap::GetWeightOf(ICharacterController* controller)
{
    // The order of the tests decides. The hero is recognised by his controller before any
    // component is looked at, and an IWeight goes before the Npc test, so an enemy that has one
    // keeps that weight even when completely dead.
    Tobbin* hero = Tobbin::get_instance();
    if (hero != nullptr && hero->get_tobbinMovementController() != nullptr &&
        static_cast<ICharacterController*>(hero->get_tobbinMovementController()->get_controller()) == controller)
        return Framework::Required(hero->get_stats())->get_level();
    SE::GameObject* owner = controller->get_gameObject();
    if (IWeight* weight = CvUtils::GetComponent<IWeight>(owner))
        return weight->get_weight();
    if (Npc* enemy = owner->GetComponent<Npc>())
        return enemy->get_completelyDead() ? 0 : 1;
    return 1;
}

bool WeightedTilemap::IntersectsHorizontally(ICharacterController* controller)
{
    const SE::Bounds box = controller->get_bounds();
    // Touching edges count as overlapping.
    return m_bounds.get_min().x <= box.get_max().x && m_bounds.get_max().x >= box.get_min().x;
}

int32_t WeightedTilemap::CountWeights(const Controllers& manuallyAttached, Controllers& collidersThatAreOnPlatform)
{
    // Only the centre follows the map; the size stays as Start measured it. This comes first
    // because the test strip is then placed from the refreshed top.
    if (Framework::IsAlive(m_tileMap))
    {
        const Vector2 center = TileMapHelper::GetCenter(m_tileMap);
        m_bounds.set_center(Vector3(center.x, center.y, m_bounds.get_center().z));
    }
    m_controllerTestBounds.set_center(
        Vector3(m_controllerTestBounds.get_center().x, m_bounds.get_max().y + kStripAboveTop, m_controllerTestBounds.get_center().z));
    m_thingsWeHit.clear();
    BaseController::ColliderRegistry* table = BaseController::get_allControllerColliders();
    for (int32_t i = 0; i < table->get_Count(); ++i)
        if (SE::Collider* collider = table->KeyAt(i);
            Framework::IsAlive(collider) && BoundsUtility::Intersect2D(collider->get_bounds(), m_controllerTestBounds))
            m_thingsWeHit.push_back(collider);
    m_thingsToMove.clear();
    int32_t weight = 0;
    // Attached controllers go in first and without a ground test, as a hanging one need not stand
    // on anything. Holds then keeps them from being weighed again when their collider also meets
    // the strip.
    for (BaseController* attached : manuallyAttached)
        if (Framework::IsAlive(attached))
        {
            m_thingsToMove.push_back(attached);
            weight += GetWeightOf(attached);
        }
    for (SE::Collider* collider : m_thingsWeHit)
    {
        BaseController* controller = nullptr;
        if (!table->TryGetValue(collider, &controller) || controller == nullptr || Holds(m_thingsToMove, controller))
            continue;
        // Crossing the strip is not enough: someone jumping past the platform's top has nothing
        // below him and adds no weight.
        if (controller->get_hitBelow())
        {
            m_thingsToMove.push_back(controller);
            weight += GetWeightOf(controller);
        }
    }
    collidersThatAreOnPlatform = m_thingsToMove;
    return weight;
}

void WeightedTilemap::UpdateSpeed(int32_t weight, float dt)
{
    // Weight 2 sets the slow sink at once, whatever the speed was. Weight 0 or 1, or a platform
    // switched off, ends in the last branch and rises, so a hero of level 1 alone does not sink
    // it.
    if (weight == 2 && activated)
        m_speed = kMiddleSinkSpeed;
    else if (weight >= 3 && activated)
    {
        // Begins at -0.5 unless already sinking faster: a platform rising at 2.0 jumps to -0.5
        // and, with a step of 0.02 s, goes on to -0.66 on its way to -2.0.
        m_speed = std::min(kHeavySinkStart, m_speed);
        m_speed = SE::Mathf::MoveTowards(m_speed, kHeavySinkSpeed, GameTime::get_fixedDeltaTime() * kHeavySinkRate);
    }
    else
    {
        // The two steps add up: at 0.02 s a platform at rest gains 0.002 twice and reaches 0.004,
        // while one sinking at -0.4 goes to -0.24 and then -0.16. With dt at 0 the speed holds.
        m_speed = SE::Mathf::MoveTowards(m_speed, kRiseSpeed, dt * FirstRiseRate(m_speed));
        const float secondRate = m_speed > 0.0f && m_speed < 0.2f ? 0.1f : 4.0f;
        m_speed = SE::Mathf::MoveTowards(m_speed, kRiseSpeed, dt * secondRate);
    }
}

void WeightedTilemap::FixedUpdate()
{
    if (!Framework::IsAlive(m_topLocation) || !Framework::IsAlive(m_bottomLocation))
        return;
    Controllers onPlatform;
    const int32_t weight = CountWeights(manuallyAttachedObjects, onPlatform);
    const float dt = get_paused() ? 0.0f : SE::Time::get_fixedDeltaTime();
    UpdateSpeed(weight, dt);

    SE::Transform* platform = get_transform();
    const Vector2 current = static_cast<Vector2>(platform->get_position());
    // Stops only at the end it is heading for, so a platform resting at the bottom can still leave
    // it once its speed turns positive. Height alone is compared.
    if ((m_speed < 0.0f && std::fabs(current.y - m_bottomPosition.y) < kEndTolerance) ||
        (m_speed > 0.0f && std::fabs(current.y - m_topPosition.y) < kEndTolerance))
    {
        m_speed = 0.0f;
        return;
    }
    if (m_speed > 0.0f)
    {
        const Vector2 next = Vector2::MoveTowards(current, m_topPosition, GameTime::get_fixedDeltaTime() * m_speed);
        // MoveTowards does not overshoot the marker, so the last step can be shorter than speed
        // times time; riders get the height really travelled.
        const float dy = next.y - current.y;
        for (BaseController* rider : onPlatform)
        {
            rider->set_position(rider->get_position() + Vector2(0.0f, dy));
            rider->GoToGround();
        }
        platform->set_position(Vector3(next.x, next.y, 0.0f));
    }
    else if (m_speed < 0.0f)
    {
        const Vector2 next = Vector2::MoveTowards(current, m_bottomPosition, dt * std::fabs(m_speed));
        // The platform goes down before its riders here, and up after them when rising, so it is
        // not moved into a rider still waiting for his shift.
        platform->set_position(Vector3(next.x, next.y, 0.0f));
        const float dy = next.y - current.y;
        for (BaseController* rider : onPlatform)
        {
            rider->set_position(rider->get_position() + Vector2(0.0f, dy));
            // A hanger beside the platform is carried down too, but with no tiles under him he is
            // not put on the ground.
            if (IntersectsHorizontally(rider))
                rider->GoToGround();
        }
    }
}
}

// The map and both markers are private yet set in the scene through SerializeField; the fields
// marked NotSerialized are run state and are not stored with it.
SCRIPT_MEMBERS(Corvane::Speck::WeightedTilemap)
{
    builder.Interface<Corvane::Speck::ILedgePlatform>();
    SCRIPT_FIELD(m_tileMap).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_topLocation).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_bottomLocation).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(deactivateEventId);
    SCRIPT_FIELD(m_controllerTestBounds).Private().NotSerialized();
    SCRIPT_FIELD(m_bounds).Private().NotSerialized();
    SCRIPT_FIELD(m_bottomPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_topPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_speed).Private().NotSerialized();
    SCRIPT_FIELD(activated).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(AddObject);
    SCRIPT_METHOD(RemoveObject);
    SCRIPT_METHOD(GetWeightOf);
    SCRIPT_METHOD(IntersectsHorizontally);
    SCRIPT_METHOD(get_paused);
    SCRIPT_METHOD(HandleIdEvent);
}
