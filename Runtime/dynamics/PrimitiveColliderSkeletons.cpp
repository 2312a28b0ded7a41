/*
 * Builds three collision meshes from already scaled dimensions. Each builder fills a local point
 * array, pairs it with a fixed index table and passes both to one template, which wraps them in a
 * mesh description for the kit. The points live on the builder's stack, so the description is
 * valid only during that call.
 */
#include "Runtime/dynamics/PrimitiveColliderSkeletons.h"

#include <cstdint>

#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"

namespace primitive_skeletons
{
// Both counts are deduced from the array types, so they follow the tables when points or triangles
// are added.
template <size_t PointCount, size_t TriangleCount>
KitSkeleton* MakeSkeleton(const Vector3f (&points)[PointCount], const uint32_t (&triangles)[TriangleCount][3])
{
    PhysicsKit* kit = GetPhysicsKit();
    if (kit == nullptr)
        return nullptr;
    KitSimpleTriangleMesh mesh;
    mesh.points = points;
    mesh.pointCount = PointCount;
    // The rows lie back to back, so corner c of triangle t is index 3 * t + c.
    mesh.triangles = &triangles[0][0];
    mesh.triangleCount = TriangleCount;
    return kit->CreateCCDSkeleton(mesh);
}
}

KitSkeleton* BuildBoxSkeleton(const Vector3f& halfExtents)
{
    // Point i: x negative with bit 4, y positive with bit 2, z positive with bit 1.
    Vector3f points[8];
    // For i = 5 (bits 4 and 1) the point is (-x, -y, +z).
    for (int i = 0; i < 8; ++i)
        points[i] = Vector3f((i & 4) != 0 ? -halfExtents.x : halfExtents.x,
                             (i & 2) != 0 ? halfExtents.y : -halfExtents.y,
                             (i & 1) != 0 ? halfExtents.z : -halfExtents.z);
    // Each two rows in turn make one face: points 0 to 3 have bit 4 clear and form the +x face.
    // Changing the bit scheme above means rewriting this table.
    static const uint32_t kTriangles[12][3] = {{0, 1, 3}, {0, 3, 2}, {3, 7, 6}, {3, 6, 2}, {1, 5, 7}, {1, 7, 3},
                                               {4, 6, 7}, {4, 7, 5}, {1, 0, 4}, {5, 1, 4}, {4, 0, 2}, {4, 2, 6}};
    return primitive_skeletons::MakeSkeleton(points, kTriangles);
}

KitSkeleton* BuildSphereSkeleton(float radius)
{
    const float s = radius;
    const Vector3f points[6] = {Vector3f(0, -s, 0), Vector3f(-s, 0, 0), Vector3f(0, 0, -s),
                                Vector3f(s, 0, 0),  Vector3f(0, 0, s),  Vector3f(0, s, 0)};
    // Four triangles fan out from the bottom point 0 and four from the top point 5, sharing the
    // ring 1 to 4.
    static const uint32_t kTriangles[8][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1},
                                              {5, 2, 1}, {5, 3, 2}, {5, 4, 3}, {5, 1, 4}};
    return primitive_skeletons::MakeSkeleton(points, kTriangles);
}

KitSkeleton* BuildCapsuleSkeleton(float radius, float height)
{
    const float r = radius;
    const float h = height;
    const Vector3f points[10] = {Vector3f(0, -r - h, 0), Vector3f(-r, -h, 0), Vector3f(0, -h, -r), Vector3f(r, -h, 0),
                                 Vector3f(0, -h, r),     Vector3f(-r, h, 0),  Vector3f(0, h, -r),  Vector3f(r, h, 0),
                                 Vector3f(0, h, r),      Vector3f(0, r + h, 0)};
    // Four triangles fan from point 0, eight join ring 1 to 4 with ring 5 to 8, two per side, and
    // four close on point 9.
    static const uint32_t kTriangles[16][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}, {1, 5, 6}, {1, 6, 2},
                                               {2, 6, 7}, {2, 7, 3}, {3, 7, 8}, {3, 8, 4}, {4, 8, 5}, {4, 5, 1},
                                               {9, 6, 5}, {9, 7, 6}, {9, 8, 7}, {9, 5, 8}};
    return primitive_skeletons::MakeSkeleton(points, kTriangles);
}
