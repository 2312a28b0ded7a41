/*
 * Loads a "Door" with a rigid body and one joint, then reads the Box2D joint back to check how the
 * component's fields reach the library: units, limits, anchors, spring values and reference angle.
 * LoadJoint builds the scene, with a second body if the joint needs one, and Joint returns the
 * component, whose GetJoint gives the library's handle. An empty handle means that no joint was
 * made, which several tests expect, with or without a console warning. After a rebuild the handle
 * is fetched again.
 */
#include <cmath>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/physics2d/Joints2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Tests/Runtime/physics2d/Physics2DSceneTest.h"

using namespace Physics2DTests;

namespace
{
class Joint2DTest : public Physics2DSceneTest
{
protected:
    // A body with the joint; the connected body is the object of that name, or none.
    void LoadJoint(const char* jointClass, Json jointFields, const char* connectedName = nullptr,
                   Json placement = Json::object())
    {
        Json objects = Json::array();
        Json door = std::move(placement);
        door["name"] = "Door";
        door["components"] = Json::array({Json{{"class", "Rigidbody2D"}}, Json{{"class", jointClass}, {"fields", jointFields}}});
        // The connected body goes in ahead of the door, because its local id follows from being
        // first. Its uneven scale of (2, 4) lets a test tell the two axes apart.
        if (connectedName != nullptr)
            objects.push_back(Json{{"name", connectedName},
                                   {"position", {0, 3}},
                                   {"scale", {2, 4, 1}},
                                   {"components", Json::array({Json{{"class", "Rigidbody2D"}, {"fields", {{"m_IsKinematic", true}}}}})}});
        objects.push_back(door);
        LoadScene(objects);
    }

    template <class T>
    T& Joint()
    {
        // T must be the joint class that was loaded on the door.
        return Get<T>("Door");
    }
};

// A reference with file id 0 and the component's local id, which here means an object of the
// loaded scene.
Json Connected(int localID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", localID}};
}

// The connected body is the scene's first object; its rigid body is component local id 102.
constexpr int kFrameRigidbody = 102;
constexpr float kPi = 3.14159265f;
}

TEST_F(Joint2DTest, AHingeSwapsReversedLimitsAndTakesThemInRadians)
{
    // The limits are given the wrong way round, 90 to -90 degrees. They come out swapped as -pi/2
    // to pi/2, and the motor's 180 degrees a second become pi.
    LoadJoint("HingeJoint2D",
              {{"m_UseLimits", true}, {"m_AngleLimits", {{"m_LowerAngle", 90}, {"m_UpperAngle", -90}}},
               {"m_UseMotor", true}, {"m_Motor", {{"m_MotorSpeed", 180}, {"m_MaximumMotorForce", 50}}}});
    const Box2DJoint joint = Joint<HingeJoint2D>().GetJoint();
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint.GetType(), Box2DJointType::kRevolute);
    EXPECT_TRUE(joint.IsLimitEnabled());
    EXPECT_NEAR(joint.GetLowerLimit(), -kPi / 2, 1e-5f);
    EXPECT_NEAR(joint.GetUpperLimit(), kPi / 2, 1e-5f);
    EXPECT_NEAR(joint.GetMotorSpeed(), kPi, 1e-5f);
    // The force is handed over as it is, since only angles are converted.
    EXPECT_FLOAT_EQ(joint.GetMaxMotorForce(), 50.0f);
    EXPECT_TRUE(joint.IsMotorEnabled());
    EXPECT_FALSE(joint.GetCollideConnected());
    // The joint's own body is A and the connected one is B, so the A values read from a joint
    // belong to the door.
    EXPECT_EQ(joint.GetBodyA(), Get<Rigidbody2D>("Door").GetBody());
    EXPECT_EQ(joint.GetBodyB(), GetPhysics2DGroundBody()) << "without a connected body, the world";
}

TEST_F(Joint2DTest, ASliderTakesItsMotorInRadiansItsLimitsUnconvertedAndRaisesTheUpperToTheLower)
{
    struct Case
    {
        float lower, upper;
        float expectedLower, expectedUpper;
    } cases[] = {{1.5f, 4.0f, 1.5f, 4.0f}, {3.0f, -2.0f, 3.0f, 3.0f}};
    // The second case has its limits reversed, 3 to -2. A slider raises the upper one and gives 3
    // to 3, where a hinge would swap the two.
    for (const Case& c : cases)
    {
        LoadJoint("SliderJoint2D",
                  {{"m_Angle", 90},
                   {"m_UseLimits", true},
                   {"m_TranslationLimits", {{"m_LowerTranslation", c.lower}, {"m_UpperTranslation", c.upper}}},
                   {"m_UseMotor", true},
                   {"m_Motor", {{"m_MotorSpeed", 90}, {"m_MaximumMotorForce", 20}}}});
        const Box2DJoint joint = Joint<SliderJoint2D>().GetJoint();
        ASSERT_TRUE(joint) << c.lower;
        EXPECT_EQ(joint.GetType(), Box2DJointType::kPrismatic);
        // An angle of 90 degrees gives the axis (cos 90, sin 90) = (0, 1).
        EXPECT_NEAR(joint.GetLocalAxisA().x, 0.0f, 1e-6f);
        EXPECT_NEAR(joint.GetLocalAxisA().y, 1.0f, 1e-6f);
        EXPECT_TRUE(joint.IsLimitEnabled());
        EXPECT_FLOAT_EQ(joint.GetLowerLimit(), c.expectedLower) << c.lower << " " << c.upper;
        EXPECT_FLOAT_EQ(joint.GetUpperLimit(), c.expectedUpper) << c.lower << " " << c.upper;
        EXPECT_NEAR(joint.GetMotorSpeed(), kPi / 2, 1e-5f) << "the hinge's degree factor applies";
        EXPECT_FLOAT_EQ(joint.GetMaxMotorForce(), 20.0f);
        // The next case loads another "Door", which the tear-down alone would know by name: this
        // one goes now, joint and all, so no joint outlives the test.
        DestroyObjectImmediate(&Find("Door"), true);
    }
}

TEST_F(Joint2DTest, ADistanceOfZeroBecomesTheSmallestAndARopeRangesUpToIt)
{
    LoadJoint("DistanceJoint2D", {{"m_Distance", 0}});
    Box2DJoint joint = Joint<DistanceJoint2D>().GetJoint();
    // The component's own distance is raised too, so the getter and the joint show the same
    // length.
    EXPECT_FLOAT_EQ(Joint<DistanceJoint2D>().GetDistance(), 0.005f);
    EXPECT_FLOAT_EQ(joint.GetLength(), 0.005f);
    EXPECT_FLOAT_EQ(joint.GetMinLength(), 0.005f) << "rigid: as long as it is short";
    EXPECT_FLOAT_EQ(joint.GetMaxLength(), 0.005f);

    Joint<DistanceJoint2D>().SetDistance(2.0f);
    Joint<DistanceJoint2D>().SetMaxDistanceOnly(true);
    // Builds the joint from the new values. The old handle belongs to the joint before it, so it
    // is fetched again below.
    Joint<DistanceJoint2D>().Recreate(false);
    joint = Joint<DistanceJoint2D>().GetJoint();
    // The range runs from almost nothing up to 2, so the bodies can come closer freely and are
    // held only at full length.
    EXPECT_LT(joint.GetMinLength(), 0.01f) << "a rope is slack below its length";
    EXPECT_FLOAT_EQ(joint.GetMaxLength(), 2.0f);
    EXPECT_FLOAT_EQ(joint.GetStiffness(), 0.0f);
}

TEST_F(Joint2DTest, ASpringTakesItsStiffnessFromFrequencyAndDampingRatio)
{
    LoadJoint("SpringJoint2D", {{"m_Distance", 2}, {"m_Frequency", 3}, {"m_DampingRatio", 0.5}});
    const Box2DJoint joint = Joint<SpringJoint2D>().GetJoint();
    // Against the world the mass is the body's own (1): stiffness m w^2, damping 2 m z w.
    const float omega = 2.0f * kPi * 3.0f;
    // At 3 cycles a second omega is about 18.85, so the stiffness is about 355.3. With a ratio of
    // 0.5 the damping equals omega.
    EXPECT_NEAR(joint.GetStiffness(), omega * omega, 1e-2f);
    EXPECT_NEAR(joint.GetDamping(), 2.0f * 0.5f * omega, 1e-3f);
    EXPECT_FLOAT_EQ(joint.GetLength(), 2.0f);
}

TEST_F(Joint2DTest, AJointConnectedToItsOwnBodyWarnsAndMakesNothing)
{
    // The door is the first object here, so local id 102 is its own rigid body.
    LoadScene(Json::array({Json{{"name", "Door"},
                                {"components", Json::array({Json{{"class", "Rigidbody2D"}},
                                                            Json{{"class", "HingeJoint2D"}, {"fields", {{"m_ConnectedRigidBody", Connected(102)}}}}})}}}));
    EXPECT_FALSE(Joint<HingeJoint2D>().GetJoint());
    EXPECT_NE(TakeConsole().find("Cannot create 2D joint on 'Door' as it connects to itself.\n"), std::string::npos);
}

TEST_F(Joint2DTest, AnchorsScaleWithEachSideButDoNotTurn)
{
    // Each anchor is (1, 1) and takes its own side's scale: (3, 1) for the door and (2, 4) for the
    // frame. Were the door's 90 degree turn applied as well, its anchor would be (-1, 3).
    LoadJoint("HingeJoint2D", {{"m_Anchor", {{"x", 1}, {"y", 1}}}, {"m_ConnectedAnchor", {{"x", 1}, {"y", 1}}},
                               {"m_ConnectedRigidBody", Connected(kFrameRigidbody)}},
              "Frame", {{"scale", {3, 1, 1}}, {"angle", 90}});
    const Box2DJoint joint = Joint<HingeJoint2D>().GetJoint();
    ASSERT_TRUE(joint);
    EXPECT_FLOAT_EQ(joint.GetLocalAnchorA().x, 3.0f);
    EXPECT_FLOAT_EQ(joint.GetLocalAnchorA().y, 1.0f);
    EXPECT_FLOAT_EQ(joint.GetLocalAnchorB().x, 2.0f);
    EXPECT_FLOAT_EQ(joint.GetLocalAnchorB().y, 4.0f);
    EXPECT_EQ(joint.GetBodyB(), Get<Rigidbody2D>("Frame").GetBody());
}

TEST_F(Joint2DTest, AHingeKeepsItsReferenceAngleOverRebuildsUntilItIsReset)
{
    LoadJoint("HingeJoint2D", {{"m_ConnectedRigidBody", Connected(kFrameRigidbody)}}, "Frame", {{"angle", 30}});
    HingeJoint2D& hinge = Joint<HingeJoint2D>();
    const float measured = hinge.GetJoint().GetReferenceAngle();
    // The reference angle is B's angle minus A's. The frame stands at 0 and the door at 30
    // degrees, which gives -30.
    EXPECT_NEAR(measured, -30.0f * kPi / 180.0f, 1e-5f);
    // Turned, disabled and enabled again: the angle it was made with.
    TransformOf("Door").SetRotation(Quaternionf(0, 0, 0, 1));
    EXPECT_NEAR(hinge.GetJoint().GetReferenceAngle(), measured, 1e-5f) << "moving the body rebuilds the joint";
    hinge.SetEnabled(false);
    EXPECT_FALSE(hinge.GetJoint());
    // Both bodies now stand at 0, so a fresh measurement would give 0. Getting -30 degrees again
    // shows that the component kept the first angle.
    hinge.SetEnabled(true);
    EXPECT_NEAR(hinge.GetJoint().GetReferenceAngle(), measured, 1e-5f);
    // Reset forgets it: the next joint measures the bodies again.
    hinge.Reset();
    // The frame is set as the connected body before the rebuild, so the new joint measures against
    // it: 0 - 0 = 0.
    hinge.SetConnectedRigidBody(PPtr<Rigidbody2D>(&Get<Rigidbody2D>("Frame")));
    hinge.Recreate(false);
    EXPECT_NEAR(hinge.GetJoint().GetReferenceAngle(), 0.0f, 1e-5f);
}

TEST_F(Joint2DTest, AWheelNeedsAConnectedBody)
{
    // No connected body is given. A hinge would then attach to the world, but a wheel makes no
    // joint.
    LoadJoint("WheelJoint2D", Json::object());
    EXPECT_FALSE(Joint<WheelJoint2D>().GetJoint());
    EXPECT_EQ(TakeConsole(), "") << "silently";
}

TEST_F(Joint2DTest, AWheelTurnsOnItsConnectedBodyAlongItsSuspensionAngle)
{
    LoadJoint("WheelJoint2D", {{"m_ConnectedRigidBody", Connected(kFrameRigidbody)}}, "Frame");
    const Box2DJoint joint = Joint<WheelJoint2D>().GetJoint();
    ASSERT_TRUE(joint);
    // No angle is given, so the default suspension points straight up in the door's space.
    EXPECT_NEAR(joint.GetLocalAxisA().x, 0.0f, 1e-5f);
    EXPECT_NEAR(joint.GetLocalAxisA().y, 1.0f, 1e-5f);
    EXPECT_GT(joint.GetStiffness(), 0.0f);
}

TEST_F(Joint2DTest, AJointWithoutItsOwnRigidBodyWarnsWithItsGameObjectsName)
{
    // LoadJoint would add a rigid body, so the scene is written out here without one.
    LoadScene(Json::array({Json{{"name", "Loose"}, {"components", Json::array({Json{{"class", "DistanceJoint2D"}}})}}}));
    EXPECT_FALSE(Get<DistanceJoint2D>("Loose").GetJoint());
    EXPECT_NE(TakeConsole().find("Cannot create 2D joint on 'Loose' as it has no Rigidbody2D."), std::string::npos);
}
