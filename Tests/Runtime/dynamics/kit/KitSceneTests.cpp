/*
 * Drives a scene through its public calls and compares the outcome with values worked out by hand,
 * from parameters and falling bodies to group filters and ray queries. The falling tests rely on
 * one Simulate call being one step of 0.02, so that a body falls 0.003924 * n (n + 1) / 2 in n
 * steps, and step long enough for it to land before its height is read. The broadphase tests
 * create actors in different numbers to get different trees, then use rays and a falling ball to
 * see that the actors are still found.
 */
#include "Tests/Runtime/dynamics/kit/KitTestWorld.h"
#include <algorithm>
#include <limits>
#include <string>


TEST_F(KitTest, GlobalParametersReadBackExactly)
{
    const struct
    {
        int parameter;
        float value;
    } cases[] = {
        {kKitParameterSkinWidth, 0.01f},
        {kKitParameterBounceThreshold, -2.0f},
        {kKitParameterDefaultSleepLinearVelocitySquared, 0.15f * 0.15f},
        {kKitParameterDefaultSleepAngularVelocitySquared, 0.14f * 0.14f},
        {kKitParameterMaxAngularVelocity, 7.123456789f},
        {kKitParameterContinuousCollision, 1.0f},
        {98, 0.0f},
        {kKitParameterCount - 1, 1e-30f},
    };
    // Values are compared for exact equality, so a parameter may not be rounded or clamped on the
    // way, not even 1e-30. Valid indices run from 0 to kKitParameterCount - 1, and the neighbour
    // on either side is refused.
    for (const auto& c : cases)
    {
        EXPECT_TRUE(m_Kit->SetParameter(c.parameter, c.value)) << c.parameter;
        EXPECT_EQ(m_Kit->GetParameter(c.parameter), c.value) << c.parameter;
    }
    EXPECT_FALSE(m_Kit->SetParameter(kKitParameterCount, 1.0f));
    EXPECT_FALSE(m_Kit->SetParameter(-1, 1.0f));
}

TEST_F(KitTest, FallingSphereTakesSemiImplicitStepsThenRestsAndSleeps)
{
    MakeFloor(0.0f);
    KitActor* ball = MakeBall(Vector3f(0.0f, 10.0f, 0.0f));
    ASSERT_NE(ball, nullptr);

    // For n = 10 the sum is 55, so the ball has fallen 0.2158 to 9.7842 and moves at 1.962
    // downwards. Moving it before updating the velocity would give 45 instead of 55 and miss the
    // tolerance.
    Step(10);
    // v_k = k g dt, y_n = y_0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(ball->GetGlobalPosition().y, 10.0f - 9.81f * 0.02f * 0.02f * 55.0f, 1e-4f);
    EXPECT_NEAR(ball->GetLinearVelocity().y, -9.81f * 0.2f, 1e-4f);

    // The ball lands near step 70, which leaves over 300 steps for it to settle and fall asleep.
    Step(400);
    EXPECT_NEAR(ball->GetGlobalPosition().y, 0.5f, 0.02f);
    EXPECT_TRUE(ball->IsSleeping());
}

TEST_F(KitTest, ZeroTimeStepMovesNothing)
{
    KitActor* ball = MakeBall(Vector3f(0.0f, 10.0f, 0.0f));
    ASSERT_NE(ball, nullptr);
    ball->SetLinearVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    // Exact equality can hold because both updates scale with the time step: velocity gains g * 0
    // and position gains v * 0.
    Step(3, 0.0f);
    EXPECT_EQ(ball->GetGlobalPosition(), Vector3f(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(ball->GetLinearVelocity(), Vector3f(1.0f, 0.0f, 0.0f));
}

TEST_F(KitTest, GroupTableFiltersPairsBothWays)
{
    KitActor* floor = MakeFloor(0.0f, 5);
    KitActor* through = MakeBall(Vector3f(0.0f, 2.0f, 0.0f), 0.5f, 3);
    KitActor* resting = MakeBall(Vector3f(5.0f, 2.0f, 0.0f), 0.5f, 4);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(through, nullptr);
    ASSERT_NE(resting, nullptr);
    // Set as (5, 3) and read back as (3, 5): the table is symmetric, so one order is enough. Group
    // 4 is untouched and still collides with 5.
    m_Scene->SetGroupCollisionFlag(5, 3, false);
    EXPECT_FALSE(m_Scene->GetGroupCollisionFlag(3, 5));
    EXPECT_TRUE(m_Scene->GetGroupCollisionFlag(4, 5));

    Step(100);
    // The floor spans heights -2 to 0, so a centre below -2 has passed right through it, not just
    // sunk in.
    EXPECT_LT(through->GetGlobalPosition().y, -2.0f);
    EXPECT_NEAR(resting->GetGlobalPosition().y, 0.5f, 0.02f);
}

TEST_F(KitTest, GroupChangeOfALiveShapeTakesEffect)
{
    MakeFloor(0.0f, 5);
    KitActor* ball = MakeBall(Vector3f(0.0f, 0.6f, 0.0f), 0.5f, 0);
    ASSERT_NE(ball, nullptr);
    m_Scene->SetGroupCollisionFlag(3, 5, false);
    Step(20);
    EXPECT_NEAR(ball->GetGlobalPosition().y, 0.5f, 0.02f);

    // The ball already rests on the floor, so the new group has to end an existing contact, not
    // just prevent a new one.
    ball->GetShapes()[0]->SetGroup(3);
    Step(50);
    EXPECT_LT(ball->GetGlobalPosition().y, -1.0f);
}

TEST_F(KitTest, ShapeOfAnotherGroupOnTheSameBodyIsFilteredAlone)
{
    MakeFloor(0.0f, 5);
    m_Scene->SetGroupCollisionFlag(3, 5, false);
    KitBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
    KitActorDesc desc;
    desc.body = &body;
    KitShapeDesc low;
    low.type = kKitShapeSphere;
    low.radius = 0.5f;
    low.group = 3;  // passes through the floor
    KitShapeDesc high = low;
    high.group = 0;
    high.localPose.position = Vector3f(0.0f, 1.0f, 0.0f);
    desc.shapes = {low, high};
    desc.globalPose.position = Vector3f(0.0f, 2.0f, 0.0f);
    KitActor* body2 = m_Scene->CreateActor(desc);
    ASSERT_NE(body2, nullptr);

    // The upper centre sits 1 above the body's origin, so the origin ends near -0.5 with the lower
    // sphere inside the floor. Filtering by body instead of by shape would let it fall on or hold
    // it at 0.5.
    Step(150);
    // Rests on the upper sphere: its centre half a unit above the floor.
    EXPECT_NEAR(body2->GetGlobalPosition().y + 1.0f, 0.5f, 0.03f);
}

TEST_F(KitTest, InvalidDescriptionsAreRefusedThroughTheOutputStream)
{
    KitActorDesc desc;
    KitShapeDesc sphere;
    sphere.type = kKitShapeSphere;
    sphere.radius = -1.0f;
    desc.shapes.push_back(sphere);
    // A refused description gives a null actor, one error and nothing left in the scene. The
    // output stream stores the code before the text, so the prefix checks for code 1.
    EXPECT_EQ(m_Scene->CreateActor(desc), nullptr);
    ASSERT_EQ(m_Output.errors.size(), 1u);
    EXPECT_EQ(m_Output.errors[0].rfind("1 ", 0), 0u);
    EXPECT_TRUE(m_Scene->GetActors().empty());
}

TEST_F(KitTest, ShapeValidityRules)
{
    const float inf = std::numeric_limits<float>::infinity();
    auto box = [](Vector3f extents) {
        KitShapeDesc d;
        d.type = kKitShapeBox;
        d.dimensions = extents;
        return d;
    };
    auto sphere = [](float radius) {
        KitShapeDesc d;
        d.type = kKitShapeSphere;
        d.radius = radius;
        return d;
    };
    auto capsule = [](float radius, float height) {
        KitShapeDesc d;
        d.type = kKitShapeCapsule;
        d.radius = radius;
        d.height = height;
        return d;
    };
    KitShapeDesc badPose = sphere(1.0f);
    badPose.localPose.position.x = inf;
    KitShapeDesc badGroup = sphere(1.0f);
    badGroup.group = 32;
    KitShapeDesc badMaterial = sphere(1.0f);
    badMaterial.materialIndex = 0xFFFF;
    KitShapeDesc badSkin = sphere(1.0f);
    badSkin.skinWidth = -0.5f;
    KitShapeDesc defaultSkin = sphere(1.0f);
    // A skin width of -1 is accepted although -0.5 is not, so a plain check for negative values
    // would refuse a valid description.
    defaultSkin.skinWidth = -1.0f;
    // The lower limits differ: a box may have a zero extent, so a flat one passes, but a sphere's
    // radius and both capsule sizes must be above zero. Infinite values fail in sizes and in the
    // pose.
    const struct
    {
        KitShapeDesc desc;
        bool valid;
    } cases[] = {
        {box(Vector3f(1.0f, 0.0f, 0.5f)), true},  {box(Vector3f(1.0f, -0.1f, 0.5f)), false},
        {box(Vector3f(inf, 1.0f, 1.0f)), false},  {sphere(1e-5f), true},
        {sphere(0.0f), false},                    {sphere(inf), false},
        {capsule(1.0f, 1e-5f), true},             {capsule(1.0f, 0.0f), false},
        {capsule(0.0f, 1.0f), false},             {badPose, false},
        {badGroup, false},                        {badMaterial, false},
        {badSkin, false},                         {defaultSkin, true},
    };
    int index = 0;
    for (const auto& c : cases)
        EXPECT_EQ(c.desc.IsValid(), c.valid) << "case " << index++;
}

TEST_F(KitTest, ReleasingTheSceneReleasesItsActors)
{
    MakeFloor(0.0f);
    MakeBall(Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(m_Scene->GetStaticShapeCount(), 1u);
    EXPECT_EQ(m_Scene->GetDynamicShapeCount(), 1u);
    m_Kit->ReleaseScene(*m_Scene);
    m_Scene = nullptr;
}

// Hundreds of colliders entered one by one: the broadphase tree is rebuilt on the way, and
// every box must still be found by rays and still stop a falling body.
TEST_F(KitTest, EveryBoxOfALargeGridStaysFoundAsTheBroadphaseGrows)
{
    constexpr int kSide = 20;
    std::vector<KitActor*> boxes;
    KitActorDesc desc;
    KitShapeDesc box;
    box.type = kKitShapeBox;
    box.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    desc.shapes.push_back(box);
    for (int z = 0; z < kSide; ++z)
    {
        for (int x = 0; x < kSide; ++x)
        {
            // Boxes are 1 wide and 2 apart, so a ray straight down over one cannot meet a
            // neighbour. The heights cycle through 0, 0.1 and 0.2: x = 1, z = 1 gives 0.2.
            desc.globalPose.position = Vector3f(x * 2.0f, 0.1f * static_cast<float>((x + z) % 3), z * 2.0f);
            boxes.push_back(m_Scene->CreateActor(desc));
            ASSERT_NE(boxes.back(), nullptr);
        }
    }
    for (KitActor* actor : boxes)
    {
        Vector3f above = actor->GetGlobalPosition() + Vector3f(0.0f, 5.0f, 0.0f);
        KitRaycastHit hit;
        ASSERT_TRUE(m_Scene->RaycastClosestShape(above, Vector3f(0.0f, -1.0f, 0.0f), kKitAllShapes, hit,
                                                 0xFFFFFFFFu, 100.0f));
        ASSERT_NE(hit.shape, nullptr);
        EXPECT_EQ(&hit.shape->GetActor(), actor);
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    }
    // Index 20 * 7 + 11 = 151 is the box at x = 11, z = 7, as x runs fastest. The ball rests 1
    // above its centre: the half height 0.5 plus the radius 0.5.
    KitActor* ball = MakeBall(boxes[kSide * 7 + 11]->GetGlobalPosition() + Vector3f(0.0f, 3.0f, 0.0f));
    ASSERT_NE(ball, nullptr);
    Step(150);
    EXPECT_NEAR(ball->GetGlobalPosition().y, boxes[kSide * 7 + 11]->GetGlobalPosition().y + 1.0f, 0.03f);
}

// Sizes and places read from damaged data can be finite and still overflow a box's bounds. An
// actor created with such a box stays out of the world with an error, and one moved to such a
// place keeps its last box: the broadphase, rebuilt as a grid of boxes enters it, still finds
// every box and still stops a falling body.
TEST_F(KitTest, ABoxWhoseBoundsOverflowStaysOutOfTheBroadphase)
{
    KitActorDesc desc;
    KitShapeDesc box;
    box.type = kKitShapeBox;
    // Each half size is finite, but the full width of 6e38 is beyond the largest float, about
    // 3.4e38. Unlike a refused description, this gives both an actor and an error.
    box.dimensions = Vector3f(3e38f, 3e38f, 3e38f);
    desc.shapes.push_back(box);
    KitActor* overflowing = m_Scene->CreateActor(desc);
    ASSERT_NE(overflowing, nullptr);
    ASSERT_EQ(m_Output.errors.size(), 1u);
    EXPECT_NE(m_Output.errors[0].find("Actor's bounds are not finite; it is left out of the simulation"),
              std::string::npos)
        << m_Output.errors[0];

    desc.shapes[0].dimensions = Vector3f(1.0f, 1.0f, 1.0f);
    // Fifty below the grid, the box this actor keeps is out of reach of the rays, which end about
    // 5 under the boxes' centres.
    desc.globalPose.position = Vector3f(0.0f, -50.0f, 0.0f);
    KitActor* moved = m_Scene->CreateActor(desc);
    ASSERT_NE(moved, nullptr);
    // The position is finite and the box small, yet adding its two x bounds, as a midpoint needs,
    // gives 6e38 and overflows.
    moved->SetGlobalPosition(Vector3f(3e38f, -50.0f, 0.0f));

    desc.shapes[0].dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    std::vector<KitActor*> boxes;
    for (int i = 0; i < 100; ++i)
    {
        desc.globalPose.position = Vector3f((i % 10) * 2.0f, 0.1f * static_cast<float>(i % 3), (i / 10) * 2.0f);
        boxes.push_back(m_Scene->CreateActor(desc));
        ASSERT_NE(boxes.back(), nullptr);
    }
    for (KitActor* actor : boxes)
    {
        KitRaycastHit hit;
        ASSERT_TRUE(m_Scene->RaycastClosestShape(actor->GetGlobalPosition() + Vector3f(0.0f, 5.0f, 0.0f),
                                                 Vector3f(0.0f, -1.0f, 0.0f), kKitAllShapes, hit, 0xFFFFFFFFu, 10.0f));
        EXPECT_EQ(&hit.shape->GetActor(), actor);
    }
    KitActor* ball = MakeBall(boxes[45]->GetGlobalPosition() + Vector3f(0.0f, 3.0f, 0.0f));
    ASSERT_NE(ball, nullptr);
    Step(150);
    EXPECT_NEAR(ball->GetGlobalPosition().y, boxes[45]->GetGlobalPosition().y + 1.0f, 0.03f);
}

// A ray along a row of boxes meets every box of the row, in a tree too small to be rebuilt
// (shaped by the order the boxes came in) and in one rebuilt as it grew; a report that asks
// for no more ends the walk there.
TEST_F(KitTest, RaysAlongARowOfBoxesMeetEachBoxOnceInEveryTreeShape)
{
    struct Collect final : KitRaycastReport
    {
        // Returning false ends the query. With wanted at 3 the first two hits return true and the
        // third false, so exactly three are recorded; the default is too large to be reached, so
        // the walk goes on to the end.
        bool OnHit(const KitRaycastHit& hit) override
        {
            actors.push_back(&hit.shape->GetActor());
            return actors.size() < wanted;
        }
        std::vector<const KitActor*> actors;
        size_t wanted = std::numeric_limits<size_t>::max();
    };
    auto makeRow = [&](int count, float y) {
        std::vector<const KitActor*> row;
        for (int i = 0; i < count; ++i)
            row.push_back(MakeStaticShape(Vector3f(i * 2.0f, y, 0.0f)));
        return row;
    };
    // The row is taken by value because it is sorted below. Hits come in the order the tree is
    // walked, so both lists are sorted first; comparing whole lists also catches a box reported
    // twice.
    auto checkRow = [&](std::vector<const KitActor*> row, float y) {
        SCOPED_TRACE(row.size());
        // The first face is at x = -0.5, 4.5 from here. The long row ends at x = 299 * 2 = 598,
        // well within the reach of 1000.
        const Vector3f from(-5.0f, y, 0.0f);
        const Vector3f along(1.0f, 0.0f, 0.0f);
        Collect all;
        EXPECT_EQ(m_Scene->RaycastAllShapes(from, along, all, kKitAllShapes, 0xFFFFFFFFu, 1000.0f), row.size());
        std::sort(all.actors.begin(), all.actors.end());
        std::sort(row.begin(), row.end());
        EXPECT_EQ(all.actors, row);

        Collect three;
        three.wanted = 3;
        EXPECT_EQ(m_Scene->RaycastAllShapes(from, along, three, kKitAllShapes, 0xFFFFFFFFu, 1000.0f), 3u);
        EXPECT_EQ(three.actors.size(), 3u);

        KitRaycastHit hit;
        ASSERT_TRUE(m_Scene->RaycastClosestShape(from, along, kKitAllShapes, hit, 0xFFFFFFFFu, 1000.0f));
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
        EXPECT_NEAR(hit.shape->GetActor().GetGlobalPosition().x, 0.0f, 1e-6f);
        EXPECT_TRUE(m_Scene->RaycastAnyShape(from, along, kKitAllShapes, 0xFFFFFFFFu, 1000.0f));
        EXPECT_FALSE(m_Scene->RaycastAnyShape(from, along, kKitAllShapes, 0xFFFFFFFFu, 4.4f));
        EXPECT_FALSE(m_Scene->RaycastAnyShape(from, -along, kKitAllShapes, 0xFFFFFFFFu, 1000.0f));
    };
    std::vector<const KitActor*> shortRow = makeRow(40, 0.0f);
    checkRow(shortRow, 0.0f);
    // Ten above the short row, so no ray meets both. The short row is checked again now that its
    // boxes share the scene with 300 others.
    std::vector<const KitActor*> longRow = makeRow(300, 10.0f);
    checkRow(shortRow, 0.0f);
    checkRow(longRow, 10.0f);
}

// A ray whose groups hold only static actors walks their tree alone; it must answer as the
// whole broadphase does, also for equally near boxes, shapes other than boxes, shapes that
// change group or become triggers, and static actors that move.
TEST_F(KitTest, RaysOfStaticGroupsAnswerAsTheWholeBroadphase)
{
    constexpr uint32_t kStatic = 1u << 1;
    constexpr uint32_t kWithBodies = kStatic | (1u << 2);
    // Side by side boxes (their tops equally near a ray down their shared edge), a sphere.
    for (int i = 0; i < 6; ++i)
        MakeStaticShape(Vector3f(static_cast<float>(i), 0.0f, 0.0f), kKitShapeBox, 1);
    KitActor* sphere = MakeStaticShape(Vector3f(8.0f, 0.0f, 0.0f), kKitShapeSphere, 1);
    // A body far away in another group: asking for its group too walks the whole broadphase.
    KitActor* ball = MakeBall(Vector3f(100.0f, 100.0f, 0.0f), 0.5f, 2);
    ASSERT_NE(ball, nullptr);

    struct Ray
    {
        Vector3f origin, direction;
    };
    // The rays at x = 0.5 and 2.5 run down shared edges, where two tops are both 4.5 away and both
    // walks must choose the same box. The slanted ray reaches the first box at its edge (-0.5,
    // 0.5), and the last one points up and misses everything.
    const Ray rays[] = {
        {{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},  {{0.5f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {{2.5f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},  {{8.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {{-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},  {{20.0f, 0.2f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {{-5.0f, 5.0f, 0.0f}, {0.70710678f, -0.70710678f, 0.0f}}, {{3.0f, 9.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    };
    auto expectSameAnswers = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const Ray& ray : rays)
        {
            // With a reach of 50, neither query can hit the body while it is at (100, 100), so
            // adding its group may change the route but not the answer, down to the last bit.
            KitRaycastHit alone, whole;
            const bool hitAlone =
                m_Scene->RaycastClosestShape(ray.origin, ray.direction, kKitAllShapes, alone, kStatic, 50.0f);
            const bool hitWhole =
                m_Scene->RaycastClosestShape(ray.origin, ray.direction, kKitAllShapes, whole, kWithBodies, 50.0f);
            ASSERT_EQ(hitAlone, hitWhole);
            EXPECT_EQ(m_Scene->RaycastAnyShape(ray.origin, ray.direction, kKitAllShapes, kStatic, 50.0f), hitWhole);
            if (!hitWhole)
                continue;
            EXPECT_EQ(alone.shape, whole.shape);
            EXPECT_EQ(alone.distance, whole.distance);
            EXPECT_EQ(alone.worldImpact, whole.worldImpact);
            EXPECT_EQ(alone.worldNormal, whole.worldNormal);
        }
    };
    expectSameAnswers("placed");

    // The body joins the static group right above the third box: the nearer hit is the body's.
    ball->SetGlobalPosition(Vector3f(2.5f, 3.0f, 0.0f));
    // Group 1 now holds a dynamic body, so a walk of the static tree alone would miss it and
    // return a box 4.5 away; the ball's top at 3.5 is only 1.5 away.
    ball->GetShapes()[0]->SetGroup(1);
    KitRaycastHit hit;
    ASSERT_TRUE(m_Scene->RaycastClosestShape(Vector3f(2.5f, 5.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), kKitAllShapes,
                                             hit, kStatic, 50.0f));
    EXPECT_EQ(&hit.shape->GetActor(), ball);
    ball->GetShapes()[0]->SetGroup(2);
    ball->SetGlobalPosition(Vector3f(100.0f, 100.0f, 0.0f));
    expectSameAnswers("the body left the group");

    // The sphere becomes a trigger (met through its own object), and moves as a static actor.
    sphere->GetShapes()[0]->SetFlag(kKitTriggerEnable, true);
    ASSERT_TRUE(m_Scene->RaycastClosestShape(Vector3f(8.0f, 5.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), kKitAllShapes,
                                             hit, kStatic, 50.0f));
    EXPECT_EQ(hit.shape, sphere->GetShapes()[0]);
    expectSameAnswers("a trigger");
    sphere->GetShapes()[0]->SetFlag(kKitTriggerEnable, false);
    sphere->SetGlobalPosition(Vector3f(12.0f, 0.0f, 0.0f));
    // No step has run since the move, so ray queries must see it at once: the old place empty, the
    // new one filled.
    EXPECT_FALSE(m_Scene->RaycastAnyShape(Vector3f(8.0f, 5.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), kKitAllShapes,
                                          kStatic, 50.0f));
    ASSERT_TRUE(m_Scene->RaycastClosestShape(Vector3f(12.0f, 5.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f),
                                             kKitAllShapes, hit, kStatic, 50.0f));
    EXPECT_EQ(hit.shape, sphere->GetShapes()[0]);
    Step(3);
    expectSameAnswers("moved and stepped");
}
