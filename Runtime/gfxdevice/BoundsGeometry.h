// Geometry shared by culling, lights, shadows, particles and picking: the two box forms,
// frustum corners and slices, the spot-light pyramid, polygon clipping, projected bounds,
// bounding spheres and the intersection tests with their exact strictness.
#pragma once

#include <vector>

#include "Runtime/core/math/AABBIntersection.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"

struct AABB
{
    Vector3f center;
    Vector3f extents;

    Vector3f GetMin() const { return center - extents; }
    Vector3f GetMax() const { return center + extents; }
    void Encapsulate(const Vector3f& point);
};

// The corners too: a centre and extent that are numbers may still add up past what a float holds.
inline bool IsFinite(const AABB& box)
{
    return IsFinite(box.center) && IsFinite(box.extents) && IsFinite(box.GetMin()) && IsFinite(box.GetMax());
}

struct MinMaxAABB
{
    Vector3f min;
    Vector3f max;

    // min +infinity, max -infinity on every axis.
    static MinMaxAABB Empty();
    bool IsEmpty() const;
    void Encapsulate(const Vector3f& point);
};

// Signed distance of p: dot(normal, p) + distance; behind when negative.
struct Plane
{
    Vector3f normal;
    float distance;

    float GetDistanceToPoint(const Vector3f& point) const { return Dot(normal, point) + distance; }
};

float SqrDistancePointAABB(const Vector3f& point, const AABB& box);
void ClosestPointAABB(const Vector3f& point, const AABB& box, Vector3f& closest, float& sqrDistance);
bool IsInsideAABB(const AABB& box, const Vector3f& point);
MinMaxAABB CombineMinMaxAABB(const MinMaxAABB& a, const MinMaxAABB& b);
void GetAABBCorners(const AABB& box, Vector3f out[8]);
void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f out[8]);
AABB TransformAABB(const AABB& box, const Matrix4x4f& matrix);
AABB TransformAABBByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation);
AABB InverseTransformAABB(const AABB& worldBox, const Vector3f& position, const Quaternionf& rotation);
AABB TransformAABBByCorners(const AABB& box, const Matrix4x4f& matrix);

void GetFrustumPoints(const Matrix4x4f& matrix, Vector3f out[8]);
void GetFrustumSlice(const Vector3f corners[8], Vector3f out[8], float nearFraction, float farFraction);
void GetSpotLightPyramidPoints(const Matrix4x4f& lightMatrix, Vector3f out[5], float range, float cotHalfAngle);

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& out);
bool ClipPolygonByPlane(int count, const Vector3f* points, const Plane& plane, int& outCount, Vector3f* outPoints,
                        std::vector<Vector3f>& intersections);
void CalculateProjectedClippedBounds(const Vector3f* points, const int* faceVertexCounts, int faceCount,
                                     const Plane& plane, const Matrix4x4f& matrix, MinMaxAABB& bounds);
void ClipFrustumToBounds(const Vector3f corners[8], const Vector3f& lightDirection, const MinMaxAABB& bounds,
                         std::vector<Vector3f>& points);
float GetFarthestPlaneDistance(const Vector3f& point, const Plane* planes, int count);

void BoundingSphereOfFrustumCorners(const Vector3f corners[8], Vector3f& center, float& radius);
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);

inline bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    return IntersectAABBAABB(&a.center.x, &a.extents.x, &b.center.x, &b.extents.x);
}
inline bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    return IntersectAABBAABBInclusive(&a.center.x, &a.extents.x, &b.center.x, &b.extents.x);
}
bool IntersectAABBSphere(const AABB& box, const Vector3f& center, float radius);

// False as soon as the box lies wholly behind one plane.
inline bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const Plane& plane = planes[i];
        const float reach = std::fabs(plane.normal.x) * box.extents.x + std::fabs(plane.normal.y) * box.extents.y +
                            std::fabs(plane.normal.z) * box.extents.z;
        if (Dot(plane.normal, box.center) + plane.distance + reach < 0.0f)
            return false;
    }
    return true;
}
inline bool IntersectAABBFrustum(const AABB& box, const Plane planes[6])
{
    return IntersectAABBPlanes(box, planes, 6);
}
bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, unsigned mask);

bool IntersectRayPlane(const Vector3f& origin, const Vector3f& direction, const Plane& plane, float& t);
bool IntersectRayAABB(const Vector3f& origin, const Vector3f& direction, const AABB& box, float& tNear, float& tFar);
bool IntersectRayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& a, const Vector3f& b,
                          const Vector3f& c, float& t);
bool IntersectRayTriangle(const Vector3f& origin, const Vector3f& direction, const Vector3f& a, const Vector3f& b,
                          const Vector3f& c);
