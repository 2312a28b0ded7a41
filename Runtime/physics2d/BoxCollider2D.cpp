#include "Runtime/physics2d/BoxCollider2D.h"

#include <algorithm>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/physics2d/ConvexPolygon2D.h"
#include "Runtime/physics2d/box2d/Box2DTuning.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace box_collider2d
{
constexpr float kMinimumSide = 0.0001f;

Vector2f AtLeastMinimum(const Vector2f& size)
{
    return Vector2f{std::max(size.x, kMinimumSide), std::max(size.y, kMinimumSide)};
}
}

void BoxCollider2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void BoxCollider2D::Reset()
{
    Super::Reset();
    m_Size = Vector2f{1.0f, 1.0f};
    m_Center = Vector2f();
}

void BoxCollider2D::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        m_Size = Vector2f{bounds.extents.x * 2.0f, bounds.extents.y * 2.0f};
        m_Center = Vector2f{bounds.center.x, bounds.center.y};
        return;
    }
    m_Size = Vector2f{1.0f, 1.0f};
    m_Center = Vector2f();
}

void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    if (!IsFinite(m_Size))
        m_Size = Vector2f{1.0f, 1.0f};
    else
        m_Size = box_collider2d::AtLeastMinimum(m_Size);
    if (!IsFinite(m_Center))
        m_Center = Vector2f();
}

bool BoxCollider2D::SetSize(const Vector2f& size)
{
    if (!IsFinite(size))
        return false;
    if (size == m_Size)
        return true;
    m_Size = box_collider2d::AtLeastMinimum(size);
    Recreate(true, nullptr);
    return true;
}

bool BoxCollider2D::SetCenter(const Vector2f& center)
{
    if (!IsFinite(center))
        return false;
    if (center == m_Center)
        return true;
    m_Center = center;
    Recreate(true, nullptr);
    return true;
}

void BoxCollider2D::Create(const Rigidbody2D* ignored)
{
    if (!HasActiveGameObject())
        return;
    Matrix4x4f matrix;
    const Box2DBody body = CalculateColliderTransformation(ignored, matrix);
    const float halfWidth = m_Size.x * 0.5f;
    const float halfHeight = m_Size.y * 0.5f;
    const Vector2f corners[4] = {
        MapPoint(matrix, Vector2f{m_Center.x - halfWidth, m_Center.y - halfHeight}),
        MapPoint(matrix, Vector2f{m_Center.x + halfWidth, m_Center.y - halfHeight}),
        MapPoint(matrix, Vector2f{m_Center.x + halfWidth, m_Center.y + halfHeight}),
        MapPoint(matrix, Vector2f{m_Center.x - halfWidth, m_Center.y + halfHeight}),
    };
    Vector2f hull[kMaxPolygon2DVertices];
    int hullCount = 0;
    if (!IsValidPolygon2D(corners, 4, hull, hullCount))
        return;
    const Box2DShape shape = Box2DShape::Polygon(hull, hullCount, GetBox2DTuning().polygonRadius);
    CreateFixtures(body, &shape, 1);
}

template <class TransferFunction>
void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_OBJECT_SERIALIZE(BoxCollider2D)
