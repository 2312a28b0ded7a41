// Rect, Bounds, Ray and Plane: edge strictness of the containment and overlap tests, edges
// that move while the opposite one stays, the box queries the engine answers, and planes and
// rays from unnormalised input.
#include <gtest/gtest.h>

#include <limits>

#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Plane.h"
#include "ScriptEngine/Values/Ray.h"
#include "ScriptEngine/Values/Rect.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

namespace ScriptEngineTests
{
namespace
{
using RevazErevav::Bounds;
using RevazErevav::Plane;
using RevazErevav::Ray;
using RevazErevav::Rect;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

::testing::AssertionResult SameGeometryVector(const Vector3& actual, float x, float y, float z)
{
    // Exact comparison with no tolerance, so the inputs in these tests are chosen to give results
    // a float holds exactly. A NaN component would fail the check.
    if (actual.x == x && actual.y == y && actual.z == z)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

::testing::AssertionResult SameRectFields(const Rect& actual, float x, float y, float width, float height)
{
    // Reads the stored fields, not the getters, so a moved edge shows up as the position and size
    // that were actually written.
    if (actual.m_XMin == x && actual.m_YMin == y && actual.m_Width == width && actual.m_Height == height)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.m_XMin << ", " << actual.m_YMin << ", " << actual.m_Width
                                         << ", " << actual.m_Height << ")";
}

TEST(RectTest, MinimumEdgesAreInsideAndTouchingIsNoOverlap)
{
    const Rect square(0, 0, 10, 10);
    EXPECT_TRUE(square.Contains(Vector2(0, 0)));
    // x = 10 is the right edge (0 + 10), which lies outside, while the left edge x = 0 is inside.
    // Two rectangles side by side therefore never both claim a point on their common edge.
    EXPECT_FALSE(square.Contains(Vector2(10, 5)));
    EXPECT_FALSE(square.Contains(Vector2(5, 10)));
    // The Vector3 form ignores z.
    EXPECT_TRUE(square.Contains(Vector3(5, 5, -100)));
    EXPECT_FALSE(square.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(square.Overlaps(Rect(9.5f, 9.5f, 5, 5)));

    // A negative width is used as it is: nothing is inside, nothing overlaps.
    const Rect flipped(0, 0, -5, 5);
    EXPECT_FALSE(flipped.Contains(Vector2(-1, 1)));
    EXPECT_FALSE(flipped.Overlaps(Rect(1, 0, 5, 5)));
}

TEST(RectTest, EdgesMoveAndMinMaxRectBuildsFromCorners)
{
    Rect rect(2, 0, 10, 5);
    // The right edge stays at 2 + 10 = 12, so the width becomes 12 - 4 = 8. Assigning the position
    // alone would move the whole rectangle.
    rect.set_xMin(4);
    EXPECT_TRUE(SameRectFields(rect, 4, 0, 8, 5));
    rect.set_xMax(20);
    EXPECT_TRUE(SameRectFields(rect, 4, 0, 16, 5));
    // The bottom value moves from 0 to -1 while yMax stays at 5, which makes the height 6.
    rect.set_yMin(-1);
    EXPECT_TRUE(SameRectFields(rect, 4, -1, 16, 6));
    EXPECT_TRUE(SameRectFields(Rect::MinMaxRect(1, 2, 4, 8), 1, 2, 3, 6));
}

TEST(RectTest, EqualityIsExactAndPrintsTwoDecimals)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Rect withNaN(nan, 0, 1, 1);
    EXPECT_FALSE(withNaN == withNaN);
    // Boxed Equals treats NaN as equal to NaN, whereas operator== follows the IEEE rule that NaN
    // differs from itself.
    EXPECT_TRUE(withNaN.Equals(ScriptRuntime::BoxValue(ScriptClassOf<Rect>(), &withNaN)));
    EXPECT_TRUE(Rect(0, 0, 1, 1) != Rect(0, 0, 1, 1.000001f));
    // 0.125 lies exactly between two printable values and is rounded away from zero to 0.13;
    // rounding half to even would print 0.12.
    EXPECT_EQ(UTF8(Rect(1, 2.5f, -3, 0.125f).ToString()), "(x:1.00, y:2.50, width:-3.00, height:0.13)");
}

TEST(BoundsTest, CornersExpandAndEncapsulate)
{
    // The second argument is the full size, so the extents are half of it: (1, 2, 3) around the
    // centre (1, 1, 1).
    Bounds box(Vector3(1, 1, 1), Vector3(2, 4, 6));
    EXPECT_TRUE(SameGeometryVector(box.get_min(), 0, -1, -2));
    EXPECT_TRUE(SameGeometryVector(box.get_max(), 2, 3, 4));

    box.Encapsulate(Vector3(1, 1, 1));
    EXPECT_TRUE(SameGeometryVector(box.get_extents(), 1, 2, 3));
    // The amount is added to the size, so each face moves out by half of it and the extents grow
    // by 1.
    box.Expand(2.0f);
    EXPECT_TRUE(SameGeometryVector(box.get_extents(), 2, 3, 4));

    // Only the maximum x has to grow, from 3 to 10; the other faces stay where Expand left them.
    box.Encapsulate(Vector3(10, 1, 1));
    EXPECT_TRUE(SameGeometryVector(box.get_min(), -1, -2, -3));
    EXPECT_TRUE(SameGeometryVector(box.get_max(), 10, 4, 5));

    // The minimum corner is kept, so the centre moves to the midpoint of (-1, -2, -3) and (1, 2,
    // 3), which is the origin.
    box.set_max(Vector3(1, 2, 3));
    EXPECT_TRUE(SameGeometryVector(box.get_min(), -1, -2, -3));
    EXPECT_TRUE(SameGeometryVector(box.get_center(), 0, 0, 0));
}

TEST(BoundsTest, SharedFacesIntersectAndCountAsInside)
{
    const Bounds unit(Vector3(0, 0, 0), Vector3(2, 2, 2));
    // The second box spans x from 1 to 3 and shares just the face x = 1. Unlike Rect.Overlaps,
    // touching counts here.
    EXPECT_TRUE(unit.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(unit.Intersects(Bounds(Vector3(2.5f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_TRUE(unit.Contains(Vector3(1, 1, 1)));
    EXPECT_FALSE(unit.Contains(Vector3(1.001f, 0, 0)));
    EXPECT_EQ(unit.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);
    // The nearest point of the box is (1, 1, 0), so the squared distance is 2² + 2² = 8.
    EXPECT_EQ(unit.SqrDistance(Vector3(3, 3, 0)), 8.0f);
}

TEST(BoundsTest, RayEntryDistanceIsNegativeFromInside)
{
    const Bounds unit(Vector3(0, 0, 0), Vector3(2, 2, 2));
    float distance = 99.0f;
    EXPECT_TRUE(unit.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3(1, 0, 0)), distance));
    EXPECT_EQ(distance, 4.0f);
    // The line enters the box at z = -1, behind the origin of the ray, so this is a hit with a
    // negative distance.
    EXPECT_TRUE(unit.IntersectRay(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), distance));
    EXPECT_EQ(distance, -1.0f);

    // A miss leaves the distance as it was.
    distance = 99.0f;
    EXPECT_FALSE(unit.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3(-1, 0, 0)), distance));
    EXPECT_EQ(distance, 99.0f);
    EXPECT_FALSE(unit.IntersectRay(Ray(Vector3(-5, 3, 0), Vector3(1, 0, 0))));
}

TEST(BoundsTest, EqualityToleranceAndPrintedForm)
{
    const Bounds box(Vector3(1, 2, 3), Vector3(2, 2, 2));
    Bounds nearBox = box;
    nearBox.m_Center.x += 0.000001f;
    EXPECT_TRUE(box == nearBox);
    // Equals compares exactly, while operator== accepts the tiny shift of the centre.
    EXPECT_FALSE(box.Equals(ScriptRuntime::BoxValue(ScriptClassOf<Bounds>(), &nearBox)));
    EXPECT_EQ(UTF8(box.ToString()), "Center: (1.0, 2.0, 3.0), Extents: (1.0, 1.0, 1.0)");
    EXPECT_EQ(UTF8(box.ToString(Text("F2"))), "Center: (1.00, 2.00, 3.00), Extents: (1.00, 1.00, 1.00)");
}

TEST(RayTest, DirectionIsNormalisedAndPointsFollowIt)
{
    const Ray ray(Vector3(1, 2, 3), Vector3(0, 0, 10));
    EXPECT_TRUE(SameGeometryVector(ray.get_direction(), 0, 0, 1));
    EXPECT_TRUE(SameGeometryVector(ray.GetPoint(2), 1, 2, 5));
    // The direction is too short to be normalised and becomes zero, so GetPoint stays at the
    // origin for a distance of 7. A normalised direction would have given x = 8.
    const Ray stuck(Vector3(1, 2, 3), Vector3(0.000001f, 0, 0));
    EXPECT_TRUE(SameGeometryVector(stuck.GetPoint(7), 1, 2, 3));
    EXPECT_EQ(UTF8(ray.ToString()), "Origin: (1.0, 2.0, 3.0), Dir: (0.0, 0.0, 1.0)");
}

TEST(PlaneTest, DistanceUsesTheNormalAsPassed)
{
    // The stored normal has unit length, but the distance is minus the dot product of the passed
    // normal and the point: -(2 × 1) = -2. The unit normal through the same point gives -1.
    const Plane scaled(Vector3(0, 2, 0), Vector3(0, 1, 0));
    EXPECT_TRUE(SameGeometryVector(scaled.get_normal(), 0, 1, 0));
    EXPECT_EQ(scaled.get_distance(), -2.0f);
    EXPECT_EQ(Plane(Vector3(0, 1, 0), Vector3(0, 1, 0)).get_distance(), -1.0f);

    // The normal is the cross product of the edges (0, 0, 1) and (1, 0, 0), which is +y. Swapping
    // the last two points would turn it to -y.
    const Plane fromPoints(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    EXPECT_TRUE(SameGeometryVector(fromPoints.get_normal(), 0, 1, 0));
    EXPECT_EQ(fromPoints.get_distance(), -1.0f);
    // Parallel edges have a zero cross product, and normalising it yields zero, not NaN.
    const Plane collinear(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2));
    EXPECT_TRUE(SameGeometryVector(collinear.get_normal(), 0, 0, 0));
}

TEST(PlaneTest, RaycastReportsTheSignedEntry)
{
    const Plane ground(Vector3(0, 1, 0), 0.0f);
    struct RaycastCase
    {
        Vector3 origin;
        Vector3 direction;
        bool hits;
        float enter;
    } cases[] = {
        {Vector3(0, 5, 0), Vector3(0, -1, 0), true, 5.0f},
        {Vector3(0, 5, 0), Vector3(1, 0, 0), false, 0.0f},
        {Vector3(0, -5, 0), Vector3(0, -1, 0), false, -5.0f},
    };
    for (const RaycastCase& c : cases)
    {
        // The starting value 99 proves that Raycast writes the distance on a miss too, unlike
        // Bounds.IntersectRay: 0 for a parallel ray, and -5 for a plane behind the origin. Callers
        // must go by the returned bool.
        float enter = 99.0f;
        EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hits);
        EXPECT_EQ(enter, c.enter);
    }
    float enter = 99.0f;
    // A zero normal makes the dot product with any direction zero, so the ray is handled as
    // parallel.
    EXPECT_FALSE(Plane(Vector3(0, 0, 0), 1.0f).Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 1, 0)), enter));
    EXPECT_EQ(enter, 0.0f);
}
}
}
