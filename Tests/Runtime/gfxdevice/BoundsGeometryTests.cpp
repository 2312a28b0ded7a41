/*
 * Checks the bounding box, plane, frustum and ray helpers on shapes simple enough to work out by
 * hand. Results of rotations are compared with a tolerance, most simpler ones exactly. Several
 * tests start from the corners GetFrustumPoints gives for the identity matrix, a cube from -1 to
 * 1. Their order, the four at z = -1 first and then the four at z = 1, is what the indices in
 * those tests rest on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/core/modules/RaycastBoxes.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

TEST(BoundsGeometry, TouchingShapesFollowEachTestsStrictness)
{
    // An AABB is a centre and half sizes: a ends at x = 1, where touching begins, so they share
    // one face and only the inclusive test reports a hit. The sphere's centre is 2 away from the
    // box, so radius 2 just touches and 2.01 overlaps.
    const AABB a{Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
    const AABB touching{Vector3f(2, 0, 0), Vector3f(1, 1, 1)};
    const AABB overlapping{Vector3f(1.5f, 0.5f, 0), Vector3f(1, 1, 1)};
    EXPECT_FALSE(IntersectAABBAABB(a, touching));
    EXPECT_TRUE(IntersectAABBAABBInclusive(a, touching));
    EXPECT_TRUE(IntersectAABBAABB(a, overlapping));
    EXPECT_FALSE(IntersectAABBSphere(a, Vector3f(3, 0, 0), 2.0f));
    EXPECT_TRUE(IntersectAABBSphere(a, Vector3f(3, 0, 0), 2.01f));
    EXPECT_TRUE(IsInsideAABB(a, Vector3f(1, -1, 1)));

    // The ray-cast boxes keep their inclusive test.
    const CentreExtentsBox box{{2, 0, 0}, {1, 1, 1}};
    const BoxRecord record{0, {-1, -1, -1}, {1, 1, 1}};
    EXPECT_TRUE(IntersectAnyAABB(record, &box, 1));
}

TEST(BoundsGeometry, BoxFormsAndCorners)
{
    EXPECT_TRUE(CombineMinMaxAABB(MinMaxAABB::Empty(), MinMaxAABB::Empty()).IsEmpty());
    const MinMaxAABB box{Vector3f(0, 1, 2), Vector3f(3, 4, 5)};
    const MinMaxAABB combined = CombineMinMaxAABB(MinMaxAABB::Empty(), box);
    EXPECT_EQ(combined.min, box.min);
    EXPECT_EQ(combined.max, box.max);

    Vector3f corners[8];
    GetFrustumPoints(Matrix4x4f().SetIdentity(), corners);
    const Vector3f expected[8] = {Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
                                  Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << i;

    AABB grown{Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
    grown.Encapsulate(Vector3f(3, 0, 0));
    EXPECT_EQ(grown.center, Vector3f(1, 0, 0));
    EXPECT_EQ(grown.extents, Vector3f(2, 1, 1));

    Matrix4x4f rotation;
    // A quarter turn about z carries the centre (1, 0, 0) to (0, 1, 0) before the shift by 5, and
    // swaps the x and y half sizes.
    rotation.SetTR(Vector3f(5, 0, 0), Quaternionf(0, 0, 0.70710678f, 0.70710678f));
    const AABB turned = TransformAABB(AABB{Vector3f(1, 0, 0), Vector3f(2, 1, 3)}, rotation);
    EXPECT_TRUE(CompareApproximately(turned.center, Vector3f(5, 1, 0), 1e-5f));
    EXPECT_TRUE(CompareApproximately(turned.extents, Vector3f(1, 2, 3), 1e-5f));
}

TEST(BoundsGeometry, PolygonClippingKeepsTheFrontPart)
{
    const Plane plane{Vector3f(0, 0, 1), 0};
    const Vector3f two[2] = {Vector3f(0, 0, 1), Vector3f(1, 0, 1)};
    Vector3f out[8];
    // Starts at a wrong count to show that a refused polygon, here one of two points, still sets
    // it to 0.
    int outCount = 5;
    std::vector<Vector3f> cuts;
    EXPECT_FALSE(ClipPolygonByPlane(2, two, plane, outCount, out, cuts));
    EXPECT_EQ(outCount, 0);

    const Vector3f front[3] = {Vector3f(0, 0, 1), Vector3f(1, 0, 1), Vector3f(0, 1, 1)};
    EXPECT_TRUE(ClipPolygonByPlane(3, front, plane, outCount, out, cuts));
    ASSERT_EQ(outCount, 3);
    EXPECT_TRUE(cuts.empty());
    EXPECT_EQ(out[2], front[0]); // emitted from each edge's end

    // The second corner lies behind the plane z = 0. Two corners stay, and the crossing edges add
    // (0.5, 0, 0) and (0.5, 0.5, 0), which makes four points, two of them cuts.
    const Vector3f crossing[3] = {Vector3f(0, 0, 1), Vector3f(1, 0, -1), Vector3f(0, 1, 1)};
    EXPECT_TRUE(ClipPolygonByPlane(3, crossing, plane, outCount, out, cuts));
    EXPECT_EQ(outCount, 4);
    EXPECT_EQ(cuts.size(), 2u);
}

TEST(BoundsGeometry, FrustumInsideBoxAddsEachPointAndItsExit)
{
    Vector3f corners[8];
    GetFrustumPoints(Matrix4x4f().SetIdentity(), corners);
    const MinMaxAABB bounds{Vector3f(-5, -5, -5), Vector3f(5, 5, 5)};
    std::vector<Vector3f> points;
    ClipFrustumToBounds(corners, Vector3f(0, 0, 1), bounds, points);
    ASSERT_EQ(points.size(), 48u);
    // Every clip starts a polygon at its first edge's end, so the first face comes rotated.
    EXPECT_EQ(points[0], corners[2]);
    // Each of the six sides of the bounds shifts the start by one, and 6 mod 4 = 2 puts corner 2
    // first. Every corner is followed by its exit point, so corner 3 comes at index 2.
    EXPECT_EQ(points[2], corners[3]);
    for (size_t i = 0; i < points.size(); i += 2)
        EXPECT_EQ(points[i + 1], Vector3f(points[i].x, points[i].y, -5)) << i; // out through z = min

    const MinMaxAABB away{Vector3f(10, 10, 10), Vector3f(20, 20, 20)};
    std::vector<Vector3f> none;
    ClipFrustumToBounds(corners, Vector3f(0, 0, 1), away, none);
    EXPECT_TRUE(none.empty());
}

TEST(BoundsGeometry, RaysPlanesAndSpheres)
{
    // The box spans x from -1.5 to -0.5, wholly behind the first plane at x = 0. Mask 2 selects
    // just the second plane and mask 3 both; lying behind one selected plane is enough for a miss.
    const Plane planes[2] = {{Vector3f(1, 0, 0), 0}, {Vector3f(-1, 0, 0), 0.5f}};
    const AABB box{Vector3f(-1, 0, 0), Vector3f(0.5f, 1, 1)};
    EXPECT_FALSE(IntersectAABBPlanes(box, planes, 1));
    EXPECT_TRUE(IntersectAABBPlanesMasked(box, planes, 2));
    EXPECT_FALSE(IntersectAABBPlanesMasked(box, planes, 3));
    EXPECT_EQ(GetFarthestPlaneDistance(Vector3f(-2, 0, 0), planes, 2), 2.0f);

    float t = 0;
    EXPECT_TRUE(IntersectRayPlane(Vector3f(-3, 0, 0), Vector3f(1, 0, 0), planes[0], t));
    EXPECT_EQ(t, 3.0f);
    EXPECT_FALSE(IntersectRayPlane(Vector3f(-3, 0, 0), Vector3f(0, 1, 0), planes[0], t));
    float tNear = 0, tFar = 0;
    EXPECT_TRUE(IntersectRayAABB(Vector3f(-5, 0, 0), Vector3f(1, 0.001f, 0.001f), box, tNear, tFar));
    EXPECT_NEAR(tNear, 3.5f, 1e-4f);
    EXPECT_FALSE(IntersectRayAABB(Vector3f(5, 0, 0), Vector3f(1, 0.001f, 0.001f), box, tNear, tFar));
    EXPECT_TRUE(IntersectRayTriangle(Vector3f(0.2f, 0.2f, -1), Vector3f(0, 0, 1), Vector3f(0, 0, 0),
                                     Vector3f(1, 0, 0), Vector3f(0, 1, 0), t));
    EXPECT_EQ(t, 1.0f);
    EXPECT_FALSE(IntersectRayTriangle(Vector3f(0.8f, 0.8f, -1), Vector3f(0, 0, 1), Vector3f(0, 0, 0),
                                      Vector3f(1, 0, 0), Vector3f(0, 1, 0)));
    EXPECT_EQ(TriangleArea(Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 3, 0)), 3.0f);

    // A general frustum: the circumsphere passes through the four chosen corners.
    Vector3f corners[8];
    Matrix4x4f perspective;
    perspective.SetPerspective(60, 1.5f, 1, 10);
    Matrix4x4f inverse;
    ASSERT_TRUE(perspective.InvertFull(inverse));
    GetFrustumPoints(inverse, corners);
    Vector3f center;
    float radius = 0;
    BoundingSphereOfFrustumCorners(corners, center, radius);
    for (int i : {0, 3, 5, 7})
        EXPECT_LE(Magnitude(corners[i] - center), radius * 1.0001f) << i;

    // Four corners in one plane that neither diagonal sphere holds have no circumsphere; the
    // sphere still holds them, with finite numbers.
    Vector3f flat[8] = {};
    // The points lie on two lines crossing at the origin, and 3 * 3 = 9 differs from 4 * 2 = 8, so
    // no circle, and thus no sphere, passes through all four.
    flat[0] = Vector3f(-3, 0, 0);
    flat[3] = Vector3f(3, 0, 0);
    flat[5] = Vector3f(0, 4, 0);
    flat[7] = Vector3f(0, -2, 0);
    BoundingSphereOfFrustumCorners(flat, center, radius);
    ASSERT_TRUE(std::isfinite(radius));
    EXPECT_TRUE(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z));
    for (int i : {0, 3, 5, 7})
        EXPECT_LE(Magnitude(flat[i] - center), radius * 1.0001f) << i;
}

TEST(BoundsGeometry, TransformsSlicesPyramidsAndProjectedBounds)
{
    const AABB box{Vector3f(1, 2, 3), Vector3f(1, 2, 3)};
    const Quaternionf quarterTurn(0, 0.70710678f, 0, 0.70710678f);
    const AABB world = TransformAABBByPositionRotation(box, Vector3f(10, 0, 0), quarterTurn);
    EXPECT_TRUE(CompareApproximately(world.extents, Vector3f(3, 2, 1), 1e-5f));
    // Going back restores the box only because a quarter turn keeps it aligned to the axes; at 45
    // degrees, say, each transform would enlarge it.
    const AABB local = InverseTransformAABB(world, Vector3f(10, 0, 0), quarterTurn);
    EXPECT_TRUE(CompareApproximately(local.center, box.center, 1e-5f));
    EXPECT_TRUE(CompareApproximately(local.extents, box.extents, 1e-5f));

    Vector3f closest;
    float sqrDistance = -1;
    // The box spans 0 to (2, 4, 6), so x = 4 is clamped to 2 and the squared distance is 4. A
    // point inside is its own closest point, at distance 0.
    ClosestPointAABB(Vector3f(4, 0, 0), box, closest, sqrDistance);
    EXPECT_EQ(closest, Vector3f(2, 0, 0));
    EXPECT_EQ(sqrDistance, 4.0f);
    ClosestPointAABB(Vector3f(1, 1, 1), box, closest, sqrDistance);
    EXPECT_EQ(closest, Vector3f(1, 1, 1));
    EXPECT_EQ(sqrDistance, 0.0f);

    Vector3f corners[8], slice[8];
    GetFrustumPoints(Matrix4x4f().SetIdentity(), corners);
    // The fractions run from the near corner to the far one: z = -1 + 2 * 0.25 = -0.5 and z = -1 +
    // 2 * 0.5 = 0.
    GetFrustumSlice(corners, slice, 0.25f, 0.5f);
    EXPECT_EQ(slice[0], Vector3f(-1, -1, -0.5f));
    EXPECT_EQ(slice[4], Vector3f(-1, -1, 0));

    Vector3f pyramid[5];
    Matrix4x4f light;
    light.SetTranslate(Vector3f(0, 5, 0));
    // The tip is the matrix's position. The base lies 4 further along z with its corners 2 to each
    // side, so y is 5 - 2 = 3 or 5 + 2 = 7.
    GetSpotLightPyramidPoints(light, pyramid, 4, 2);
    EXPECT_EQ(pyramid[0], Vector3f(0, 5, 0));
    EXPECT_EQ(pyramid[1], Vector3f(-2, 3, 4));
    EXPECT_EQ(pyramid[3], Vector3f(2, 7, 4));

    // A face wider than the clip space: projected bounds are limited to [-1, 1] in x and y.
    const Vector3f face[4] = {Vector3f(-3, -3, 0.5f), Vector3f(3, -3, 0.5f), Vector3f(3, 3, 0.5f),
                              Vector3f(-3, 3, 0.5f)};
    const int counts[1] = {4};
    MinMaxAABB bounds = MinMaxAABB::Empty();
    CalculateProjectedClippedBounds(face, counts, 1, Plane{Vector3f(0, 0, 1), 0}, Matrix4x4f().SetIdentity(), bounds);
    EXPECT_EQ(bounds.min, Vector3f(-1, -1, 0.5f));
    EXPECT_EQ(bounds.max, Vector3f(1, 1, 0.5f));
}
