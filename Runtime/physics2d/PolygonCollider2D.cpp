/*
 * Turns outline paths into convex Box2D fixtures. Create reads the paths through the virtual
 * GetPaths, maps them into body space, decomposes them together and hands the pieces that pass the
 * polygon check to CreateFixtures. PolygonCollider2D supplies the paths from m_Poly, filled by
 * serialization, from a sprite's outline or with a regular polygon. Changing m_Poly makes no
 * fixtures by itself: the collider has to be created again, which RecreateCollider asks for.
 */
#include "Runtime/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/physics2d/ConvexPolygon2D.h"
#include "Runtime/physics2d/PathDecomposition2D.h"
#include "Runtime/physics2d/box2d/Box2DTuning.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/textures/Sprite.h"

namespace polygon_collider2d
{
// Consecutive points closer than this (squared) are one.
constexpr float kWeldDistanceSquared = 0.000025f;
// A point this far (squared) from the body's origin makes its path useless.
constexpr float kMaximumDistanceSquared = 1e12f;
constexpr float kTwoPi = 6.28318530718f;

float DistanceSquared(const Vector2f& a, const Vector2f& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The path in body space, consecutive duplicates welded; empty when a point is not finite or
// too far away.
Polygon2DPath TransformPath2D(const Polygon2D::Path& path, const Matrix4x4f& matrix)
{
    // Each point is compared with the last one kept, not the last one read. Points 0.004 apart
    // weld, as 0.000016 is below the limit; points 0.006 apart give 0.000036 and both stay.
    Polygon2DPath mapped;
    mapped.reserve(path.size());
    for (const Vector2f& point : path)
    {
        const Vector3f p = matrix.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
        // The finite tests are needed beside the distance test, since a comparison with NaN is
        // false and would let the point through. The z value counts towards the distance although
        // it is dropped afterwards.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
            p.x * p.x + p.y * p.y + p.z * p.z > kMaximumDistanceSquared)
            return Polygon2DPath();
        const Vector2f flat{p.x, p.y};
        if (mapped.empty() || DistanceSquared(flat, mapped.back()) > kWeldDistanceSquared)
            mapped.push_back(flat);
    }
    return mapped;
}
}

void PolygonColliderBase2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void PolygonColliderBase2D::Create(const Rigidbody2D* ignored)
{
    using namespace polygon_collider2d;
    if (!HasActiveGameObject())
        return;
    const Polygon2D& paths = GetPaths();
    if (paths.GetPathCount() == 0 || paths.GetPath(0).size() <= 2)
        return;
    Matrix4x4f matrix;
    const Box2DBody body = CalculateColliderTransformation(ignored, matrix);

    std::vector<Polygon2DPath> contours;
    // All contours are gathered before decomposing, because a path can only cut a hole in another
    // when both are processed together.
    for (size_t i = 0; i < paths.GetPathCount(); ++i)
        if (paths.GetPath(i).size() >= 3)
            contours.push_back(TransformPath2D(paths.GetPath(i), matrix));
    if (contours.empty())
        return;
    std::vector<Polygon2DPath> pieces;
    if (!DecomposePaths2D(contours, kMaxPolygon2DVertices, pieces) || pieces.empty())
        return;

    const float radius = GetBox2DTuning().polygonRadius;
    std::vector<Box2DShape> shapes;
    shapes.reserve(pieces.size());
    for (const Polygon2DPath& piece : pieces)
    {
        // The points of a piece are welded again, since pieces are new polygons whose neighbouring
        // points may lie too close. A piece left with fewer than three points is skipped without
        // affecting the others.
        Vector2f kept[kMaxPolygon2DVertices];
        int keptCount = 0;
        for (const Vector2f& point : piece)
            if (keptCount < kMaxPolygon2DVertices &&
                (keptCount == 0 || DistanceSquared(point, kept[keptCount - 1]) > kWeldDistanceSquared))
                kept[keptCount++] = point;
        Vector2f hull[kMaxPolygon2DVertices];
        int hullCount = 0;
        if (keptCount >= 3 && IsValidPolygon2D(kept, keptCount, hull, hullCount))
            shapes.push_back(Box2DShape::Polygon(hull, hullCount, radius));
    }
    if (!shapes.empty())
        CreateFixtures(body, shapes.data(), static_cast<int>(shapes.size()));
}

void PolygonCollider2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void PolygonCollider2D::Reset()
{
    Super::Reset();
    CreateRegularPolygon(5, 1.0f, 1.0f, 0.0f, 0.0f);
}

void PolygonCollider2D::SmartReset()
{
    Super::SmartReset();
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr)
    {
        auto* renderer = static_cast<SpriteRenderer*>(gameObject->QueryComponentExactClassID(SpriteRenderer::kClassID));
        if (const Sprite* sprite = renderer != nullptr ? DereferencePPtr<Sprite>(renderer->GetSpriteInstanceID()) : nullptr)
        {
            // An outline without paths falls through to the bounds below.
            m_Poly.GenerateFromSprite(*sprite, 200, true, Vector2f(), 0.25f);
            if (m_Poly.GetPathCount() != 0)
                return;
        }
        AABB bounds;
        if (CalculateLocalAABB(*gameObject, bounds))
        {
            // The larger half extent is used for both axes: extents (2, 0.5) give radius 2. The
            // negated test replaces a NaN radius by 1 as well as a zero one.
            float radius = std::max(bounds.extents.x, bounds.extents.y);
            if (!(radius > 0.0f))
                radius = 1.0f;
            CreateRegularPolygon(5, radius, radius, bounds.center.x, bounds.center.y);
            return;
        }
    }
    CreateRegularPolygon(5, 1.0f, 1.0f, 0.0f, 0.0f);
}

void PolygonCollider2D::RecreateCollider()
{
    Recreate(true, nullptr);
}

void PolygonCollider2D::CreateRegularPolygon(int sides, float radiusX, float radiusY, float centerX, float centerY)
{
    // Four sides of radius 1 around the origin give (0, 1), (1, 0), (0, -1), (-1, 0). With zero or
    // negative sides the loop never divides, the reserve stays at 0 and an empty path is stored,
    // from which Create makes nothing.
    Polygon2D::Path path;
    path.reserve(static_cast<size_t>(std::max(sides, 0)));
    for (int k = 0; k < sides; ++k)
    {
        const float angle = static_cast<float>(k) * (polygon_collider2d::kTwoPi / static_cast<float>(sides));
        path.push_back(Vector2f{std::sin(angle) * radiusX + centerX, std::cos(angle) * radiusY + centerY});
    }
    m_Poly.SetPathCount(1);
    m_Poly.SetPath(0, path);
}

template <class TransferFunction>
void PolygonCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Poly, "m_Poly");
}

IMPLEMENT_OBJECT_SERIALIZE(PolygonCollider2D)
