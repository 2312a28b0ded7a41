#include "Runtime/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace circle_collider2d
{
constexpr float kMinimumRadius = 0.0001f;
constexpr float kMaximumRadius = 1000000.0f;
// A centre this far (squared) from the body's origin gives no shape, as a polygon's point does:
// the body's inertia about a centre past it does not fit a float.
constexpr float kMaximumCentreDistanceSquared = 1e12f;

// A radius that is not a number takes the minimum.
float ClampedRadius(float radius)
{
    return radius >= kMinimumRadius ? std::min(radius, kMaximumRadius) : kMinimumRadius;
}
}

void CircleCollider2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void CircleCollider2D::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector2f();
}

void CircleCollider2D::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        m_Radius = circle_collider2d::ClampedRadius(std::max(bounds.extents.x, bounds.extents.y));
        m_Center = Vector2f{bounds.center.x, bounds.center.y};
        return;
    }
    m_Radius = 0.5f;
    m_Center = Vector2f();
}

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = circle_collider2d::ClampedRadius(m_Radius);
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y))
        m_Center = Vector2f();
}

void CircleCollider2D::Create(const Rigidbody2D* ignored)
{
    Transform* transform = GetTransform();
    if (!HasActiveGameObject() || transform == nullptr)
        return;
    Matrix4x4f matrix;
    const Box2DBody body = CalculateColliderTransformation(ignored, matrix);
    const Vector3f scale = transform->GetWorldScaleLossy();
    const float radius = circle_collider2d::ClampedRadius(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    const Vector2f centre = MapPoint(matrix, m_Center);
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) ||
        centre.x * centre.x + centre.y * centre.y > circle_collider2d::kMaximumCentreDistanceSquared)
        return;
    const Box2DShape shape = Box2DShape::Circle(centre, radius);
    CreateFixtures(body, &shape, 1);
}

template <class TransferFunction>
void CircleCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_OBJECT_SERIALIZE(CircleCollider2D)
