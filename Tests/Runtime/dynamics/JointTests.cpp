#include <cmath>
#include <string>
#include <vector>

#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/Joint.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/kit/KitJoint.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace PhysicsSceneTests;

namespace JointTests
{
std::vector<float>& HeardBreaks()
{
    static std::vector<float> heard;
    return heard;
}

class BreakListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BreakListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PhysicsTests", "BreakListener")
public:
    void OnJointBreak(float force) { HeardBreaks().push_back(force); }
};

class JointTest : public PhysicsSceneTest
{
protected:
    void SetUp() override
    {
        PhysicsSceneTest::SetUp();
        HeardBreaks().clear();
    }

    // A bar 2 long along x with a rigidbody, its game object at the position.
    Rigidbody& MakeBar(const char* name, const Vector3f& position, float mass = 1.0f)
    {
        GameObject& bar = MakeObject(name, position);
        Rigidbody& body = Add<Rigidbody>(bar);
        body.SetMass(mass);
        Add<BoxCollider>(bar).SetSize(Vector3f(2.0f, 0.2f, 0.2f));
        return body;
    }

    template <class T>
    T ReadKitDesc(Joint& joint)
    {
        T desc;
        EXPECT_NE(joint.GetKitJoint(), nullptr);
        if (joint.GetKitJoint() != nullptr)
        {
            EXPECT_TRUE(joint.GetKitJoint()->SaveToDesc(desc));
        }
        return desc;
    }
};
}

using namespace JointTests;

SCRIPT_MEMBERS(BreakListener)
{
    SCRIPT_METHOD(OnJointBreak);
}

TEST_F(JointTest, HingeLimitsReachTheKitInRadiansInOrderAndClamped)
{
    HingeJoint& hinge = Add<HingeJoint>(*MakeBar("Bar", Vector3f(0, 5, 0)).GetGameObject());
    hinge.m_UseLimits = true;
    hinge.m_Limits.min = 90.0f;
    hinge.m_Limits.minBounce = 0.25f;
    hinge.m_Limits.max = -90.0f;
    hinge.Create();
    auto desc = ReadKitDesc<KitRevoluteJointDesc>(hinge);
    EXPECT_FLOAT_EQ(desc.low.value, -1.5707964f);
    EXPECT_FLOAT_EQ(desc.high.value, 1.5707964f);
    EXPECT_FLOAT_EQ(desc.high.restitution, 0.25f);
    EXPECT_EQ(desc.flags, 1u);

    ConsoleCapture console;
    hinge.m_Limits.min = -10.0f;
    hinge.m_Limits.max = 400.0f;
    hinge.Create();
    EXPECT_NE(console.Text().find("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 "
                                  "degrees."),
              std::string::npos);
    EXPECT_FLOAT_EQ(ReadKitDesc<KitRevoluteJointDesc>(hinge).high.value, JointDegreesToRadians(360.0f));
}

TEST_F(JointTest, ABarHingedAtItsEndFallsUntilItsLimit)
{
    Rigidbody& bar = MakeBar("Bar", Vector3f(1, 5, 0));
    HingeJoint& hinge = Add<HingeJoint>(*bar.GetGameObject());
    hinge.SetAnchor(Vector3f(-1, 0, 0));
    hinge.SetAxis(Vector3f(0, 0, 1));
    hinge.m_UseLimits = true;
    hinge.m_Limits.min = -45.0f;
    hinge.m_Limits.max = 45.0f;
    hinge.Create();
    RunFrames(60);
    Vector3f along = RotateVectorByQuat(bar.GetRotation(), Vector3f(1, 0, 0));
    float degrees = std::atan2(-along.y, along.x) * 180.0f / 3.1415927f;
    EXPECT_NEAR(degrees, 45.0f, 2.0f);
    // The hinged end stays where it was.
    Vector3f end = bar.GetPosition() - along;
    EXPECT_NEAR(end.x, 0.0f, 0.05f);
    EXPECT_NEAR(end.y, 5.0f, 0.05f);
}

TEST_F(JointTest, AJointBreakingUnderItsLoadIsToldAndGoesInThatStep)
{
    Rigidbody& bar = MakeBar("Bar", Vector3f(0, 5, 0), 10.0f);
    FixedJoint& joint = Add<FixedJoint>(*bar.GetGameObject());
    joint.SetBreakForce(10.0f);
    joint.Create();
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    ASSERT_NE(AddScript(*bar.GetGameObject(), ScriptClassOf<BreakListener>()), nullptr);
    RunFrames(1);
    ASSERT_EQ(HeardBreaks().size(), 1u);
    EXPECT_GT(HeardBreaks()[0], 10.0f);
    EXPECT_EQ(bar.GetGameObject()->QueryComponent<FixedJoint>(), nullptr);
    EXPECT_TRUE(GetActiveScene()->GetJoints().empty());
}

TEST_F(JointTest, ABreakForceOfZeroMakesNoKitJointAndNoRigidbodyNoJointAtAll)
{
    Rigidbody& bar = MakeBar("Bar", Vector3f(0, 5, 0));
    FixedJoint& joint = Add<FixedJoint>(*bar.GetGameObject());
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    joint.SetBreakForce(0.0f);
    joint.ReleaseKitJoint();
    joint.Create();
    EXPECT_EQ(joint.GetKitJoint(), nullptr);

    ConsoleCapture console;
    GameObject& loose = MakeObject("Loose", Vector3f(0, 0, 0));
    FixedJoint& unbound = Add<FixedJoint>(loose);
    EXPECT_EQ(unbound.GetKitJoint(), nullptr);
    EXPECT_NE(console.Text().find("needs a Rigidbody"), std::string::npos);
}

TEST_F(JointTest, ACharacterJointAfterResetReachesTheKitWithItsLimbLimits)
{
    CharacterJoint& joint = Add<CharacterJoint>(*MakeBar("Arm", Vector3f(0, 5, 0)).GetGameObject());
    auto desc = ReadKitDesc<KitD6JointDesc>(joint);
    EXPECT_FLOAT_EQ(desc.twistLimitLow.value, -0.34906587f);
    EXPECT_FLOAT_EQ(desc.twistLimitHigh.value, 1.2217306f);
    EXPECT_FLOAT_EQ(desc.swing1Limit.value, 0.69813174f);
    EXPECT_FLOAT_EQ(desc.swing2Limit.value, 0.0f);
    EXPECT_EQ(desc.twistMotion, kKitD6Limited);
    EXPECT_EQ(desc.swing1Motion, kKitD6Limited);
    EXPECT_EQ(desc.xMotion, kKitD6Locked);

    // Twist limits given the wrong way round reach the kit exchanged, whole.
    joint.m_LowTwistLimit = SoftJointLimit{30.0f, 0.5f, 0.0f, 0.0f};
    joint.m_HighTwistLimit = SoftJointLimit{-10.0f, 0.0f, 0.0f, 0.0f};
    joint.Create();
    desc = ReadKitDesc<KitD6JointDesc>(joint);
    EXPECT_FLOAT_EQ(desc.twistLimitLow.value, -0.17453294f);
    EXPECT_FLOAT_EQ(desc.twistLimitHigh.value, 0.5235988f);
    EXPECT_FLOAT_EQ(desc.twistLimitHigh.restitution, 0.5f);
}
