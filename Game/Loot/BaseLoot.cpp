#include "Game/Loot/BaseLoot.h"

#include <cmath>

#include "Game/Characters/Tobbin.h"
#include "Game/Input/debug/Diagnostics.h"
#include "Game/Presentation/VectorHelper.h"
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
    get_transform()->set_position(SE::Vector3(currentWorldPosition.x, currentWorldPosition.y, 0.0f));
    SE::Collider* own = LootColliderOf(this);
    const float half = own != nullptr ? own->get_bounds().get_extents().y : 0.0f;
    m_bottomPositionLastFrame = SE::Vector2(currentWorldPosition.x, currentWorldPosition.y - half);
}

void DontFallThroughGround::FixedUpdate()
{
    SE::Collider* own = LootColliderOf(this);
    const bool enabled = own != nullptr && own->get_enabled();
    SE::Transform* transform = get_transform();
    if (enabled != m_colliderEnabledLastFrame)
    {
        m_colliderEnabledLastFrame = enabled;
        if (!enabled)
            return;
    }
    else
    {
        if (!enabled)
            return;
        const float half = own->get_bounds().get_extents().y;
        const SE::Vector3 position = transform->get_position();
        const SE::Vector2 bottom(position.x, position.y - half);
        if (m_bottomPositionLastFrame.y > bottom.y)
        {
            const SE::Vector3 from(m_bottomPositionLastFrame.x, m_bottomPositionLastFrame.y, 0.0f);
            const SE::Vector3 path = SE::Vector3(bottom.x, bottom.y, 0.0f) - from;
            SE::RaycastHit hit{};
            if (SE::Physics::Raycast(from, path.get_normalized(), hit, path.get_magnitude(), m_collisionLayers))
            {
                DisplayContacts::DrawPoint(hit.get_point(), 1.0f);
                transform->set_position(SE::Vector3(position.x, hit.get_point().y + half + kLootSkin, position.z));
                if (SE::Rigidbody* body = LootBodyOf(this))
                {
                    if (!body->get_isKinematic())
                        body->set_velocity(SE::Vector3(0.0f, 0.0f, 0.0f));
                    body->Sleep();
                }
            }
        }
    }
    const SE::Vector3 now = transform->get_position();
    m_bottomPositionLastFrame = SE::Vector2(now.x, now.y - own->get_bounds().get_extents().y);
}

void DontGoThroughCeiling::UpdatePosition(SE::Vector2 currentWorldPosition)
{
    get_transform()->set_position(SE::Vector3(currentWorldPosition.x, currentWorldPosition.y, 0.0f));
    SE::Collider* own = LootColliderOf(this);
    const float half = own != nullptr ? own->get_bounds().get_extents().y : 0.0f;
    m_topPositionLastFrame = SE::Vector2(currentWorldPosition.x, currentWorldPosition.y + half);
}

void DontGoThroughCeiling::FixedUpdate()
{
    SE::Collider* own = LootColliderOf(this);
    const bool enabled = own != nullptr && own->get_enabled();
    SE::Transform* transform = get_transform();
    if (enabled != m_colliderEnabledLastFrame)
    {
        m_colliderEnabledLastFrame = enabled;
        if (!enabled)
            return;
    }
    else
    {
        if (!enabled)
            return;
        const float half = own->get_bounds().get_extents().y;
        const SE::Vector3 position = transform->get_position();
        const SE::Vector2 top(position.x, position.y + half);
        if (m_topPositionLastFrame.y < top.y)
        {
            const SE::Vector3 from(m_topPositionLastFrame.x, m_topPositionLastFrame.y, 0.0f);
            const SE::Vector3 path = SE::Vector3(top.x, top.y, 0.0f) - from;
            SE::RaycastHit hit{};
            if (SE::Physics::Raycast(from, path.get_normalized(), hit, path.get_magnitude(), m_collisionLayers))
            {
                DisplayContacts::DrawPoint(hit.get_point(), 1.0f);
                transform->set_position(SE::Vector3(position.x, hit.get_point().y - half - kLootSkin, position.z));
                SE::Rigidbody* body = LootBodyOf(this);
                if (body != nullptr && !body->get_isKinematic())
                    body->set_velocity(SE::Vector3(0.0f, 0.0f, 0.0f));
            }
        }
    }
    const SE::Vector3 now = transform->get_position();
    m_topPositionLastFrame = SE::Vector2(now.x, now.y + own->get_bounds().get_extents().y);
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
    Tobbin* hero = Tobbin::get_instance();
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
