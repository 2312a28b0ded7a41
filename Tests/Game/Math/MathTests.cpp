// The easing curves, the jump formulas under the physics scene's gravity and the plane box
// tests, as the hero, loot and effects call them.
#include <gtest/gtest.h>

#include <string>

#include "Game/Framework/FrameworkText.h"
#include "Game/Math/BoundsInt.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Math/Interpolate.h"
#include "Game/Math/Kinematics.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ConsoleCapture.h"

namespace presentation_math_tests
{
using Corvane::Speck::BoundsInt;
using Corvane::Speck::BoundsUtility;
using Corvane::Speck::Kinematics;
using RevazErevav::Bounds;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The arguments are start, distance, elapsed time and duration, so a curve ends at start plus
// distance.
TEST(InterpolateTest, EveryCurveStartsAndEndsExactly)
{
    StartGameTestEngine();
    using Curve = float (*)(float, float, float, float);
    const struct
    {
        const char* name;
        Curve curve;
        // The curve's value halfway through a run from 0 over a distance of 1. The exponential
        // ease-in gives 2^-5 = 0.03125 there, and the ease-out mirrors it with 1 - 0.03125 =
        // 0.96875.
        float middle;
    } curves[] = {
        {"Linear", &Interpolate::Linear, 0.5f},
        {"EaseInQuad", &Interpolate::EaseInQuad, 0.25f},
        {"EaseOutQuad", &Interpolate::EaseOutQuad, 0.75f},
        {"EaseInOutQuad", &Interpolate::EaseInOutQuad, 0.5f},
        {"EaseInExpo", &Interpolate::EaseInExpo, 0.03125f},
        {"EaseOutExpo", &Interpolate::EaseOutExpo, 0.96875f},
        {"EaseInOutExpo", &Interpolate::EaseInOutExpo, 0.5f},
        {"EaseInOutSine", &Interpolate::EaseInOutSine, 0.5f},
    };
    for (const auto& c : curves)
    {
        // All the curves share the same expectation lines, so the trace tells which one failed.
        SCOPED_TRACE(c.name);
        // Exact equality matters at the ends. A bare 2^(10(t - 1)) is still 2^-10 at t = 0 and
        // would start this run near 3.0007, so the exponential curves have to hit their ends
        // exactly.
        EXPECT_EQ(c.curve(3.0f, 0.7f, 0.0f, 0.3f), 3.0f);
        EXPECT_EQ(c.curve(3.0f, 0.7f, 0.3f, 0.3f), 3.0f + 0.7f);
        EXPECT_NEAR(c.curve(0.0f, 1.0f, 0.5f, 1.0f), c.middle, 1e-6f);
        // The second argument is a distance, not a target: -1 + -2 = -3.
        EXPECT_EQ(c.curve(-1.0f, -2.0f, 2.0f, 2.0f), -3.0f) << "a negative distance";
    }
}

// Runs the jump formulas against a time manager and a physics manager of its own, with gravity
// fixed at 9.81 downwards so that the expected speeds are constants. The previous managers are
// only borrowed: they go back into their slots and are not destroyed here.
class KinematicsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }
    void SetUp() override
    {
        // The warnings carry the real time since start-up.
        m_PreviousTime = GetManagerFromContext(kTimeManagerSlot);
        m_Time = CreateObjectOfType<TimeManager>(kMemManager);
        SetManagerInContext(kTimeManagerSlot, m_Time);
        m_PreviousManager = GetManagerFromContext(kPhysicsManagerSlot);
        m_Manager = CreateObjectOfType<PhysicsManager>(kMemManager);
        SetManagerInContext(kPhysicsManagerSlot, m_Manager);
        m_Manager->AwakeFromLoad(kAwakeDefault);
        // Read and set only once the new physics manager is in its slot and awake; TearDown undoes
        // these steps in reverse.
        m_PreviousGravity = RevazErevav::Physics::get_gravity();
        RevazErevav::Physics::set_gravity(Vector3(0.0f, -9.81f, 0.0f));
    }
    void TearDown() override
    {
        // Gravity goes back while this fixture's manager is still installed. Each slot then gets
        // its previous manager before the temporary one is destroyed, so no slot is left pointing
        // at a destroyed object.
        RevazErevav::Physics::set_gravity(m_PreviousGravity);
        SetManagerInContext(kPhysicsManagerSlot, m_PreviousManager);
        DestroySingleObject(m_Manager);
        SetManagerInContext(kTimeManagerSlot, m_PreviousTime);
        DestroySingleObject(m_Time);
    }

    Object* m_PreviousTime = nullptr;
    TimeManager* m_Time = nullptr;
    Object* m_PreviousManager = nullptr;
    PhysicsManager* m_Manager = nullptr;
    Vector3 m_PreviousGravity{};
};

TEST_F(KinematicsTest, LaunchSpeedsFromHeightsAndDistances)
{
    // sqrt(2 * 9.81 * 2) = 6.264 for a height of 2; the second argument scales gravity. Dividing
    // that speed by 9.81 gives the 0.6385 s to the apex.
    EXPECT_NEAR(Kinematics::GetInitialVerticalVelocity(2.0f, 1.0f), 6.264f, 1e-3f);
    EXPECT_NEAR(Kinematics::GetTimeToReachApex(6.264f), 0.6385f, 1e-4f);
    // Covering 10 at a speed of 5 takes 2 s, half of it rising, so the launch speed is 9.81 * 1.
    EXPECT_NEAR(Kinematics::GetVerticalVelocity(10.0f, 5.0f, false), 9.81f, 1e-5f);
    EXPECT_EQ(Kinematics::GetVerticalVelocity(-10.0f, -5.0f, true), Kinematics::GetVerticalVelocity(10.0f, 5.0f, false));
    EXPECT_EQ(Kinematics::GetInitialVerticalVelocity(0.0f, 1.0f), 0.0f);
    // A negative height would put a negative number under the square root; the result must be 0,
    // not NaN.
    EXPECT_EQ(Kinematics::GetInitialVerticalVelocity(-1.0f, 1.0f), 0.0f);
}

TEST_F(KinematicsTest, ImpossibleJumpsWarnAndGiveNoSpeed)
{
    // Must exist before the calls below, whose warnings it collects. They are searched for fixed
    // text because the time they carry varies.
    ConsoleCapture console;
    EXPECT_EQ(Kinematics::GetVerticalVelocity(10.0f, 0.0f, false), 0.0f) << "no horizontal speed: no flight";
    EXPECT_EQ(Kinematics::GetInitialVerticalVelocity(2.0f, -1.0f), 0.0f) << "gravity turned upwards";
    const std::string text = console.Text();
    EXPECT_NE(text.find("Divide by zero!"), std::string::npos);
    EXPECT_NE(text.find("} Why are we getting a negative value that we cannot square root?"), std::string::npos);
}

TEST(BoundsUtilityTest, PlaneTestsIgnoreDepthAndCountEdgesInside)
{
    StartGameTestEngine();
    const Bounds box(Vector3(2, 2, 0), Vector3(4, 4, 0));  // (0, 0) to (4, 4)
    // The second box spans x from 4 to 6 and meets the first at x = 4. Its depth of about 100 is
    // far from the first box's 0 and must not count.
    EXPECT_TRUE(BoundsUtility::Intersect2D(box, Bounds(Vector3(5, 2, 100), Vector3(2, 2, 1)))) << "shares an edge";
    EXPECT_FALSE(BoundsUtility::Intersect2D(box, Bounds(Vector3(6, 2, 0), Vector3(2, 2, 0)))) << "apart in x";
    EXPECT_FALSE(BoundsUtility::Intersect2D(box, Bounds(Vector3(2, -2, 0), Vector3(2, 2, 0)))) << "apart in y";
    EXPECT_TRUE(BoundsUtility::Contains2D(box, Vector2(4, 4)));
    EXPECT_FALSE(BoundsUtility::Contains2D(box, Vector2(4.01f, 4)));
    // Each axis is clamped on its own: x from 5 down to 4, y from -3 up to 0.
    const Vector2 clamped = BoundsUtility::ClampInsideBounds(box, Vector2(5, -3));
    EXPECT_EQ(clamped.x, 4.0f);
    EXPECT_EQ(clamped.y, 0.0f);
}

TEST(BoundsUtilityTest, IntegerBoxesLeaveOutTheirFarEdges)
{
    StartGameTestEngine();
    // Position (0, 0) and size (2, 2) cover the cells 0 and 1 on each axis, so 2 is already
    // outside, unlike the edges of the float boxes.
    auto* cells = ScriptNew<BoundsInt>(ScriptNew<Vector2Int>(0, 0), ScriptNew<Vector2Int>(2, 2));
    EXPECT_TRUE(cells->Contains(ScriptNew<Vector2Int>(1, 1)));
    EXPECT_TRUE(cells->Contains(ScriptNew<Vector2Int>(0, 0)));
    EXPECT_FALSE(cells->Contains(ScriptNew<Vector2Int>(2, 0)));
    EXPECT_FALSE(cells->Contains(ScriptNew<Vector2Int>(0, 2)));
    EXPECT_EQ(Framework::Utf8(ScriptNew<BoundsInt>(-1, 2, 3, 4)->ToString()),
              "BoundInt (x, y): (-1, 2), (width, height): (3, 4)");
    EXPECT_EQ(Framework::Utf8(cells->get_size()->ToString()), "(2, 2)");
    // This compares pointers, not coordinates: two calls never give the same object, so callers
    // must compare x and y themselves.
    EXPECT_NE(cells->get_bottomLeft(), cells->get_bottomLeft()) << "a new cell each time";
}
}
