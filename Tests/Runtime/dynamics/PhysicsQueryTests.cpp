/*
 * Runs the physics manager's ray casts, sweeps and overlaps, and the batch interface got from
 * GetIRaycast, against small scenes of boxes and balls. The tests query straight after making
 * their colliders, with no frame in between, so a collider has to be visible to queries as soon as
 * it is made. Expected distances come from the box faces: a box centred at x 5 and 2 wide starts
 * at x 4. The list RaycastAll returns by reference is changed by the next call, so the order of
 * calls matters to whoever still holds it.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/core/modules/IRaycast.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/PhysicsQueries.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/SphereCollider.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"

using namespace PhysicsSceneTests;

namespace PhysicsQueryTests
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Bit n lets layer n through, so all 32 bits set filter nothing out.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The direction already has unit length, so hit distances read as world units along x from the
// start.
Ray RayAlongX(float x = 0.0f)
{
    return Ray{Vector3f(x, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)};
}

class PhysicsQueryTest : public PhysicsSceneTest
{
};
}

using namespace PhysicsQueryTests;

TEST_F(PhysicsQueryTest, AnInfiniteRayReachesAColliderAFarAway)
{
    // The near face lies at 1e9 - 500. Floats of this size are 64 apart, hence the wide tolerance
    // on the distance; the normal of -1 tells that the ray entered from the near side.
    BoxCollider& far = MakeBox("Far", Vector3f(1e9f, 0, 0), Vector3f(1e3f, 1e3f, 1e3f));
    RaycastHit hit;
    ASSERT_TRUE(Manager().Raycast(RayAlongX(), hit, kInfinity, kAllLayers));
    EXPECT_EQ(hit.collider, &far);
    EXPECT_NEAR(hit.distance, 1e9f - 500.0f, 1e3f);
    EXPECT_FLOAT_EQ(hit.normal.x, -1.0f);
    EXPECT_TRUE(Manager().RaycastTest(RayAlongX(), kInfinity, kAllLayers));
    ASSERT_TRUE(far.Raycast(RayAlongX(), hit, kInfinity));
    EXPECT_EQ(hit.collider, &far);
    // A finite distance short of it, or a mask without its layer, misses.
    EXPECT_FALSE(Manager().Raycast(RayAlongX(), hit, 1e6f, kAllLayers));
    // ~1u is every bit but bit 0, the layer of an object that was given none.
    EXPECT_FALSE(Manager().RaycastTest(RayAlongX(), kInfinity, ~1u));
}

TEST_F(PhysicsQueryTest, RaycastAllReportsEveryColliderOnceAndTheNextCallEmptiesTheList)
{
    MakeBox("A", Vector3f(3, 0, 0), Vector3f(1, 1, 1));
    MakeBox("B", Vector3f(6, 0, 0), Vector3f(1, 1, 1));
    MakeBox("C", Vector3f(9, 0, 0), Vector3f(1, 1, 1));
    // Bound by reference and not copied, because the last check watches this same list change.
    const std::vector<RaycastHit>& first = Manager().RaycastAll(RayAlongX(), kInfinity, kAllLayers);
    ASSERT_EQ(first.size(), 3u);
    std::vector<std::string> names;
    for (const RaycastHit& hit : first)
        names.push_back(hit.collider->GetName());
    // The order of the hits is not part of what is tested, so the names are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    // This ray starts at x 20, past C's far face at 9.5, so it finds nothing and the list seen
    // through the reference becomes empty.
    Manager().RaycastAll(RayAlongX(20.0f), kInfinity, kAllLayers);
    EXPECT_TRUE(first.empty());
}

TEST_F(PhysicsQueryTest, ATriggerMadeWhileRaycastsSkipTriggersIsNotHit)
{
    struct Case
    {
        bool raycastsHitTriggers;
        bool hit;
    };
    for (Case c : {Case{false, false}, Case{true, true}})
    {
        Manager().SetRaycastsHitTriggers(c.raycastsHitTriggers);
        BoxCollider& trigger = MakeBox("Trigger", Vector3f(3, 0, 0), Vector3f(1, 1, 1));
        trigger.SetIsTrigger(true);
        // The setting is on again before either ray is cast, so the two passes differ only in its
        // value while the trigger was made. The first pass misses even though triggers may be hit
        // by then.
        Manager().SetRaycastsHitTriggers(true);
        RaycastHit hit;
        EXPECT_EQ(Manager().Raycast(RayAlongX(), hit, kInfinity, kAllLayers), c.hit) << c.raycastsHitTriggers;
        // Both passes put their box at x 3; the old one is switched off so that the second ray can
        // only meet its own.
        trigger.SetEnabled(false);
    }
}

TEST_F(PhysicsQueryTest, CastsSweepsAndOverlapsFindTheBoxesInTheirWay)
{
    BoxCollider& wall = MakeBox("Wall", Vector3f(5, 0, 0), Vector3f(2, 8, 8));
    MakeBox("Aside", Vector3f(0, 0, 5), Vector3f(1, 1, 1));
    RaycastHit hit;
    // The wall's near face is at 5 - 1 = 4 and the capsule's radius is 0.5, so it travels 3.5
    // before touching. Aside, at z 5, is out of its path.
    ASSERT_TRUE(Manager().CapsuleCast(Vector3f(0, -1, 0), Vector3f(0, 1, 0), 0.5f, Vector3f(1, 0, 0), hit, kAllLayers,
                                      kInfinity));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.distance, 3.5f, 0.05f);
    EXPECT_EQ(hit.uv.x, 0.0f);

    // Made only now, because it sits at the origin, where the capsule cast began.
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 0, 0), 0.5f);
    ASSERT_TRUE(ball.SweepTest(Vector3f(1, 0, 0), hit, 10.0f));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.distance, 3.5f, 0.05f);
    // One hit, the wall: the swept body does not report its own collider.
    EXPECT_EQ(ball.SweepTestAll(Vector3f(1, 0, 0), kInfinity).size(), 1u);
    EXPECT_TRUE(ball.SweepTestAll(Vector3f(-1, 0, 0), 10.0f).empty());

    // The sphere reaches x 4.3, past the wall's face at 4, while the ball ends at 0.5.
    const std::vector<Collider*>& found = Manager().OverlapSphere(Vector3f(3.8f, 0, 0), 0.5f, kAllLayers);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &wall);
    EXPECT_TRUE(Manager().CheckSphere(Vector3f(3.8f, 0, 0), 0.5f, kAllLayers));
    // Off the wall's corner the sphere's box reaches the wall, the sphere itself does not.
    EXPECT_FALSE(Manager().CheckSphere(Vector3f(3.6f, 4.4f, 4.4f), 0.5f, kAllLayers));
    // The nearest corner is (4, 4, 4). Each axis is only 0.4 away, but the straight distance is
    // about 0.69, more than the radius of 0.5.
    EXPECT_TRUE(Manager().OverlapSphere(Vector3f(3.6f, 4.4f, 4.4f), 0.5f, kAllLayers).empty());
}

TEST_F(PhysicsQueryTest, TheRaycastInterfaceAnswersWithInstanceIds)
{
    IRaycast* raycast = GetIRaycast();
    ASSERT_NE(raycast, nullptr);
    BoxCollider& wall = MakeBox("Wall", Vector3f(5, 0, 0), Vector3f(2, 8, 8));
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 0, 5), 0.5f);
    ball.SetUseGravity(false);
    RaycastInterfaceHit hit;
    ASSERT_TRUE(raycast->Raycast(RayAlongX(), kInfinity, kAllLayers, hit));
    EXPECT_EQ(hit.colliderInstanceID, wall.GetInstanceID());
    // The wall has no Rigidbody, so the collider's own id stands in for the body's.
    EXPECT_EQ(hit.bodyInstanceID, wall.GetInstanceID());
    ASSERT_TRUE(raycast->Raycast(Ray{Vector3f(0, 0, 0), Vector3f(0, 0, 1)}, kInfinity, kAllLayers, hit));
    EXPECT_EQ(hit.bodyInstanceID, ball.GetInstanceID());
    // The ball's Rigidbody and SphereCollider are separate components, so here the two ids differ.
    EXPECT_NE(hit.colliderInstanceID, ball.GetInstanceID());
}

TEST_F(PhysicsQueryTest, IntersectSkipsEmptyAndTriggerOnlySegments)
{
    BoxCollider& wall = MakeBox("Wall", Vector3f(5, 0, 0), Vector3f(2, 8, 8));
    MakeBox("Trigger", Vector3f(0, 0, 5), Vector3f(1, 1, 1)).SetIsTrigger(true);
    const RaycastSegment segments[] = {
        {0, Vector3f(0, 0, 0), Vector3f(10, 0, 0)},     // through the wall
        {0, Vector3f(5, 0, 0), Vector3f(5, 0, 0)},      // no length
        {0, Vector3f(0, 0, 0), Vector3f(0, 0, 10)},     // through the trigger only
        {0, Vector3f(10, 1, 0), Vector3f(0, 1, 0)},     // through the wall from the other side
    };
    RaycastBatchResult results[4];
    // Returns the number of results written. They are packed at the front, and segmentIndex tells
    // which input each belongs to, so the hits of segments 0 and 3 land in results 0 and 1.
    ASSERT_EQ(GetIRaycast()->Intersect(segments, 4, results, kAllLayers, false), 2);
    EXPECT_EQ(results[0].segmentIndex, 0);
    EXPECT_NEAR(results[0].hit.point.x, 4.0f, 1e-3f);
    EXPECT_EQ(results[0].hit.colliderInstanceID, wall.GetInstanceID());
    EXPECT_EQ(results[1].segmentIndex, 3);
    // Coming from x 10, the segment enters by the wall's far face at 5 + 1 = 6, with the normal
    // towards +x.
    EXPECT_NEAR(results[1].hit.point.x, 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(results[1].hit.normal.x, 1.0f);
}

TEST_F(PhysicsQueryTest, IntersectLooksAtNoMoreThan256Colliders)
{
    // 300 small boxes in a row, each pierced by its own short vertical segment.
    std::vector<RaycastSegment> segments;
    for (int i = 0; i < 300; ++i)
    {
        // Boxes 1 wide stand 2 apart, so the segment at x = 2i crosses box i and no other.
        MakeBox("Box", Vector3f(static_cast<float>(i) * 2.0f, 0, 0), Vector3f(1, 1, 1));
        segments.push_back(RaycastSegment{0, Vector3f(i * 2.0f, 2, 0), Vector3f(i * 2.0f, -2, 0)});
    }
    // Room for all 300 results, so the array is not what limits the count.
    std::vector<RaycastBatchResult> results(segments.size());
    EXPECT_EQ(GetIRaycast()->Intersect(segments.data(), static_cast<int>(segments.size()), results.data(), kAllLayers,
                                       true),
              PhysicsRaycast::kMaxIntersectShapes);
}
