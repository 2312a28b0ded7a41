/*
 * Keeps a list of local points and turns them into edge fixtures on a body. The resets and
 * SetPoints fill the list, and SetPoints then asks for a rebuild. Create maps the points through
 * the collider's matrix, thins them and hands over one shape per remaining segment. Thinning works
 * on a copy, so the stored points stay as they were given.
 */
#include "Runtime/physics2d/EdgeCollider2D.h"

#include <vector>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/physics2d/box2d/Box2DTuning.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace edge_collider2d
{
// Points closer than this (squared) to the previous kept one are dropped.
constexpr float kMinimumPointDistanceSquared = 0.00005025f;
// Bounds narrower than this give the default edge.
constexpr float kMinimumBoundsExtent = 0.00005025f;
}

void EdgeCollider2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void EdgeCollider2D::Reset()
{
    Super::Reset();
    const Vector2f points[2] = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
    m_Points.assign(points, points + 2);
}

// Fits a horizontal edge through the middle of the game object's local bounds, or falls back to an
// edge of length 1 when they are too narrow. With no game object or no bounds, this method sets no
// points itself.
void EdgeCollider2D::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !CalculateLocalAABB(*gameObject, bounds))
        return;
    if (bounds.extents.x >= edge_collider2d::kMinimumBoundsExtent)
    {
        // With centre (1, 0.5) and extents.x 2 the edge runs from (-1, 0.5) to (3, 0.5).
        const Vector2f points[2] = {{bounds.center.x - bounds.extents.x, bounds.center.y},
                                    {bounds.center.x + bounds.extents.x, bounds.center.y}};
        SetPoints(points, 2);
        return;
    }
    const Vector2f points[2] = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
    SetPoints(points, 2);
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, size_t count)
{
    if (count < 2)
        return false;
    m_Points.assign(points, points + count);
    Recreate(true, nullptr);
    return true;
}

void EdgeCollider2D::Create(const Rigidbody2D* ignored)
{
    if (!HasActiveGameObject() || m_Points.size() < 2)
        return;
    Matrix4x4f matrix;
    const Box2DBody body = CalculateColliderTransformation(ignored, matrix);
    std::vector<Vector2f> kept;
    kept.reserve(m_Points.size());
    for (const Vector2f& point : m_Points)
    {
        // Distances are compared after mapping, so what counts as too close depends on the matrix
        // as well as on the stored coordinates.
        const Vector2f mapped = MapPoint(matrix, point);
        if (!kept.empty())
        {
            const float dx = mapped.x - kept.back().x;
            const float dy = mapped.y - kept.back().y;
            // The negation makes a NaN distance drop the point as well.
            if (!(dx * dx + dy * dy > edge_collider2d::kMinimumPointDistanceSquared))
                continue;
        }
        kept.push_back(mapped);
    }
    if (kept.size() < 2)
        return;
    // The library's chains collide from one side only; separate two-sided edges do from both.
    const float radius = GetBox2DTuning().polygonRadius;
    std::vector<Box2DShape> edges;
    edges.reserve(kept.size() - 1);
    // Three kept points give two edges; the last point is not joined to the first.
    for (size_t i = 0; i + 1 < kept.size(); ++i)
        edges.push_back(Box2DShape::Edge(kept[i], kept[i + 1], radius));
    CreateFixtures(body, edges.data(), static_cast<int>(edges.size()));
}

template <class TransferFunction>
void EdgeCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Points, "m_Points");
}

IMPLEMENT_OBJECT_SERIALIZE(EdgeCollider2D)
