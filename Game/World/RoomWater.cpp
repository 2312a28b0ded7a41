/*
 * Runs a room's pool as a box that reaches from the room's floor up to the height of the water
 * object, so moving the object moves the surface. An id from the event bus only picks a target
 * position; the fixed step walks there and fits box and quad again after each move. Contact with
 * the hero comes from the engine's trigger calls and from an overlap test in the fixed step, and
 * both go through the same enter and exit methods. The static queries read a box shared by the
 * class, which Awake sets.
 */
#include "Game/World/RoomWater.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/BruiserTobbinWater.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/Doodads/Liquid.h"
#include "Game/Doodads/LiquidSineWave.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "Game/World/KeyedTransform.h"
#include "Game/World/SpeckRoom.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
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
constexpr int32_t kFriendlyControllersLayer = 20;
constexpr int32_t kEnemyControllersLayer = 23;
constexpr float kArrivedSquared = 0.001f;
constexpr float kSplashLifetime = 5.0f;
const SE::Color kQuadColour(0.0f, 0.2901961f, 1.0f, 0.2666667f);
// The quad's depth. The box's own centre stands at -1000, behind the game camera (the hero's
// depth - 100), where nothing is drawn; the quad stands just behind the room's tiles and
// characters instead, in front of the backdrops, so the pool shows through the gap in the ground
// and its swimmer in front of it.
constexpr float kQuadDepth = 1.0f;

// The swimming and the placed objects below read the class-wide water through this face.
struct ClassWideWater final : IRoomWater
{
    float get_waterLevel() override { return RoomWater::get_waterLevel(); }
    float get_depth() override { return RoomWater::get_depth(); }
    SE::BoxCollider* get_boxCollider() override { return RoomWater::get_boxCollider(); }
};
// It has no state and forwards to the static getters, so a pointer to it stays good when another
// water takes over the shared box.
ClassWideWater s_classWideWater;

void HandleWaterIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<RoomWater*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

TobbinMovementController* WaterHeroMovement(Tobbin* hero)
{
    return hero != nullptr ? hero->get_tobbinMovementController() : nullptr;
}

SE::Collider* HeroCollider(Tobbin* hero)
{
    return hero != nullptr ? ScriptCastTo<SE::Collider>(hero->get_collider()) : nullptr;
}

int32_t HeroLevel(Tobbin* hero)
{
    return hero != nullptr && hero->get_stats() != nullptr ? hero->get_stats()->get_level() : 0;
}
}

IRoomWater* FindRoomWater()
{
    return &s_classWideWater;
}

void RoomWater::Awake()
{
    auto* box = get_gameObject()->GetComponent<SE::BoxCollider>();
    if (box != nullptr)
    {
        // The box may not have its real size before Start, and an enabled trigger could report
        // contacts that are not there.
        box->set_enabled(false);
        box->set_isTrigger(true);
    }
    if (auto* body = get_gameObject()->GetComponent<SE::Rigidbody>())
        body->set_isKinematic(true);
    get_gameObject()->set_layer(_waterLayer);
    m_boxCollider = box;

    m_quadObject = SE::GameObject::CreatePrimitive(SE::PrimitiveType::Quad);
    // The primitive brings its own collider, which as a solid one could stop bodies in the pool.
    if (auto* quadCollider = ScriptCastTo<SE::Collider>(m_quadObject->get_collider()))
        quadCollider->set_isTrigger(true);
    m_quadObject->get_transform()->set_parent(get_transform());
    if (auto* renderer = ScriptCastTo<SE::Renderer>(m_quadObject->get_renderer()))
    {
        SE::Material* material = renderer->get_material();
        if (SE::Shader* shader = SE::Shader::Find(Framework::Text(kQuadShader)))
            material->set_shader(shader);
        material->set_color(kQuadColour);
    }
    ResizeCollider();

    // The heavy form sinks through the water instead of swimming.
    get_gameObject()->AddComponent<BruiserTobbinWater>();
    m_eventPositionsDictionary = ScriptNew<EventPositions>();
    FillEventPositionsDictionary(m_eventPositionsDictionary, m_eventPositions);
    const Vector3 position = get_transform()->get_position();
    // The water starts at its own target and so rests until an id names another; a zero target
    // would send it toward the origin.
    m_targetPosition = Vector2(position.x, position.y);
    if (m_splashEffectPrefab == nullptr)
        Framework::LogWarning("RoomWater is missing splash prefab.");
}

void RoomWater::Start()
{
    // Objects woken together wake in no order that puts the room first, so the room may have had
    // no bounds when Awake sized the box; by Start every one of them has woken.
    ResizeCollider();
    if (SE::BoxCollider* box = m_boxCollider.Get())
        box->set_enabled(true);
    CreateLiquidSurface();
}

void RoomWater::OnEnable()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleWaterIdEvent, this));
}

void RoomWater::OnDisable()
{
    // Made from the same function and target as in OnEnable, so that the bus can match the handler
    // it has to drop.
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleWaterIdEvent, this));
}

void RoomWater::FillEventPositionsDictionary(EventPositions* dict,
                                             System::Collections::Generic::List<KeyedTransform*>* list)
{
    if (dict == nullptr || list == nullptr)
        return;
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        KeyedTransform* entry = (*list)[i];
        // The first entry with a key wins: of two with the same key at heights 4 and 9, the water
        // uses 4. Positions are read once, so a marker that moves later changes nothing.
        if (entry == nullptr || entry->idKey == nullptr || ScriptRuntime::StringLength(entry->idKey) == 0 ||
            !Framework::IsAlive(entry->transformValue) || dict->ContainsKey(entry->idKey))
            continue;
        const Vector3 at = entry->transformValue->get_position();
        dict->Add(entry->idKey, Vector2(at.x, at.y));
    }
}

// An id that is not among the keys leaves the target alone. One that comes during a move turns the
// water from where it stands.
void RoomWater::HandleIdEvent(IdEvent* e)
{
    Vector2 target;
    if (e->get_eventId() != nullptr && m_eventPositionsDictionary->TryGetValue(e->get_eventId(), &target))
        m_targetPosition = target;
}

Vector3 RoomWater::get_targetWorldCenter()
{
    const Vector3 position = get_transform()->get_position();
    if (!Framework::IsAlive(m_parentRoom))
        return position;
    const SE::Bounds room = m_parentRoom->get_bounds();
    // With the room's floor at 0 and the object at height 6, y is 3. ResizeCollider uses only x
    // and y of this point.
    return Vector3(room.get_center().x, (room.get_min().y + position.y) / 2.0f, -1000.0f);
}

Vector3 RoomWater::get_targetSize()
{
    if (!Framework::IsAlive(m_parentRoom))
    {
        SE::BoxCollider* box = m_boxCollider.Get();
        return box != nullptr ? box->get_size() : Vector3(0.0f, 0.0f, 0.0f);
    }
    const SE::Bounds room = m_parentRoom->get_bounds();
    // Floor 0 and object height 6 give a height of 6. The large depth keeps a difference in z from
    // deciding whether the hero overlaps the box.
    return Vector3(room.get_size().x, get_transform()->get_position().y - room.get_min().y, 255.0f);
}

void RoomWater::ResizeCollider()
{
    const Vector3 centre = get_targetWorldCenter();
    const Vector3 size = get_targetSize();
    const Vector3 position = get_transform()->get_position();
    if (SE::BoxCollider* box = m_boxCollider.Get())
    {
        // The centre is local to the object: 3 - 6 = -3. A box 6 high around -3 reaches from -6 to
        // 0, so on an unscaled object its top is the object's own height, which is the water
        // level.
        const Vector3 local(centre.x - position.x, centre.y - position.y, 0.0f);
        if (box->get_center() != local)
            box->set_center(local);
        if (box->get_size() != size)
            box->set_size(size);
    }
    if (m_quadObject != nullptr)
    {
        // As a child the quad has already moved by the full step, but its centre rises only half
        // as far as the surface, so it is placed anew in the world.
        m_quadObject->get_transform()->set_position(Vector3(centre.x, centre.y, kQuadDepth));
        m_quadObject->get_transform()->set_localScale(size);
    }
}

namespace
{
// How far a surface's waves reach above its rest line: the sum of their amplitudes.
float HighestCrest(Liquid* surface)
{
    // Amplitudes of 0.1 and -0.05 give 0.15, as if all crests met at one point. A wave without a
    // positive period adds nothing.
    float crest = 0.0f;
    if (ScriptArrayOf<LiquidSineWave*>* waves = surface->m_defaultSineWaves)
        for (int32_t i = 0; i < waves->GetLength(); ++i)
            if (LiquidSineWave* wave = (*waves)[i]; wave != nullptr && wave->period > 0.0f)
                crest += std::fabs(wave->amplitude);
    return crest;
}
}

void RoomWater::CreateLiquidSurface()
{
    if (m_waterSurfacePrefab == nullptr)
        return;
    // The strip spans the whole room: standing half a unit above the water's level, it showed over
    // the ground a pool is filled to. Below the level its body hides behind the room's tiles, and
    // its highest crest reaches the level, so the surface shows over the water alone.
    const Vector3 at =
        get_transform()->get_position() + Vector3(-0.5f, -HighestCrest(m_waterSurfacePrefab), 0.501f);
    auto* surface = ScriptCastTo<Liquid>(SE::Object::Instantiate(m_waterSurfacePrefab, at, SE::Quaternion::get_identity()));
    if (surface == nullptr)
        return;
    surface->get_transform()->set_parent(get_transform());
    surface->SpawnWater(get_targetSize().x);
}

void RoomWater::FixedUpdate()
{
    // A pause stops the water, but the hero tests further down still run.
    if (GameplayManager::get_instance() != nullptr && !GameplayManager::IsGameplayPaused())
    {
        const Vector3 position = get_transform()->get_position();
        const Vector3 target(m_targetPosition.x, m_targetPosition.y, 0.0f);
        // A step below zero would carry the water away from its target for good, out of its room.
        const float step = std::max(0.0f, SE::Time::get_fixedDeltaTime() * m_speed);
        // The limit is on the squared distance, so the water has arrived within about 0.03 units.
        // Depth counts too: water placed off z 0 by more than that moves at least once, and that
        // move sets z to 0.
        if (step > 0.0f && Vector3::SqrMagnitude(position - target) > kArrivedSquared)
        {
            const Vector3 moved = Vector3::MoveTowards(position, target, step);
            get_transform()->set_position(Vector3(moved.x, moved.y, 0.0f));
            // The box hangs from the object, so when the surface rises from 6 to 7 the height must
            // grow from 6 to 7 as well, or the bottom would lift off the room's floor.
            ResizeCollider();
        }
    }
    Tobbin* hero = Tobbin::get_instance();
    SE::Collider* heroCollider = HeroCollider(hero);
    if (heroCollider == nullptr)
        return;
    const bool inBounds = get_tobbinInBounds();
    const bool underWater = get_tobbinUnderWater();
    // Overlap and swimming are compared, and only a mismatch calls a trigger method by hand. The
    // level is tested here as well because the enter method would otherwise look for a splash on
    // each step that a hero of level 3 or more stands in the pool.
    if (inBounds && !underWater && HeroLevel(hero) < 3)
        OnTriggerEnter(heroCollider);
    else if (!inBounds && underWater)
        OnTriggerExit(heroCollider);
}

void RoomWater::OnTriggerEnter(SE::Collider* col)
{
    const SE::Bounds bounds = col->get_bounds();
    const Vector3 centre = bounds.get_center();
    // The point has the collider's own x and z, so height alone decides: at a level of 5 a body
    // from 4 to 6 splashes and one wholly below does not. This comes before the hero checks, so
    // other bodies splash too.
    if (bounds.Contains(Vector3(centre.x, get_waterLevel(), centre.z)))
        PlaySplash(col);
    Tobbin* hero = Tobbin::get_instance();
    TobbinMovementController* movement = WaterHeroMovement(hero);
    if (movement == nullptr || get_tobbinUnderWater() || hero->get_isDying() ||
        col->get_gameObject()->GetComponent<Tobbin>() == nullptr || movement->isJumpingUp || HeroLevel(hero) > 2)
        return;
    Framework::LogInfo(Framework::RealTimeAndBlank() + "Tobbin entered water.");
    BaseController* controller = movement->get_controller();
    const Vector2 velocity = controller->get_velocity();
    // Only a fast fall is cut: -10 becomes -3, while -2 or a rise is kept, as is the sideways
    // speed.
    if (velocity.y < kEntrySpeed)
        controller->set_velocity(Vector2(velocity.x, kEntrySpeed));
    movement->EnterWater();
}

void RoomWater::OnTriggerStay(SE::Collider* col)
{
    Tobbin* hero = Tobbin::get_instance();
    TobbinMovementController* movement = WaterHeroMovement(hero);
    if (movement == nullptr || col != HeroCollider(hero))
        return;
    // Without these tests a hero who swims or jumps across the surface would set off the splash
    // again on each call.
    if (HeroLevel(hero) != 3 && !movement->isJumpingUp && !get_tobbinUnderWater())
        OnTriggerEnter(col);
}

void RoomWater::OnTriggerExit(SE::Collider* col)
{
    if (col->get_gameObject()->GetComponent<Tobbin>() == nullptr)
        return;
    Framework::LogInfo(Framework::RealTimeAndBlank() + "Tobbin exited water.");
    // Unlike entry, leaving has no test of level or state, so the movement hears of it in any
    // form.
    if (TobbinMovementController* movement = WaterHeroMovement(Tobbin::get_instance()))
        movement->ExitWater();
}

void RoomWater::PlaySplash(SE::Collider* col)
{
    const int32_t layer = col->get_gameObject()->get_layer();
    if (layer == kFriendlyControllersLayer || (layer == kEnemyControllersLayer && m_splashEffectPrefab != nullptr))
    {
        Anim* splash = Doodad::InstantiateAnim(m_splashEffectPrefab, get_transform());
        if (splash == nullptr)
            return;
        splash->get_transform()->set_position(Vector3(col->get_bounds().get_center().x, get_waterLevel(), 0.0f));
        splash->Play();
        SE::Object::Destroy(splash->get_gameObject(), kSplashLifetime);
    }
    AudioSingleton::PlaySoundAtMostEvery(AudioSingletonEnum::WaterSplash, GameTime::get_gameTime(),
                                         splashSfxPlayInterval, splashSfxLastPlayed);
}

float RoomWater::get_waterLevel()
{
    SE::BoxCollider* box = m_boxCollider.Get();
    return box != nullptr ? box->get_bounds().get_max().y : 0.0f;
}

float RoomWater::get_depth()
{
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    BaseController* controller = movement != nullptr ? movement->get_controller() : nullptr;
    if (m_boxCollider.Get() == nullptr || controller == nullptr)
        return 0.0f;
    // A surface at 5 and a controller at 3.5 give 1.5; a controller above the surface gives a
    // negative depth.
    return get_waterLevel() - controller->get_position().y;
}

bool RoomWater::get_tobbinInBounds()
{
    SE::BoxCollider* box = m_boxCollider.Get();
    SE::Collider* heroCollider = HeroCollider(Tobbin::get_instance());
    return box != nullptr && heroCollider != nullptr && box->get_bounds().Intersects(heroCollider->get_bounds());
}

bool RoomWater::get_tobbinUnderWater()
{
    // This asks the movement's state and not the position, so it can differ from the overlap;
    // FixedUpdate acts on that difference.
    TobbinMovementController* movement = WaterHeroMovement(Tobbin::get_instance());
    return movement != nullptr && movement->get_nonBruiserTobbinIsSwimming();
}
}

SCRIPT_MEMBERS(Corvane::Speck::RoomWater)
{
    // SerializeField marks what the scene supplies; the NotSerialized fields are filled at run
    // time. The shared box is static and is not listed.
    SCRIPT_FIELD(m_parentRoom).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_eventPositions).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_speed).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_waterSurfacePrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_splashEffectPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(splashSfxLastPlayed).Private().NotSerialized();
    SCRIPT_FIELD(m_quadObject).Private().NotSerialized();
    SCRIPT_FIELD(m_eventPositionsDictionary).Private().NotSerialized();
    SCRIPT_FIELD(m_targetPosition).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnTriggerExit);
    SCRIPT_METHOD(get_waterLevel);
    SCRIPT_METHOD(get_depth);
}
