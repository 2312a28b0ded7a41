#include "Game/Loot/BaseLoot.h"

#include <cmath>
#include <utility>

#include "Game/Diagnostics/Diagnostics.h"
#include "Game/Math/VectorHelper.h"
#include "Game/Progress/PlayReader.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
constexpr float kLootSkin = 0.0001f;

// The hero as the detectors see him, read through the play above the records.
SE::Component* LootHero()
{
    PlayReader* play = PlayReader::get_current();
    return play != nullptr ? play->get_heroBody() : nullptr;
}

SE::Collider* LootColliderOf(SE::Component* owner)
{
    return static_cast<SE::Collider*>(owner->get_collider());
}

SE::Rigidbody* LootBodyOf(SE::Component* owner)
{
    return static_cast<SE::Rigidbody*>(owner->get_rigidbody());
}

SE::Vector2 LootFlat(SE::Vector3 v)
{
    return SE::Vector2(v.x, v.y);
}

// Loot rides along with what it lands on, but never with other loot: that goes back to its pool
// in its own time and would take a child along, switched off and never returned.
void SettleUnder(SE::Transform* loot, SE::Transform* support)
{
    if (support == nullptr || support->get_gameObject()->GetComponentInParent<BaseLoot>() != nullptr)
        return;
    loot->SetParent(support);
}

// The two edge guards differ only in the edge they watch: side -1 is the body's bottom, which
// crosses a floor moving down, +1 its top, which crosses a ceiling moving up.
float GuardedEdgeY(float centreY, float half, float side)
{
    return side < 0.0f ? centreY - half : centreY + half;
}

// Moves the guarded body to the spot and gives its guarded edge there.
SE::Vector2 PlaceGuardedBody(SE::Component* guard, SE::Vector2 position, float side)
{
    guard->get_transform()->set_position(SE::Vector3(position.x, position.y, 0.0f));
    SE::Collider* own = LootColliderOf(guard);
    const float half = own != nullptr ? own->get_bounds().get_extents().y : 0.0f;
    return SE::Vector2(position.x, GuardedEdgeY(position.y, half, side));
}

// One physics step of an edge guard. A collider switched on or off this step only records the
// change; while it stays on, an edge that moved toward the side since the last step casts a ray
// from where it was to where it is, and a hit puts the body back on the near side of the surface
// (then settle stops its body). The edge's position is kept for the next step while the collider is on.
void GuardEdge(SE::Component* guard, float side, int32_t layers, SE::Vector2& edgeLastFrame, bool& enabledLastFrame,
               void (*settle)(SE::Rigidbody*))
{
    SE::Collider* own = LootColliderOf(guard);
    const bool enabled = own != nullptr && own->get_enabled();
    SE::Transform* transform = guard->get_transform();
    if (enabled != enabledLastFrame)
    {
        enabledLastFrame = enabled;
        if (!enabled)
            return;
    }
    else
    {
        if (!enabled)
            return;
        const float half = own->get_bounds().get_extents().y;
        const SE::Vector3 position = transform->get_position();
        const SE::Vector2 edge(position.x, GuardedEdgeY(position.y, half, side));
        const bool movedTowardSide = side < 0.0f ? edgeLastFrame.y > edge.y : edgeLastFrame.y < edge.y;
        if (movedTowardSide)
        {
            const SE::Vector3 from(edgeLastFrame.x, edgeLastFrame.y, 0.0f);
            const SE::Vector3 path = SE::Vector3(edge.x, edge.y, 0.0f) - from;
            SE::RaycastHit hit{};
            if (SE::Physics::Raycast(from, path.get_normalized(), hit, path.get_magnitude(), layers))
            {
                DisplayContacts::DrawPoint(hit.get_point(), 1.0f);
                const float back = side < 0.0f ? hit.get_point().y + half + kLootSkin
                                                : hit.get_point().y - half - kLootSkin;
                transform->set_position(SE::Vector3(position.x, back, position.z));
                if (SE::Rigidbody* body = LootBodyOf(guard))
                    settle(body);
            }
        }
    }
    const SE::Vector3 now = transform->get_position();
    edgeLastFrame = SE::Vector2(now.x, GuardedEdgeY(now.y, own->get_bounds().get_extents().y, side));
}
}

void BaseLoot::Awake()
{
    SE::GameObject* object = get_gameObject();
    m_dontFallComponent = object->GetComponent<DontFallThroughGround>();
    if (!Framework::IsAlive(m_dontFallComponent))
        m_dontFallComponent = object->AddComponent<DontFallThroughGround>();
    m_dontGoThroughCeiling = object->GetComponent<DontGoThroughCeiling>();
    if (!Framework::IsAlive(m_dontGoThroughCeiling))
        m_dontGoThroughCeiling = object->AddComponent<DontGoThroughCeiling>();
    if (!Framework::IsAlive(m_tobbinDetector))
        m_tobbinDetector = object->GetComponentInChildren<TobbinDetector>();
}

void BaseLoot::InitDonts(SE::Vector2 startPosition)
{
    if (Framework::IsAlive(m_dontFallComponent))
    {
        m_dontFallComponent->UpdatePosition(startPosition);
        m_dontFallComponent->set_enabled(true);
    }
    if (Framework::IsAlive(m_dontGoThroughCeiling))
    {
        m_dontGoThroughCeiling->UpdatePosition(startPosition);
        m_dontGoThroughCeiling->set_enabled(true);
    }
}

void BaseLoot::OnCollisionEnter(SE::Collision* c)
{
    SE::Collider* own = LootColliderOf(this);
    if (own == nullptr || c == nullptr)
        return;
    const SE::Vector3 extents = own->get_bounds().get_extents();
    const float reach = extents.y + extents.x + kLootSkin;
    if (SE::Physics::Raycast(get_transform()->get_position(), SE::Vector3(0.0f, -1.0f, 0.0f), reach, _collisionMask))
        GoToGroundAndSleep(c->get_collider());
}

void BaseLoot::GoToGroundAndSleep(SE::Collider* c)
{
    SE::Rigidbody* body = LootBodyOf(this);
    if (body == nullptr)
        return;
    if (!body->get_isKinematic())
    {
        body->set_velocity(SE::Vector3(0.0f, 0.0f, 0.0f));
        body->set_isKinematic(true);
    }
    const float distance = SE::Time::get_fixedDeltaTime() * std::fabs(body->get_velocity().y);
    SE::RaycastHit hit{};
    if (body->SweepTest(SE::Vector3(0.0f, -1.0f, 0.0f), hit, distance))
    {
        const SE::Vector2 before = LootFlat(body->get_position());
        body->set_position(body->get_position() + SE::Vector3(0.0f, -(hit.get_distance() - kLootSkin), 0.0f));
        SettleUnder(get_transform(), hit.get_transform());
        Framework::LogInfo(std::to_string(GameTime::get_fixedFrameCount()) + " Moved from " +
                           Framework::Utf8(VectorHelper::GetString(before)) + " to " +
                           Framework::Utf8(VectorHelper::GetString3(body->get_position())) +
                           " in GoToGroundAndSleep()");
    }
    else if (c != nullptr)
        SettleUnder(get_transform(), c->get_transform());
    body->Sleep();
}

void DontFallThroughGround::UpdatePosition(SE::Vector2 currentWorldPosition)
{
    m_bottomPositionLastFrame = PlaceGuardedBody(this, currentWorldPosition, -1.0f);
}

void DontFallThroughGround::FixedUpdate()
{
    // A floor puts the body to sleep on it, kinematic or not.
    GuardEdge(this, -1.0f, m_collisionLayers, m_bottomPositionLastFrame, m_colliderEnabledLastFrame,
              [](SE::Rigidbody* body) {
                  if (!body->get_isKinematic())
                      body->set_velocity(SE::Vector3(0.0f, 0.0f, 0.0f));
                  body->Sleep();
              });
}

void DontGoThroughCeiling::UpdatePosition(SE::Vector2 currentWorldPosition)
{
    m_topPositionLastFrame = PlaceGuardedBody(this, currentWorldPosition, 1.0f);
}

void DontGoThroughCeiling::FixedUpdate()
{
    // Under a ceiling the body stays awake, so that it falls back.
    GuardEdge(this, 1.0f, m_collisionLayers, m_topPositionLastFrame, m_colliderEnabledLastFrame,
              [](SE::Rigidbody* body) {
                  if (!body->get_isKinematic())
                      body->set_velocity(SE::Vector3(0.0f, 0.0f, 0.0f));
              });
}

void TobbinDetector::Awake()
{
    m_cachedCollider = LootColliderOf(this);
}

void TobbinDetector::Start()
{
    if (!SE::Debug::get_isDebugBuild() || m_cachedCollider == nullptr || m_cachedCollider->get_isTrigger())
        return;
    Framework::LogWarning(Framework::TimePrefix() + " TobbinDetector " + Framework::Utf8(get_gameObject()->get_name()) +
                          " should have collider.isTrigger = true.");
    m_cachedCollider->set_isTrigger(true);
}

void TobbinDetector::OnTriggerStay(SE::Collider* incomingCollider)
{
    SE::Component* hero = LootHero();
    if (hero == nullptr || incomingCollider == nullptr ||
        !SE::Object::op_Equality(incomingCollider, hero->get_collider()))
        return;
    DispatchTobbinDetected();
}

void TobbinDetector::DispatchTobbinDetected()
{
    RaiseEvent(TobbinDetected);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseLoot)
{
    builder.Abstract();
    SCRIPT_FIELD(m_tobbinDetector).Protected();
    SCRIPT_FIELD(m_dontFallComponent).Private().NotSerialized();
    SCRIPT_FIELD(m_dontGoThroughCeiling).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnCollisionEnter);
}

SCRIPT_MEMBERS(Corvane::Speck::DontFallThroughGround)
{
    SCRIPT_FIELD(m_collisionLayers);
    SCRIPT_FIELD(m_bottomPositionLastFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_colliderEnabledLastFrame).Private().NotSerialized();
    SCRIPT_METHOD(FixedUpdate);
}

SCRIPT_MEMBERS(Corvane::Speck::DontGoThroughCeiling)
{
    SCRIPT_FIELD(m_collisionLayers);
    SCRIPT_FIELD(m_topPositionLastFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_colliderEnabledLastFrame).Private().NotSerialized();
    SCRIPT_METHOD(FixedUpdate);
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinDetector)
{
    SCRIPT_FIELD(m_cachedCollider).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnTriggerStay);
}
