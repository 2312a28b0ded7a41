/*
 * Loads small JSON scenes and checks the Box2D fixtures their colliders make: the body they go on,
 * their shape, their material values and the cases that give none. Box and Size build the JSON,
 * the scene test's base loads it, and Corners reads a polygon back for comparison with plain
 * numbers. Shapes come back in the space of the body that carries them, so the expected corners
 * depend on where the collider hangs. A change can rebuild the fixtures, so the tests call
 * GetFixtures again after it.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/physics2d/BoxCollider2D.h"
#include "Runtime/physics2d/CircleCollider2D.h"
#include "Runtime/physics2d/ConvexPolygon2D.h"
#include "Runtime/physics2d/EdgeCollider2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/PhysicsMaterial2D.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Tests/Runtime/physics2d/Physics2DSceneTest.h"

using namespace Physics2DTests;

namespace
{
class Collider2DTest : public Physics2DSceneTest
{
protected:
    // The fixture's vertices, sorted, for comparing shapes independent of their start.
    static std::vector<std::pair<float, float>> Corners(const Collider2D& collider, size_t fixture = 0)
    {
        // The index is not checked here, so the collider must already have that fixture.
        const Box2DShape shape = collider.GetFixtures()[fixture].GetShape();
        std::vector<std::pair<float, float>> corners;
        // Rounding to a thousandth takes out float error, so the lists can be compared with ==. It
        // also keeps the sort stable in meaning: two corners at x = 2 and x = 2.0000001 would
        // otherwise be ordered by that error and not by y.
        for (int i = 0; i < shape.vertexCount; ++i)
            corners.emplace_back(std::round(shape.vertices[i].x * 1000.0f) / 1000.0f,
                                 std::round(shape.vertices[i].y * 1000.0f) / 1000.0f);
        std::sort(corners.begin(), corners.end());
        return corners;
    }
};

// The placement is the base object, so it can carry a parent, position, scale or active flag. The
// name and components are written over it afterwards and win over the same keys there.
Json Box(const char* name, Json fields = Json::object(), Json placement = Json::object())
{
    Json object = std::move(placement);
    object["name"] = name;
    object["components"] = Json::array({Json{{"class", "BoxCollider2D"}, {"fields", std::move(fields)}}});
    return object;
}

// Also used for points and centres, which have the same x and y form.
Json Size(float x, float y)
{
    return Json{{"x", x}, {"y", y}};
}
}

TEST(ConvexPolygon2D, TheCheckWeldsWrapsAndMeasuresAsTheLibraryWould)
{
    struct Case
    {
        const char* what;
        std::vector<Vector2f> points;
        // The number of hull vertices expected.
        int hull; // 0: refused
    };
    // The inner point lies on the square's diagonal, so five points go in and four come out. The
    // collinear run has three distinct points but encloses no area, so it is refused.
    const Case cases[] = {
        {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4},
        {"two points", {{0, 0}, {1, 0}}, 0},
        {"nine points", std::vector<Vector2f>(9, Vector2f{0, 0}), 0},
        {"points within the weld distance", {{0, 0}, {0.04f, 0}, {0, 0.04f}}, 0},
        {"a collinear run", {{0, 0}, {1, 0}, {2, 0}}, 0},
        {"an inner point", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, 4},
        {"a point that is not a number", {{0, 0}, {1, 0}, {std::nanf(""), 1}}, 0},
    };
    for (const Case& test : cases)
    {
        Vector2f hull[kMaxPolygon2DVertices];
        // Starts at a value that no case expects, so a refused polygon passes only if the call
        // itself sets the count to 0.
        int count = -1;
        EXPECT_EQ(IsValidPolygon2D(test.points.data(), static_cast<int>(test.points.size()), hull, count),
                  test.hull != 0)
            << test.what;
        EXPECT_EQ(count, test.hull) << test.what;
        // Counter-clockwise, starting at the rightmost lowest point.
        if (count == 4)
        {
            // Both cases with four vertices list their rightmost lowest point second: (1, 0) for
            // the square and (2, 0) for the one with the inner point.
            EXPECT_EQ(hull[0].x, test.points[1].x) << test.what;
            // The cross product of the first two edges is positive for a left turn. For the square
            // the hull runs (1, 0), (1, 1), (0, 1), which gives 0 * 0 - 1 * -1 = 1.
            const float cross = (hull[1].x - hull[0].x) * (hull[2].y - hull[1].y) - (hull[1].y - hull[0].y) * (hull[2].x - hull[1].x);
            EXPECT_GT(cross, 0.0f) << test.what;
        }
    }
}

TEST_F(Collider2DTest, AColliderWithoutBodyGoesOnTheGroundWithEveryScaleBakedIn)
{
    LoadScene(Json::array({Json{{"name", "Parent"}, {"scale", {2, 3, 1}}, {"position", {1, 1}}},
                           Box("Box", {{"m_Size", Size(2, 1)}}, {{"parent", "Parent"}})}));
    const auto& box = Get<BoxCollider2D>("Box");
    ASSERT_EQ(box.GetFixtures().size(), 1u);
    // Neither the box nor its parent has a rigid body, so the ground body carries the fixture and
    // the corners below come out in world positions.
    EXPECT_EQ(box.GetFixtures()[0].GetBody(), GetPhysics2DGroundBody());
    EXPECT_EQ(box.GetAttachedRigidbody(), nullptr);
    // The corners (+-1, +-0.5) scaled by (2, 3) about the parent at (1, 1).
    EXPECT_EQ(Corners(box), (std::vector<std::pair<float, float>>{{-1, -0.5f}, {-1, 2.5f}, {3, -0.5f}, {3, 2.5f}}));
}

TEST_F(Collider2DTest, AChildColliderGoesOnTheAncestorsBodyAndMovingItRebuilds)
{
    // The body's own position and turn are far from neutral, so they would show in the corners if
    // the shape were taken in world space.
    LoadScene(Json::array({Json{{"name", "Body"},
                                {"position", {5, 5}},
                                {"angle", 90},
                                {"components", Json::array({Json{{"class", "Rigidbody2D"}, {"fields", {{"m_GravityScale", 0}}}}})}},
                           Box("Box", Json::object(), {{"parent", "Body"}, {"position", {1, 0}}, {"scale", {2, 1, 1}}})}));
    auto& box = Get<BoxCollider2D>("Box");
    ASSERT_EQ(box.GetAttachedRigidbody(), &Get<Rigidbody2D>("Body"));
    // In the body's space the child sits one unit along x, two wide: the body's turn is taken out.
    EXPECT_EQ(Corners(box), (std::vector<std::pair<float, float>>{{0, -0.5f}, {0, 0.5f}, {2, -0.5f}, {2, 0.5f}}));
    // The new place is 3 along x with a half width of 1, so the box now spans 2 to 4. No step runs
    // in between: the rebuild has happened by the time the fixtures are read.
    TransformOf("Box").SetLocalPosition(Vector3f(3, 0, 0));
    EXPECT_EQ(Corners(box), (std::vector<std::pair<float, float>>{{2, -0.5f}, {2, 0.5f}, {4, -0.5f}, {4, 0.5f}}));
}

TEST_F(Collider2DTest, ThinOrScaledAwayBoxesHaveNoFixtureAndLogNothing)
{
    // Heights of 0.04 and 0.06 lie on either side of the smallest that still makes a box. Flat has
    // the default size, but its y scale of 0 leaves it no height.
    LoadScene(Json::array({Box("Thin", {{"m_Size", Size(1, 0.04f)}}), Box("Flat", Json::object(), {{"scale", {1, 0, 1}}}),
                           Box("Fine", {{"m_Size", Size(1, 0.06f)}})}));
    EXPECT_TRUE(Get<BoxCollider2D>("Thin").GetFixtures().empty());
    EXPECT_TRUE(Get<BoxCollider2D>("Flat").GetFixtures().empty());
    EXPECT_EQ(Get<BoxCollider2D>("Fine").GetFixtures().size(), 1u);
    EXPECT_EQ(TakeConsole(), "");
}

TEST_F(Collider2DTest, CircleRadiiTakeTheLargestScaleAndStayWithinTheirLimits)
{
    // The sign of a scale is ignored when the largest is picked: of -3 and 2 the first wins, and a
    // radius of 1 becomes 3.
    LoadScene(Json::array({Json{{"name", "Scaled"},
                                {"scale", {-3, 2, 1}},
                                {"components", Json::array({Json{{"class", "CircleCollider2D"}, {"fields", {{"m_Radius", 1}}}}})}},
                           Json{{"name", "Zero"},
                                {"components", Json::array({Json{{"class", "CircleCollider2D"}, {"fields", {{"m_Radius", 0}}}}})}}}));
    EXPECT_FLOAT_EQ(Get<CircleCollider2D>("Scaled").GetFixtures()[0].GetShape().radius, 3.0f);
    // The component's own radius is raised to the minimum, not just the shape's, so the getter and
    // the fixture agree.
    EXPECT_FLOAT_EQ(Get<CircleCollider2D>("Zero").GetRadius(), 0.0001f);
    EXPECT_FLOAT_EQ(Get<CircleCollider2D>("Zero").GetFixtures()[0].GetShape().radius, 0.0001f);
}

// A circle's centre a million units or more from its body's origin gives no shape, as a polygon's
// point does; nearer it gives its fixture.
TEST_F(Collider2DTest, ACircleCentredTooFarFromItsBodyHasNoFixture)
{
    const auto circle = [](const char* name, float x, float y) {
        return Json{{"name", name},
                    {"components", Json::array({Json{{"class", "Rigidbody2D"}, {"fields", {{"m_GravityScale", 0}}}},
                                                Json{{"class", "CircleCollider2D"},
                                                     {"fields", {{"m_Radius", 1}, {"m_Center", Size(x, y)}}}}})}};
    };
    // Largest uses the lowest finite float on x and Far goes just past the limit on y, so both
    // axes and the extreme of the range are covered.
    LoadScene(Json::array({circle("Largest", -3.4028235e38f, 0.0f), circle("Far", 0.0f, 2e6f),
                           circle("Near", 100.0f, 0.0f)}));
    EXPECT_TRUE(Get<CircleCollider2D>("Largest").GetFixtures().empty());
    EXPECT_TRUE(Get<CircleCollider2D>("Far").GetFixtures().empty());
    EXPECT_EQ(Get<CircleCollider2D>("Near").GetFixtures().size(), 1u);
}

TEST_F(Collider2DTest, AnEdgeChainIsOneTwoSidedEdgePerSegmentOfDistinctPoints)
{
    auto edge = [](const char* name, Json points) {
        return Json{{"name", name},
                    {"components", Json::array({Json{{"class", "EdgeCollider2D"}, {"fields", {{"m_Points", points}}}}})}};
    };
    // In Chain the third point is 0.001 from the second and is dropped, which leaves (0, 0), (1,
    // 0), (2, 1) and so two edges. In Huddle both later points are 0.005 from the first, so a
    // single point remains and there is no segment to build.
    LoadScene(Json::array({edge("Chain", Json::array({Size(0, 0), Size(1, 0), Size(1.001f, 0), Size(2, 1)})),
                           edge("Huddle", Json::array({Size(0, 0), Size(0.005f, 0), Size(0, 0.005f)}))}));
    auto& chain = Get<EdgeCollider2D>("Chain");
    ASSERT_EQ(chain.GetFixtures().size(), 2u) << "the point within 0.0071 of the last is dropped";
    const Box2DShape second = chain.GetFixtures()[1].GetShape();
    EXPECT_EQ(second.type, Box2DShapeType::kEdge);
    EXPECT_FLOAT_EQ(second.vertices[1].y, 1.0f);
    EXPECT_FLOAT_EQ(second.radius, GetBox2DTuning().polygonRadius);
    EXPECT_TRUE(Get<EdgeCollider2D>("Huddle").GetFixtures().empty());

    // One point cannot form a segment, so SetPoints returns false and the earlier chain stays in
    // place.
    const Vector2f one[1] = {{0, 0}};
    EXPECT_FALSE(chain.SetPoints(one, 1));
    EXPECT_EQ(chain.GetFixtures().size(), 2u) << "refused points change nothing";
}

TEST_F(Collider2DTest, FixturesTakeTheMaterialThenTheDefaultThenBuiltInValues)
{
    LoadScene(Json::array({Box("Plain")}));
    auto& box = Get<BoxCollider2D>("Plain");
    // Neither the collider nor the settings has a material yet, so these are the built-in values.
    EXPECT_FLOAT_EQ(box.GetFixtures()[0].GetFriction(), 0.4f);
    EXPECT_FLOAT_EQ(box.GetFixtures()[0].GetRestitution(), 0.0f);
    EXPECT_FLOAT_EQ(box.GetFixtures()[0].GetDensity(), 1.0f);
    EXPECT_FLOAT_EQ(box.GetFixtures()[0].GetRestitutionThreshold(), 1.0f) << "the settings' velocity threshold";

    auto* fallback = static_cast<PhysicsMaterial2D*>(CreateObjectOfClass(PhysicsMaterial2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    fallback->SetFriction(0.7f);
    fallback->SetBounciness(0.25f);
    Settings().SetDefaultMaterial(PPtr<PhysicsMaterial2D>(fallback));
    auto* own = static_cast<PhysicsMaterial2D*>(CreateObjectOfClass(PhysicsMaterial2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    own->SetFriction(0.1f);
    // Setting the material changes nothing until the collider is built again.
    box.SetMaterial(PPtr<PhysicsMaterial2D>(own));
    EXPECT_FLOAT_EQ(box.GetFixtures()[0].GetFriction(), 0.4f);
    // A new size rebuilds the fixture, and that is when the collider's own material is read. It
    // wins over the default of 0.7.
    box.SetSize(Vector2f{2, 2});
    EXPECT_FLOAT_EQ(box.GetFixtures()[0].GetFriction(), 0.1f);
    // With its own material cleared, the next rebuild falls back to the settings' default.
    box.SetMaterial(PPtr<PhysicsMaterial2D>());
    box.SetSize(Vector2f{1, 1});
    EXPECT_FLOAT_EQ(box.GetFixtures()[0].GetFriction(), 0.7f);
    EXPECT_FLOAT_EQ(box.GetFixtures()[0].GetRestitution(), 0.25f);
    // The settings must let go of the default material before it is destroyed, or they would still
    // refer to it in later tests.
    Settings().SetDefaultMaterial(PPtr<PhysicsMaterial2D>());
    DestroySingleObject(fallback);
    DestroySingleObject(own);
}

TEST_F(Collider2DTest, TheTriggerFlagRebuildsOnlyWhenItChanges)
{
    LoadScene(Json::array({Box("Box")}));
    auto& box = Get<BoxCollider2D>("Box");
    // A copy of the handle, so that comparing it later shows whether the same fixture is still
    // there.
    const Box2DFixture before = box.GetFixtures()[0];
    // The flag is already false, so the fixture must survive the call.
    box.SetIsTrigger(false);
    EXPECT_EQ(box.GetFixtures()[0], before);
    box.SetIsTrigger(true);
    EXPECT_TRUE(box.GetFixtures()[0].IsSensor());
}

TEST_F(Collider2DTest, DisablingAndInactiveGameObjectsTakeTheFixturesAway)
{
    // Hidden is inactive from the start, so it shows that loading alone makes no fixture for such
    // an object.
    LoadScene(Json::array({Box("Box"), Box("Hidden", Json::object(), {{"active", false}})}));
    auto& box = Get<BoxCollider2D>("Box");
    EXPECT_TRUE(Get<BoxCollider2D>("Hidden").GetFixtures().empty());
    box.SetEnabled(false);
    EXPECT_TRUE(box.GetFixtures().empty());
    box.SetEnabled(true);
    EXPECT_EQ(box.GetFixtures().size(), 1u);
    Find("Box").SetActive(false);
    EXPECT_TRUE(box.GetFixtures().empty());
    // The box is centred on the origin, so the point would lie inside it if it still had a
    // fixture.
    EXPECT_FALSE(box.OverlapPoint(Vector2f{0, 0}));
}
