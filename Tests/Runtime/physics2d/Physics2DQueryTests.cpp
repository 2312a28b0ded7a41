/*
 * Checks 2D physics queries: rays, segments, rays through depth and point overlaps. Each test
 * loads a scene of colliders described as Json and examines it without stepping the simulation, so
 * what it sees is the scene as loaded or as the test has just changed it. The native tests call
 * the manager, which fills a caller's list or array; the script tests call the script-side
 * classes, whose wrappers stand for the same native colliders. Settings changed by a test last for
 * that test, because the fixture loads fresh ones before each. Many expected numbers rest on boxes
 * one unit wide: a box at x has its faces at x - 0.5 and x + 0.5.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/core/modules/IRaycast.h"
#include "Runtime/physics2d/BoxCollider2D.h"
#include "Runtime/physics2d/Collider2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Physics2D.h"
#include "Tests/Runtime/physics2d/Physics2DSceneTest.h"
#include "Tests/Support/ScriptExceptionText.h"

using namespace Physics2DTests;

namespace SE = RevazErevav;

namespace
{
// Serves both as the length of an unbounded ray and, with its negative, as a depth range that
// keeps out no finite z.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Minus one has all its bits set, so the mask holds the bit of each layer.
constexpr int kAllLayers = -1;

class Physics2DQueryTest : public Physics2DSceneTest
{
protected:
    Physics2DManager& Manager() { return *GetPhysics2DManager(); }
    // Gives a record without a collider a printable name, so that lists holding such records can
    // be compared as plain strings.
    std::string NameOf(const Collider2D* collider) { return collider != nullptr ? collider->GetName() : "null"; }
    std::vector<std::string> Names(const RaycastHit2DList& hits)
    {
        std::vector<std::string> names;
        for (const RaycastHit2D& hit : hits)
            names.push_back(NameOf(hit.m_Collider));
        return names;
    }
};

// A unit box at (x, y) and depth z; a trigger with trigger set.
Json Box(const char* name, float x, float y, float z = 0.0f, bool trigger = false, int layer = 0)
{
    // The size is not written, so it stays at the class's default, which the distances expected
    // below take to be 1 by 1.
    return Json{{"name", name},
                {"position", {x, y, z}},
                {"layer", layer},
                {"components", Json::array({Json{{"class", "BoxCollider2D"}, {"fields", {{"m_IsTrigger", trigger}}}}})}};
}
}

TEST_F(Physics2DQueryTest, ARayStartingInsideAColliderReportsItFirstAtItsStart)
{
    // "Inside" spans x from -0.5 to 0.5 and so holds the ray's start; "Ahead" begins at 2.5,
    // within the length of 10.
    LoadScene(Json::array({Box("Inside", 0, 0), Box("Ahead", 3, 0)}));
    RaycastHit2DList hits;
    ASSERT_EQ(Manager().RaycastAll(Vector2f{0, 0}, Vector2f{1, 0}, kAllLayers, hits, 10.0f, -kInfinity, kInfinity), 2);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Inside", "Ahead"}));
    EXPECT_EQ(hits[0].m_Distance, 0.0f);
    EXPECT_EQ(hits[0].m_Fraction, 0.0f);
    EXPECT_FLOAT_EQ(hits[0].m_Normal.x, -1.0f) << "back along the ray";
    // Without the setting, only the library's own hits count: the start inside is none.
    Settings().SetRaycastsStartInColliders(false);
    // RaycastAll appends, so without this the two records of the first call would still lead the
    // list.
    hits.clear();
    Manager().RaycastAll(Vector2f{0, 0}, Vector2f{1, 0}, kAllLayers, hits, 10.0f, -kInfinity, kInfinity);
    EXPECT_EQ(Names(hits), std::vector<std::string>{"Ahead"});
}

TEST_F(Physics2DQueryTest, RayAndSegmentQueriesAppendToTheCallersListWhileIntersectionsAndOverlapsClearIt)
{
    LoadScene(Json::array({Box("Near", 3, 0), Box("Far", 6, 0)}));
    // A record these queries would not make here: no collider, and a distance and fraction that do
    // not belong together. If a query rescaled or overwrote what the list held, 42 or 0.5 would
    // change.
    const RaycastHit2D kept{Vector2f{9, 9}, Vector2f{9, 9}, Vector2f{0, 1}, 42.0f, 0.5f, nullptr};
    RaycastHit2DList hits{kept};
    // An unbounded ray scales only its own fractions; what the list held stays first and untouched.
    ASSERT_EQ(Manager().RaycastAll(Vector2f{0, 0}, Vector2f{1, 0}, kAllLayers, hits, kInfinity, -kInfinity, kInfinity), 2);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"null", "Near", "Far"}));
    EXPECT_EQ(hits[0].m_Fraction, 0.5f);
    EXPECT_EQ(hits[0].m_Distance, 42.0f);
    // The near face of the box at 3 is at 2.5. With no length to divide by, the fraction is the
    // distance itself.
    EXPECT_NEAR(hits[1].m_Fraction, 2.5f, 1e-3f);
    // A second segment over the same colliders adds its own records rather than merging with the first's.
    ASSERT_EQ(Manager().LinecastAll(Vector2f{10, 0}, Vector2f{0, 0}, kAllLayers, hits, -kInfinity, kInfinity), 2);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"null", "Near", "Far", "Far", "Near"}));

    // The ray starts at depth -5 over (3, 0) and meets the box's plane at depth 0. The five older
    // records must be gone afterwards, leaving the one hit.
    ASSERT_EQ(Manager().GetRayIntersectionAll(Ray{Vector3f(3, 0, -5), Vector3f(0, 0, 1)}, kAllLayers, hits, kInfinity), 1);
    EXPECT_EQ(Names(hits), std::vector<std::string>{"Near"});
    // Starts with a null entry, so that colliders[0] can be "Far" only if the call cleared the
    // list first.
    Collider2DList colliders{nullptr};
    ASSERT_EQ(Manager().OverlapPointAll(Vector2f{6, 0}, kAllLayers, colliders, -kInfinity, kInfinity), 1);
    EXPECT_EQ(NameOf(colliders[0]), "Far");
}

TEST_F(Physics2DQueryTest, AnUnboundedRayReportsDistancesAsFractions)
{
    // The near face of the box 3.5 away lies 3 from the start.
    LoadScene(Json::array({Box("Target", 3.5f, 0)}));
    RaycastHit2D hit{};
    // The direction has length 2, yet 3 is still expected below: the direction's length must not
    // scale the result.
    ASSERT_EQ(Manager().Raycast(Vector2f{0, 0}, Vector2f{2, 0}, kAllLayers, &hit, 1, kInfinity, -kInfinity, kInfinity), 1);
    EXPECT_NEAR(hit.m_Fraction, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.m_Distance, 3.0f, 1e-4f);
    // With a length of 10 the same hit has the fraction 3 / 10 = 0.3, while its distance stays 3.
    ASSERT_EQ(Manager().Raycast(Vector2f{0, 0}, Vector2f{1, 0}, kAllLayers, &hit, 1, 10.0f, -kInfinity, kInfinity), 1);
    EXPECT_NEAR(hit.m_Fraction, 0.3f, 1e-5f);
    EXPECT_NEAR(hit.m_Distance, 3.0f, 1e-4f);
    // Room for no records gives a count of 0, even though the ray would hit the box.
    EXPECT_EQ(Manager().Raycast(Vector2f{0, 0}, Vector2f{1, 0}, kAllLayers, &hit, 0, 10.0f, -kInfinity, kInfinity), 0);
}

TEST_F(Physics2DQueryTest, EachColliderIsReportedOnceAtItsNearestHit)
{
    // A ring: the ray crosses its parts several times.
    Json ring = Json::array();
    // Twelve corners, 30 degrees (0.5235988 radians) apart, on a circle of radius 3. The corner
    // for k = 6 is at (-3, 0), which is where the ray first meets the ring.
    for (int k = 0; k < 12; ++k)
        ring.push_back(Json{{"x", 3.0f * std::cos(k * 0.5235988f)}, {"y", 3.0f * std::sin(k * 0.5235988f)}});
    // A square hole from -1 to 1 on both axes, which splits the ray's way through the shape into
    // two solid stretches.
    Json hole = Json::array({Json{{"x", -1}, {"y", -1}}, Json{{"x", 1}, {"y", -1}}, Json{{"x", 1}, {"y", 1}}, Json{{"x", -1}, {"y", 1}}});
    LoadScene(Json::array({Json{{"name", "Ring"},
                                {"position", {10, 0}},
                                {"components", Json::array({Json{{"class", "PolygonCollider2D"},
                                                                 {"fields", {{"m_Poly", {{"m_Paths", Json::array({ring, hole})}}}}}}})}}}));
    RaycastHit2DList hits;
    // With the ring centred on x = 10, the ray enters at 7, leaves into the hole at 9, enters
    // again at 11 and leaves at 13. One collider must still give one record, at the nearest entry,
    // 10 - 3 = 7.
    ASSERT_EQ(Manager().RaycastAll(Vector2f{0, 0}, Vector2f{1, 0}, kAllLayers, hits, 20.0f, -kInfinity, kInfinity), 1);
    EXPECT_NEAR(hits[0].m_Point.x, 7.0f, 1e-3f);
}

TEST_F(Physics2DQueryTest, TriggersAreSeenOnlyWhileTheSettingsSaySoAndMasksAndDepthsFilter)
{
    // Each of the first three boxes differs from "Plain" in one way: a trigger, a depth of 7, or
    // layer 5. The first ray must find them all, so that a box absent later was dropped by a
    // filter and not by its place.
    LoadScene(Json::array({Box("Trigger", 2, 0, 0, true), Box("Deep", 4, 0, 7), Box("Hidden", 6, 0, 0, false, 5),
                           Box("Plain", 8, 0)}));
    RaycastHit2DList hits;
    Manager().RaycastAll(Vector2f{0, 0}, Vector2f{1, 0}, kAllLayers, hits, 20.0f, -kInfinity, kInfinity);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Trigger", "Deep", "Hidden", "Plain"}));
    Settings().SetRaycastsHitTriggers(false);
    // A reversed depth range is used the right way round.
    hits.clear();
    // The trigger now falls to the setting, "Hidden" to the mask with bit 5 cleared, and "Deep" to
    // the range from -5 to 5, since its depth is 7. "Plain" at depth 0 passes all three.
    Manager().RaycastAll(Vector2f{0, 0}, Vector2f{1, 0}, ~(1 << 5), hits, 20.0f, 5.0f, -5.0f);
    EXPECT_EQ(Names(hits), std::vector<std::string>{"Plain"});
    // The setting named for raycasts governs point overlaps too: (2, 0) is the centre of the
    // trigger, yet nothing is found.
    EXPECT_EQ(Manager().OverlapPoint(Vector2f{2, 0}, kAllLayers, -kInfinity, kInfinity), nullptr);
}

TEST_F(Physics2DQueryTest, PointOverlapsComeInAscendingDepth)
{
    // The boxes are listed at depths 2, -1 and 0, neither rising nor falling, so results in the
    // order of loading or its reverse would fail.
    LoadScene(Json::array({Box("Two", 0, 0, 2), Box("MinusOne", 0, 0, -1), Box("Zero", 0, 0, 0)}));
    // The single form returns the first in the same order, the collider of least depth.
    EXPECT_EQ(NameOf(Manager().OverlapPoint(Vector2f{0.1f, 0.1f}, kAllLayers, -kInfinity, kInfinity)), "MinusOne");
    Collider2DList colliders;
    ASSERT_EQ(Manager().OverlapPointAll(Vector2f{0.1f, 0.1f}, kAllLayers, colliders, -kInfinity, kInfinity), 3);
    EXPECT_EQ(NameOf(colliders[0]) + " " + NameOf(colliders[1]) + " " + NameOf(colliders[2]), "MinusOne Zero Two");
    EXPECT_EQ(Manager().OverlapPointAll(Vector2f{5, 5}, kAllLayers, colliders, -kInfinity, kInfinity), 0);
}

TEST_F(Physics2DQueryTest, ARayIntersectionMeetsEachColliderInItsOwnPlaneNearestFirst)
{
    // Two boxes above each other in x, y but at depths 1 and 3; the ray slants through both planes.
    LoadScene(Json::array({Box("Near", 0.5f, 0, 1), Box("Far", 1.5f, 0, 3), Box("Missed", 0.5f, 0, 3)}));
    // For each unit of depth the ray moves 0.5 in x. At depth 1 it is at x = 0.5, the centre of
    // "Near"; at depth 3 it is at 1.5, the centre of "Far" and outside "Missed", which spans 0 to
    // 1.
    const Ray ray{Vector3f(0, 0, 0), Vector3f(0.5f, 0, 1)};
    RaycastHit2DList hits;
    ASSERT_EQ(Manager().GetRayIntersectionAll(ray, kAllLayers, hits, kInfinity), 2);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Far"}));
    EXPECT_NEAR(hits[0].m_Point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hits[1].m_Point.x, 1.5f, 1e-4f);
    // Distance is measured along the ray in three dimensions: from the origin to (0.5, 0, 1) it is
    // the root of 0.25 + 1, about 1.118.
    EXPECT_NEAR(hits[0].m_Distance, std::sqrt(1.25f), 1e-4f);
    // Towards -z from the far side, the far plane comes first.
    const Ray back{Vector3f(2, 0, 4), Vector3f(-0.5f, 0, -1)};
    // From (2, 0, 4) the ray reaches x = 1.5 at depth 3 and x = 0.5 at depth 1, the same two
    // points in the opposite order.
    ASSERT_EQ(Manager().GetRayIntersectionAll(back, kAllLayers, hits, kInfinity), 2);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Far", "Near"}));
    // Parallel to the plane: nothing. Straight along z: only through the start overlap.
    EXPECT_EQ(Manager().GetRayIntersectionAll(Ray{Vector3f(0, 0, 0), Vector3f(1, 0, 0)}, kAllLayers, hits, 10.0f), 0);
    // At x = 0.5 the ray passes through "Near" and "Missed", at distances 6 and 8, both within the
    // length of 10; "Far" begins at x = 1.
    EXPECT_EQ(Manager().GetRayIntersectionAll(Ray{Vector3f(0.5f, 0, -5), Vector3f(0, 0, 1)}, kAllLayers, hits, 10.0f), 2);
    // Such a ray covers no ground in x and y, so with starts inside colliders left out there is no
    // hit to report.
    Settings().SetRaycastsStartInColliders(false);
    EXPECT_EQ(Manager().GetRayIntersectionAll(Ray{Vector3f(0.5f, 0, -5), Vector3f(0, 0, 1)}, kAllLayers, hits, 10.0f), 0);
}

TEST_F(Physics2DQueryTest, TheScriptSideGetsWholeRecordsNewArraysAndNeverMoreThanItsArrayHolds)
{
    // Five boxes share one place in x and y at depths 1 to 5, more than the two-element array
    // below can take. "Far" stands alone for testing the reach of an unbounded ray.
    LoadScene(Json::array({Box("A", 0, 0, 1), Box("B", 0, 0, 2), Box("C", 0, 0, 3), Box("D", 0, 0, 4), Box("E", 0, 0, 5),
                           Box("Far", 90000, 0)}));
    // A miss comes back as a record with no collider and zeroed values, and the array form returns
    // an array of length 0 rather than null.
    const SE::RaycastHit2D miss = SE::Physics2D::Raycast(SE::Vector2(0, 10), SE::Vector2(0, 1), kInfinity, kAllLayers);
    EXPECT_EQ(miss.get_collider(), nullptr);
    EXPECT_EQ(miss.get_fraction(), 0.0f);
    EXPECT_EQ(miss.get_point().x, 0.0f);
    EXPECT_EQ(SE::Physics2D::RaycastAll(SE::Vector2(0, 10), SE::Vector2(0, 1), 5.0f, kAllLayers)->GetLength(), 0);

    // The start at x = 1 is already past the five stacked boxes, which end at 0.5, so "Far" is the
    // one collider ahead.
    const SE::RaycastHit2D far = SE::Physics2D::Raycast(SE::Vector2(1, 0), SE::Vector2(1, 0), kInfinity, kAllLayers);
    ASSERT_NE(far.get_collider(), nullptr);
    EXPECT_EQ(far.get_transform(), far.get_collider()->get_transform()) << "no rigid body: the collider's own";
    EXPECT_EQ(far.get_rigidbody(), nullptr);
    // An infinite length still has a finite reach: the box at 90000 is found, the same box at
    // 110000 is not. The move must also be seen by the query without a step between.
    TransformOf("Far").SetPosition(Vector3f(110000, 0, 0));
    EXPECT_EQ(SE::Physics2D::Raycast(SE::Vector2(1, 0), SE::Vector2(1, 0), kInfinity, kAllLayers).get_collider(), nullptr);

    // Five boxes lie on the ray but the array holds two, so the count must be 2 and the last
    // element filled. A null array gives 0.
    auto* results = ScriptNewArray<SE::RaycastHit2D>(2);
    EXPECT_EQ(SE::Physics2D::GetRayIntersectionNonAlloc(SE::Ray(SE::Vector3(0, 0, -10), SE::Vector3(0, 0, 1)), results, kInfinity, kAllLayers), 2);
    EXPECT_NE((*results)[1].get_collider(), nullptr);
    EXPECT_EQ(SE::Physics2D::GetRayIntersectionNonAlloc(SE::Ray(SE::Vector3(0, 0, -10), SE::Vector3(0, 0, 1)), nullptr, kInfinity, kAllLayers), 0);

    EXPECT_EQ(SE::Physics2D::OverlapPoint(SE::Vector2(50, 50), kAllLayers), nullptr);
    EXPECT_EQ(SE::Physics2D::OverlapPointAll(SE::Vector2(50, 50), kAllLayers)->GetLength(), 0);
    EXPECT_EQ(SE::Physics2D::OverlapPointAll(SE::Vector2(0, 0), kAllLayers)->GetLength(), 5);
    ASSERT_NE(SE::Physics2D::m_LastDisabledRigidbody2D, nullptr) << "the static initialiser ran";
}

TEST_F(Physics2DQueryTest, ScriptsSetColliderMembersThroughTheirInternalCalls)
{
    LoadScene(Json::array({Box("Box", 0, 0), Json{{"name", "Edge"}, {"components", Json::array({Json{{"class", "EdgeCollider2D"}}})}},
                           Json{{"name", "Shape"}, {"components", Json::array({Json{{"class", "PolygonCollider2D"}}})}}}));
    // The wrapper belongs to the loaded native collider, so what is set through it can be checked
    // on the native side.
    auto* box = static_cast<SE::BoxCollider2D*>(GetScriptingWrapper(&Get<Collider2D>("Box")));
    box->set_size(SE::Vector2(2, 4));
    box->set_center(SE::Vector2(1, 0));
    box->set_isTrigger(true);
    EXPECT_TRUE(Get<Collider2D>("Box").GetIsTrigger());
    // Size 2 by 4 around (1, 0) spans x from 0 to 2 and y from -2 to 2. The point (1.9, 1.9) is
    // inside that but outside the box as loaded, so both setters must have rebuilt the shape.
    EXPECT_TRUE(Get<Collider2D>("Box").OverlapPoint(Vector2f{1.9f, 1.9f}));
    EXPECT_EQ(box->get_attachedRigidbody(), nullptr);

    auto* edge = static_cast<SE::EdgeCollider2D*>(GetScriptingWrapper(&Get<Collider2D>("Edge")));
    auto* one = ScriptNewArray<SE::Vector2>(1);
    // Drops earlier console lines, so that the error found next was logged by set_points.
    TakeConsole();
    edge->set_points(one);
    EXPECT_NE(TakeConsole().find("Invalid points assigned to 2D edge collider."), std::string::npos);
    EXPECT_EQ(Get<Collider2D>("Edge").GetFixtures().size(), 1u) << "the old edge stays";

    // A size or centre that is not finite would leave the box without a shape: it is refused with
    // an error, and the box keeps its shape.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case spoils one value and gives the other as the box already has it. So one setter is
    // refused, the other changes nothing, and the box must stay 2 by 4 at (1, 0).
    const struct
    {
        SE::Vector2 size;
        SE::Vector2 center;
        const char* error;
    } refused[] = {{SE::Vector2(nan, 1), SE::Vector2(1, 0), "Invalid size assigned to 2D box collider."},
                   {SE::Vector2(2, kInfinity), SE::Vector2(1, 0), "Invalid size assigned to 2D box collider."},
                   {SE::Vector2(2, 4), SE::Vector2(1, nan), "Invalid center assigned to 2D box collider."}};
    for (const auto& c : refused)
    {
        // The first two cases expect the same text, so a line left from one could pass for the
        // next.
        TakeConsole();
        box->set_size(c.size);
        box->set_center(c.center);
        EXPECT_NE(TakeConsole().find(c.error), std::string::npos) << c.error;
        const auto& collider = static_cast<const BoxCollider2D&>(Get<Collider2D>("Box"));
        EXPECT_EQ(collider.GetSize(), (Vector2f{2, 4})) << c.error;
        EXPECT_EQ(collider.GetCenter(), (Vector2f{1, 0})) << c.error;
        EXPECT_TRUE(Get<Collider2D>("Box").OverlapPoint(Vector2f{1.9f, 1.9f})) << c.error;
    }

    auto* shape = static_cast<SE::PolygonCollider2D*>(GetScriptingWrapper(&Get<Collider2D>("Shape")));
    auto* triangle = ScriptNewArray<SE::Vector2>(3);
    (*triangle)[0] = SE::Vector2(10, 0);
    (*triangle)[1] = SE::Vector2(12, 0);
    (*triangle)[2] = SE::Vector2(10, 2);
    shape->set_points(triangle);
    // The point is inside the triangle, as 0.5 + 0.5 is less than the 2 of its slanted side; the
    // origin lies well outside it.
    EXPECT_TRUE(Get<Collider2D>("Shape").OverlapPoint(Vector2f{10.5f, 0.5f}));
    EXPECT_FALSE(Get<Collider2D>("Shape").OverlapPoint(Vector2f{0, 0}));

    // This collider is made by the script side and attached to no game object, so the setter must
    // raise an exception.
    auto* detached = ScriptNew<SE::BoxCollider2D>();
    EXPECT_EQ(RaisedBy([&] { detached->set_isTrigger(true); }), "System.NullReferenceException: ");
}

// A box below a 2D body: the hit names the body, and its transform is the body's, not the box's.
TEST_F(Physics2DQueryTest, AHitOnAColliderBelowABodyReportsTheBodyAndItsTransform)
{
    LoadScene(Json::array({Json{{"name", "Body"},
                                {"position", {5, 0, 0}},
                                {"components", Json::array({Json{{"class", "Rigidbody2D"}, {"fields", {{"m_GravityScale", 0}}}}})}},
                           Json{{"name", "Arm"},
                                {"position", {0, 3, 0}},
                                {"parent", "Body"},
                                {"components", Json::array({Json{{"class", "BoxCollider2D"}}})}}}));
    // "Arm" is placed 3 above its parent at (5, 0), so it spans y from 2.5 to 3.5 and the ray
    // coming down from 10 meets its top at 3.5.
    const SE::RaycastHit2D hit = SE::Physics2D::Raycast(SE::Vector2(5, 10), SE::Vector2(0, -1), kInfinity, kAllLayers);
    ASSERT_NE(hit.get_collider(), nullptr);
    auto* body = static_cast<SE::Rigidbody2D*>(GetScriptingWrapper(&Get<Rigidbody2D>("Body")));
    EXPECT_EQ(hit.get_rigidbody(), body);
    EXPECT_EQ(hit.get_transform(), body->get_transform());
    // The collider keeps its own transform, so the record's transform has to come from the body.
    EXPECT_NE(hit.get_transform(), hit.get_collider()->get_transform());
    EXPECT_FLOAT_EQ(hit.get_point().y, 3.5f);
}

TEST_F(Physics2DQueryTest, APointOrRayThatIsNoNumberFindsNothing)
{
    // The library's bounds and inside tests all fail for NaN, which would read as inside every shape.
    LoadScene(Json::array({Box("Target", 0, 0)}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Collider2DList colliders;
    // NaN in both coordinates and then in each alone, so that a check of a single axis would not
    // be enough.
    for (const Vector2f point : {Vector2f{nan, nan}, Vector2f{nan, 0}, Vector2f{0, nan}})
    {
        EXPECT_EQ(Manager().OverlapPoint(point, kAllLayers, -kInfinity, kInfinity), nullptr);
        EXPECT_EQ(Manager().OverlapPointAll(point, kAllLayers, colliders, -kInfinity, kInfinity), 0);
        RaycastHit2D hit{};
        EXPECT_EQ(Manager().Raycast(point, Vector2f{1, 0}, kAllLayers, &hit, 1, 10.0f, -kInfinity, kInfinity), 0);
        // The point goes into x and y while the depth stays finite, so the ray does cross the
        // box's plane.
        const Ray ray{Vector3f(point.x, point.y, -5), Vector3f(0, 0, 1)};
        EXPECT_EQ(Manager().GetRayIntersection(ray, kAllLayers, &hit, 1, kInfinity), 0);
    }
    // A finite point inside still finds the box.
    EXPECT_NE(Manager().OverlapPoint(Vector2f{0, 0}, kAllLayers, -kInfinity, kInfinity), nullptr);
}
