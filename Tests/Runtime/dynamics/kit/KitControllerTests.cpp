#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/dynamics/kit/KitController.h"
#include "Tests/Runtime/dynamics/kit/KitTestWorld.h"

namespace
{
class KitControllerHits final : public KitControllerHitReport
{
public:
    int OnShapeHit(const KitControllerShapeHit& hit) override
    {
        shapes.push_back(hit.shape);
        return 0;
    }
    int OnControllerHit(const KitControllersHit&) override
    {
        ++controllers;
        return 0;
    }
    std::vector<KitShape*> shapes;
    int controllers = 0;
};

class KitControllerTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_Manager = std::make_unique<KitControllerManager>(s_Allocator);
    }
    void TearDown() override
    {
        m_Manager.reset();
        KitTest::TearDown();
    }

    // The character of the tests: radius 0.3, total height 2, step 0.3, slope 45, standing
    // on a floor whose top is at 0.
    KitController* MakeCharacter(const Vector3f& feet = Vector3f(0.0f, 0.0f, 0.0f))
    {
        KitCapsuleControllerDesc desc;
        desc.radius = 0.3f;
        desc.height = 1.4f;
        desc.stepOffset = 0.3f;
        desc.skinWidth = 0.08f;
        desc.slopeLimit = std::cos(45.0f / 360.0f * 2.0f * 3.1415927f);
        desc.callback = &m_Hits;
        desc.position = KitExtendedVector{feet.x, feet.y + 1.0f + 0.08f, feet.z};
        return m_Manager->CreateController(*m_Scene, desc);
    }

    KitActor* MakeBox(const Vector3f& center, const Vector3f& halfExtents, const Quaternionf& rotation = Quaternionf())
    {
        KitActorDesc desc;
        KitShapeDesc box;
        box.type = kKitShapeBox;
        box.dimensions = halfExtents;
        desc.shapes.push_back(box);
        desc.globalPose.position = center;
        desc.globalPose.rotation = rotation;
        return m_Scene->CreateActor(desc);
    }

    // Walks along +x in moves of 0.05 with a little gravity; the flags of the last move.
    uint32_t Walk(KitController& controller, int moves)
    {
        uint32_t flags = 0;
        for (int i = 0; i < moves; ++i)
            controller.Move(Vector3f(0.05f, -0.01f, 0.0f), 0xFFFFFFFFu, 0.0f, flags);
        return flags;
    }

    float FeetHeight(const KitController& controller) const
    {
        return static_cast<float>(controller.GetPosition().y) - 1.0f;
    }

    std::unique_ptr<KitControllerManager> m_Manager;
    KitControllerHits m_Hits;
};

TEST_F(KitControllerTest, WalkingOnAFloorStaysGroundedAndIntoAWallTouchesTheSides)
{
    KitActor* floor = MakeFloor(0.0f);
    KitActor* wall = MakeBox(Vector3f(2.0f, 1.0f, 0.0f), Vector3f(0.5f, 1.0f, 2.0f));
    KitController* controller = MakeCharacter();
    ASSERT_NE(controller, nullptr);

    EXPECT_EQ(Walk(*controller, 10), static_cast<uint32_t>(kKitControllerCollisionDown));
    EXPECT_NEAR(FeetHeight(*controller), 0.08f, 0.02f);
    ASSERT_FALSE(m_Hits.shapes.empty());
    EXPECT_EQ(&m_Hits.shapes.back()->GetActor(), floor);

    uint32_t flags = Walk(*controller, 40);
    EXPECT_EQ(flags, static_cast<uint32_t>(kKitControllerCollisionDown | kKitControllerCollisionSides));
    // Stopped by the wall (its face at 1.5) a radius and the skin before it.
    EXPECT_NEAR(controller->GetPosition().x, 1.5 - 0.3 - 0.08, 0.03);
    // Each touched shape is told once per move: the wall first (sideways), then the floor.
    m_Hits.shapes.clear();
    Walk(*controller, 1);
    ASSERT_EQ(m_Hits.shapes.size(), 2u);
    EXPECT_EQ(&m_Hits.shapes[0]->GetActor(), wall);
    EXPECT_EQ(&m_Hits.shapes[1]->GetActor(), floor);
}

TEST_F(KitControllerTest, ClimbsStepsUpToTheStepOffset)
{
    struct Case
    {
        float step;
        bool climbs;
    };
    for (Case c : {Case{0.25f, true}, Case{0.5f, false}})
    {
        SCOPED_TRACE(c.step);
        TearDown();
        SetUp();
        MakeFloor(0.0f);
        MakeBox(Vector3f(2.0f, c.step * 0.5f, 0.0f), Vector3f(1.0f, c.step * 0.5f, 2.0f));
        KitController* controller = MakeCharacter();
        Walk(*controller, 40);
        if (c.climbs)
        {
            EXPECT_GT(controller->GetPosition().x, 1.5);
            EXPECT_NEAR(FeetHeight(*controller), c.step + 0.08f, 0.03f);
        }
        else
        {
            EXPECT_LT(controller->GetPosition().x, 1.0);
            EXPECT_NEAR(FeetHeight(*controller), 0.08f, 0.03f);
        }
    }
}

TEST_F(KitControllerTest, ClimbsWalkableRampsAndStopsAtSteepOnes)
{
    struct Case
    {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{30.0f, true}, Case{60.0f, false}})
    {
        SCOPED_TRACE(c.degrees);
        TearDown();
        SetUp();
        MakeFloor(0.0f);
        // A long thin slab tilted about z, its lower end buried in the floor at x = 1.
        float radians = c.degrees / 180.0f * 3.1415927f;
        Quaternionf tilt(0.0f, 0.0f, std::sin(radians * 0.5f), std::cos(radians * 0.5f));
        Vector3f center(1.0f + 3.0f * std::cos(radians), 3.0f * std::sin(radians) - 0.1f, 0.0f);
        MakeBox(center, Vector3f(3.0f, 0.1f, 2.0f), tilt);
        KitController* controller = MakeCharacter();
        Walk(*controller, 40);
        if (c.climbs)
            EXPECT_GT(FeetHeight(*controller), 0.3f);
        else
            EXPECT_LT(FeetHeight(*controller), 0.2f);
    }
}

TEST_F(KitControllerTest, RefusesInvalidDescriptionsAndReleasesItsActor)
{
    KitCapsuleControllerDesc desc;
    desc.radius = 0.3f;
    desc.height = 1.4f;
    desc.stepOffset = -1.0f;
    EXPECT_EQ(m_Manager->CreateController(*m_Scene, desc), nullptr);
    EXPECT_FALSE(m_Output.errors.empty());
    desc.stepOffset = 0.3f;
    KitController* controller = m_Manager->CreateController(*m_Scene, desc);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(m_Scene->GetActors().size(), 1u);
    m_Manager->ReleaseController(*controller);
    EXPECT_EQ(m_Scene->GetActors().size(), 0u);
    EXPECT_EQ(m_Manager->GetControllerCount(), 0u);
}
}

TEST_F(KitControllerTest, FallingOntoAnUprightBoxLandsWhereTheLibrarysOwnSweepTouches)
{
    // A box turned about y; the character drops 3 onto it over its middle, near an edge,
    // past a corner within its radius, and beside it. Landing: the skin width above the
    // touch the library's general capsule sweep finds.
    KitActor* box = MakeBox(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.5f, 0.7f),
                            Quaternionf(0.0f, std::sin(0.2618f), 0.0f, std::cos(0.2618f)));
    ASSERT_NE(box, nullptr);
    struct Case
    {
        float x, z;
        bool lands;
    };
    const Case cases[] = {{0.0f, 0.0f, true}, {0.9f, 0.5f, true}, {1.42f, 0.16f, true}, {1.6f, 1.2f, false}};
    for (const Case& c : cases)
    {
        KitController* controller = MakeCharacter(Vector3f(c.x, 3.0f, c.z));
        ASSERT_NE(controller, nullptr);
        Vector3f start(c.x, static_cast<float>(controller->GetPosition().y), c.z);
        KitSweepHit hit;
        bool touches = m_Scene->LinearCapsuleSweep(start - Vector3f(0, 0.7f, 0), start + Vector3f(0, 0.7f, 0), 0.3f,
                                                   Vector3f(0, -3.08f, 0), kKitAllShapes, hit, 0xFFFFFFFFu,
                                                   controller->GetActor());
        EXPECT_EQ(touches, c.lands) << c.x << ", " << c.z;
        uint32_t flags = 0;
        controller->Move(Vector3f(0.0f, -3.0f, 0.0f), 0xFFFFFFFFu, 0.0f, flags);
        EXPECT_EQ(flags == kKitControllerCollisionDown, c.lands) << c.x << ", " << c.z;
        float expected = c.lands ? start.y - (hit.t * 3.08f - 0.08f) : start.y - 3.0f;
        EXPECT_NEAR(controller->GetPosition().y, expected, 0.01f) << c.x << ", " << c.z;
        m_Manager->ReleaseController(*controller);
    }
}
