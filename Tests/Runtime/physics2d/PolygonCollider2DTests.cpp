/*
 * Checks how outlines become convex polygon fixtures, first on the decomposition function alone
 * and then through the collider. The decomposition is judged by its properties, namely corner
 * count, convexity and covered area, so the exact cut may change without breaking a test. The
 * collider tests probe points inside, outside and in a hole, and look at rejected paths and the
 * default shape.
 */
#include <cmath>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/physics2d/PathDecomposition2D.h"
#include "Runtime/physics2d/PolygonCollider2D.h"
#include "Tests/Runtime/physics2d/Physics2DSceneTest.h"

using namespace Physics2DTests;

namespace
{
class PolygonCollider2DTest : public Physics2DSceneTest
{
};

Json Path(const std::vector<Vector2f>& points)
{
    Json path = Json::array();
    for (const Vector2f& point : points)
        path.push_back(Json{{"x", point.x}, {"y", point.y}});
    return path;
}

Json Polygon(const char* name, Json paths)
{
    return Json{{"name", name},
                {"components", Json::array({Json{{"class", "PolygonCollider2D"}, {"fields", {{"m_Poly", {{"m_Paths", paths}}}}}}})}};
}

// Twelve points around a circle of the radius, counter-clockwise from (radius, 0).
std::vector<Vector2f> Ring(float radius, int count = 12)
{
    // With 12 points the step is 30 degrees, so k = 3 gives (0, radius). The first point is not
    // repeated at the end, as a path closes itself.
    std::vector<Vector2f> points;
    for (int k = 0; k < count; ++k)
    {
        const float angle = static_cast<float>(k) * 6.2831853f / static_cast<float>(count);
        points.push_back(Vector2f{radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}
}

// Signed area by the shoelace sum, closing the path through the modulo. Counter-clockwise paths
// count as positive and clockwise ones as negative, so a piece wound the wrong way would lower the
// covered total.
float Area(const Polygon2DPath& path)
{
    float area = 0.0f;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const Vector2f& a = path[i];
        const Vector2f& b = path[(i + 1) % path.size()];
        area += 0.5f * (a.x * b.y - a.y * b.x);
    }
    return area;
}

TEST(PathDecomposition2D, TrianglesMergeIntoConvexPiecesThatCoverTheOutline)
{
    // The corner at (1, 1) turns inward. The area is 3: a 2 x 1 bar with a 1 x 1 square on top.
    const Polygon2DPath shapeL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (const Polygon2DPath& outline : {Ring(2.0f), shapeL})
    {
        std::vector<Polygon2DPath> pieces;
        ASSERT_TRUE(DecomposePaths2D({outline}, 8, pieces));
        // Twelve corners never fit one piece of 8, and an L is never convex.
        EXPECT_GE(pieces.size(), 2u);
        float covered = 0.0f;
        for (const Polygon2DPath& piece : pieces)
        {
            EXPECT_LE(piece.size(), 8u);
            for (size_t i = 0; i < piece.size(); ++i)
            {
                // The sign of the cross product of two successive edges tells the turn. Around the
                // inward corner of the L, (2, 1), (1, 1), (1, 2), it is -1 * 1 - 0 * 0 = -1, which
                // fails; the small tolerance admits corners that lie on a straight line.
                const Vector2f& a = piece[i];
                const Vector2f& b = piece[(i + 1) % piece.size()];
                const Vector2f& c = piece[(i + 2) % piece.size()];
                EXPECT_GE((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), -1e-5f) << "convex, counter-clockwise";
            }
            covered += Area(piece);
        }
        // A gap between pieces lowers the sum and an overlap raises it.
        EXPECT_NEAR(covered, Area(outline), 1e-4f);
    }
    // Its ten triangles merge into a few pieces, not one per triangle.
    std::vector<Polygon2DPath> pieces;
    ASSERT_TRUE(DecomposePaths2D({Ring(2.0f)}, 8, pieces));
    // Two pieces are the least possible, for example 8 and 6 corners sharing one cut, so the bound
    // leaves room for one more than a perfect merge.
    EXPECT_LE(pieces.size(), 3u);
}

TEST_F(PolygonCollider2DTest, APathAroundAnotherIsConvexPiecesAroundAHole)
{
    LoadScene(Json::array({Polygon("Ring", Json::array({Path(Ring(3.0f)), Path({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})}))}));
    const auto& ring = Get<PolygonCollider2D>("Ring");
    // One convex polygon cannot have a hole, so at least two fixtures are needed.
    ASSERT_GT(ring.GetFixtures().size(), 1u);
    for (const Box2DFixture& fixture : ring.GetFixtures())
    {
        const Box2DShape shape = fixture.GetShape();
        EXPECT_EQ(shape.type, Box2DShapeType::kPolygon);
        EXPECT_LE(shape.vertexCount, 8);
    }
    EXPECT_FALSE(ring.OverlapPoint(Vector2f{0, 0})) << "the inner path is a hole";
    // The hole reaches from -1 to 1 and the outer path to about 3, so these points lie in the
    // solid band on two different sides.
    EXPECT_TRUE(ring.OverlapPoint(Vector2f{2, 0}));
    EXPECT_TRUE(ring.OverlapPoint(Vector2f{0, -2}));
    EXPECT_FALSE(ring.OverlapPoint(Vector2f{3.5f, 0}));
}

TEST_F(PolygonCollider2DTest, PathsThatAreTooShortOrTooFarContributeNothing)
{
    // One coordinate of 2000000 is enough to drop its whole path, and two points enclose no area.
    // In Mixed the bad path comes first, to show that the valid triangle after it is still used.
    LoadScene(Json::array({Polygon("Far", Json::array({Path({{0, 0}, {2000000, 0}, {0, 1}})})),
                           Polygon("Short", Json::array({Path({{0, 0}, {1, 0}})})),
                           Polygon("Mixed", Json::array({Path({{0, 0}, {2000000, 0}, {0, 1}}), Path({{5, 5}, {6, 5}, {6, 6}})}))}));
    EXPECT_TRUE(Get<PolygonCollider2D>("Far").GetFixtures().empty());
    EXPECT_TRUE(Get<PolygonCollider2D>("Short").GetFixtures().empty());
    ASSERT_EQ(Get<PolygonCollider2D>("Mixed").GetFixtures().size(), 1u);
    // The triangle covers the points with y no greater than x between 5 and 6, so (5.9, 5.5) is
    // inside.
    EXPECT_TRUE(Get<PolygonCollider2D>("Mixed").OverlapPoint(Vector2f{5.9f, 5.5f}));
}

TEST_F(PolygonCollider2DTest, ResetMakesAClockwisePentagonFromStraightAbove)
{
    LoadScene(Json::array({Polygon("Shape", Json::array({Path({{0, 0}, {1, 0}, {0, 1}})}))}));
    auto& shape = Get<PolygonCollider2D>("Shape");
    // The loaded shape is a triangle, so the five points below can come only from the reset.
    shape.Reset();
    ASSERT_EQ(shape.GetPaths().GetPathCount(), 1u);
    const Polygon2D::Path& path = shape.GetPaths().GetPath(0);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_NEAR(path[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(path[0].y, 1.0f, 1e-6f);
    EXPECT_GT(path[1].x, 0.0f) << "clockwise: the second point lies to the right";
}
