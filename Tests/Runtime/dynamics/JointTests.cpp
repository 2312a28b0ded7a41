/*
 * Checks joint components from two sides: the description they hand to the physics kit, and the
 * way bodies move once frames are run. Adding a component to a body already builds a kit joint
 * from its defaults, so tests change the settings, call Create and then read the kit's side back
 * with ReadKitDesc. Where a refusal is expected, ReleaseKitJoint comes before Create, so a null
 * kit joint afterwards can only mean that nothing was built. Break forces heard by BreakListener
 * collect in one static list, HeardBreaks, which the fixture empties before a test.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/Joint.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitJoint.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace PhysicsSceneTests;

namespace JointTests
{
// Static, so it outlives a single test; JointTest::SetUp clears it, and a test that loops over
// cases has to clear it again for each case.
std::vector<float>& HeardBreaks()
{
    static std::vector<float> heard;
    return heard;
}

// Stores the force passed with the message, so a test can check both how often a break was told
// and how large the load was. It has to be on the joint's game object before the frame in which
// the joint breaks.
class BreakListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BreakListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PhysicsTests", "BreakListener")
public:
    void OnJointBreak(float force) { HeardBreaks().push_back(force); }
};

// Gives the tests a physics scene with bars and jointed balls in it, and an empty break list. The
// base SetUp runs first because it prepares the scene that the helpers build in.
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
        // With a length of 2 the ends lie at -1 and 1 along the bar's own x, which is why tests
        // put an anchor there to hinge it at an end.
        Add<BoxCollider>(bar).SetSize(Vector3f(2.0f, 0.2f, 0.2f));
        return body;
    }

    // A ball of 1 kg whose joint anchors at its centre; the joint is rebuilt from its
    // settings once the test has set them.
    template <class T>
    T& MakeJointedBall(const char* name, const Vector3f& position)
    {
        Rigidbody& ball = MakeBall(name, position);
        T& joint = Add<T>(*ball.GetGameObject());
        // With the anchor at the centre the joint's pull has no lever arm, so a ball hanging from
        // it is not set spinning. The joint may already have been built with other values, hence
        // the later Create by the caller.
        joint.SetAnchor(Vector3f(0, 0, 0));
        return joint;
    }

    // Dereferences the query without a check, so the joint's game object must have a Rigidbody.
    static Rigidbody& BodyOf(Joint& joint) { return *joint.GetGameObject()->QueryComponent<Rigidbody>(); }

    // Asks the kit joint itself to fill a description, so the test sees what arrived rather than
    // what the component stores. T has to fit the joint: revolute for a hinge, distance for a
    // spring joint, D6 for fixed, character and configurable joints. A missing kit joint is
    // recorded as a failure and a default description returned, since a fatal assertion cannot be
    // used in a function that returns a value.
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

// Limits stored as 90 to -90 must arrive as -pi/2 to pi/2. The bounce of 0.25 was stored with the
// 90, so finding it on the high limit shows that the limits are exchanged whole and not just their
// angles.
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

    // Captured from here on, so the message can only come from the second build.
    ConsoleCapture console;
    hinge.m_Limits.min = -10.0f;
    hinge.m_Limits.max = 400.0f;
    hinge.Create();
    EXPECT_NE(console.Text().find("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 "
                                  "degrees."),
              std::string::npos);
    // An angle out of range is cut to the bound and the joint still built: 400 arrives as 360
    // degrees, about 6.283 radians.
    EXPECT_FLOAT_EQ(ReadKitDesc<KitRevoluteJointDesc>(hinge).high.value, JointDegreesToRadians(360.0f));
}

TEST_F(JointTest, ABarHingedAtItsEndFallsUntilItsLimit)
{
    Rigidbody& bar = MakeBar("Bar", Vector3f(1, 5, 0));
    HingeJoint& hinge = Add<HingeJoint>(*bar.GetGameObject());
    // The bar's centre is at x = 1, so its left end, at (0, 5, 0) in the world, becomes the pivot
    // and gravity swings the other end down about z.
    hinge.SetAnchor(Vector3f(-1, 0, 0));
    hinge.SetAxis(Vector3f(0, 0, 1));
    hinge.m_UseLimits = true;
    // Equal limits on both sides make the result independent of which direction of turn counts as
    // positive.
    hinge.m_Limits.min = -45.0f;
    hinge.m_Limits.max = 45.0f;
    hinge.Create();
    RunFrames(60);
    // The bar's own x axis in world space, one unit long and so half the bar. Negating its y makes
    // a downward tilt positive, and subtracting it from the centre gives the hinged end.
    Vector3f along = RotateVectorByQuat(bar.GetRotation(), Vector3f(1, 0, 0));
    float degrees = std::atan2(-along.y, along.x) * 180.0f / 3.1415927f;
    EXPECT_NEAR(degrees, 45.0f, 2.0f);
    // The hinged end stays where it was.
    Vector3f end = bar.GetPosition() - along;
    EXPECT_NEAR(end.x, 0.0f, 0.05f);
    EXPECT_NEAR(end.y, 5.0f, 0.05f);
}

TEST_F(JointTest, AHingeMotorAndSpringReachTheKitInRadiansAndAFixedJointLocksEveryMotion)
{
    Rigidbody& bar = MakeBar("Bar", Vector3f(1, 5, 0));
    HingeJoint& hinge = Add<HingeJoint>(*bar.GetGameObject());
    hinge.m_UseMotor = true;
    hinge.m_UseSpring = true;
    hinge.m_Motor.targetVelocity = 360.0f;
    hinge.m_Motor.force = 5.0f;
    hinge.m_Motor.freeSpin = 1;
    hinge.m_Spring.spring = 3.0f;
    hinge.m_Spring.damper = 0.5f;
    hinge.m_Spring.targetPosition = 90.0f;
    hinge.Create();
    const auto desc = ReadKitDesc<KitRevoluteJointDesc>(hinge);
    // Only angles are converted: 360 degrees per second becomes 2 pi, and the target of 90 degrees
    // pi / 2. Force, spring and damper pass through as they are.
    EXPECT_FLOAT_EQ(desc.motorVelocityTarget, 6.2831855f);
    EXPECT_FLOAT_EQ(desc.motorMaxForce, 5.0f);
    EXPECT_TRUE(desc.motorFreeSpin);
    EXPECT_FLOAT_EQ(desc.spring.spring, 3.0f);
    EXPECT_FLOAT_EQ(desc.spring.damper, 0.5f);
    EXPECT_FLOAT_EQ(desc.spring.targetValue, 1.5707964f);
    EXPECT_EQ(desc.flags, 6u);

    // A stored motor speed or spring target that is no number is refused like the numbers the kit
    // cannot take, rather than making the bar's position NaN.
    for (const bool motor : {true, false})
    {
        SCOPED_TRACE(motor ? "motor" : "spring");
        // One value is NaN in each round and the other is set back to a good number, so a refusal
        // can be put down to that one value.
        hinge.m_Motor.targetVelocity = motor ? std::nanf("") : 360.0f;
        hinge.m_Spring.targetPosition = motor ? 90.0f : std::nanf("");
        // Without this the kit joint from the build before would still be there, and a null
        // pointer would not prove that Create refused.
        hinge.ReleaseKitJoint();
        ConsoleCapture console;
        hinge.Create();
        EXPECT_EQ(hinge.GetKitJoint(), nullptr);
        EXPECT_NE(console.Text().find("Joint description is invalid"), std::string::npos);
        // Bodies are stepped after the refusal, because a NaN that had slipped into the kit would
        // show up in the position only once the scene runs.
        RunFrames(10);
        EXPECT_TRUE(std::isfinite(bar.GetPosition().y)) << bar.GetPosition().y;
    }

    FixedJoint& fixed = Add<FixedJoint>(*MakeBar("Glued", Vector3f(4, 5, 0)).GetGameObject());
    fixed.Create();
    // A fixed joint has no description type of its own here: it is read back as a D6 joint with
    // its three linear and three angular motions locked.
    const auto locked = ReadKitDesc<KitD6JointDesc>(fixed);
    for (const KitD6Motion motion : {locked.xMotion, locked.yMotion, locked.zMotion, locked.swing1Motion,
                                     locked.swing2Motion, locked.twistMotion})
        EXPECT_EQ(motion, kKitD6Locked);
}

TEST_F(JointTest, AJointBreakingUnderItsLoadIsToldAndGoesInThatStep)
{
    Rigidbody& bar = MakeBar("Bar", Vector3f(0, 5, 0), 10.0f);
    FixedJoint& joint = Add<FixedJoint>(*bar.GetGameObject());
    // The joint holds the bar to the world against a weight of about 10 * 9.81 = 98 N, far beyond
    // 10, so the first frame has to break it.
    joint.SetBreakForce(10.0f);
    joint.Create();
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    ASSERT_NE(AddScript(*bar.GetGameObject(), ScriptClassOf<BreakListener>()), nullptr);
    RunFrames(1);
    // Fatal on failure, since the next line reads the first entry. The value is the load that
    // broke the joint and not the limit, hence greater than 10.
    ASSERT_EQ(HeardBreaks().size(), 1u);
    EXPECT_GT(HeardBreaks()[0], 10.0f);
    // Both halves go in the same frame: the component leaves the game object and the kit joint
    // leaves the scene.
    EXPECT_EQ(bar.GetGameObject()->QueryComponent<FixedJoint>(), nullptr);
    EXPECT_TRUE(GetActiveScene()->GetJoints().empty());
}

TEST_F(JointTest, ABreakForceOfZeroMakesNoKitJointAndNoRigidbodyNoJointAtAll)
{
    Rigidbody& bar = MakeBar("Bar", Vector3f(0, 5, 0));
    FixedJoint& joint = Add<FixedJoint>(*bar.GetGameObject());
    // Adding the component was enough to build it, with no call to Create.
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    joint.SetBreakForce(0.0f);
    joint.ReleaseKitJoint();
    joint.Create();
    EXPECT_EQ(joint.GetKitJoint(), nullptr);

    // Capture starts before the component is added, since the complaint about the missing body
    // comes during the add.
    ConsoleCapture console;
    GameObject& loose = MakeObject("Loose", Vector3f(0, 0, 0));
    FixedJoint& unbound = Add<FixedJoint>(loose);
    EXPECT_EQ(unbound.GetKitJoint(), nullptr);
    EXPECT_NE(console.Text().find("needs a Rigidbody"), std::string::npos);
}

TEST_F(JointTest, AJointsConnectedAnchorIsItsOwnAnchorSeenFromTheConnectedBodyOrTheWorld)
{
    Rigidbody& bar = MakeBar("Bar", Vector3f(0, 5, 0));
    Rigidbody& holder = MakeBar("Holder", Vector3f(3, 6, 0));
    HingeJoint& joint = Add<HingeJoint>(*bar.GetGameObject());
    joint.SetAnchor(Vector3f(1, 0, 0));
    joint.Create();
    // To the world: the anchor's world point, kept there however the bar moves.
    auto desc = ReadKitDesc<KitRevoluteJointDesc>(joint);
    EXPECT_EQ(desc.actors[1], nullptr);
    // The bar is at (0, 5, 0) and the anchor 1 along its x, so the shared point is (1, 5, 0). With
    // no second actor, slot 1 is measured in world space.
    EXPECT_NEAR(Magnitude(joint.GetConnectedAnchor() - Vector3f(1, 5, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(Magnitude(desc.localAnchor[1] - Vector3f(1, 5, 0)), 0.0f, 1e-5f);
    // Re-activated, it is rebuilt where the bar now stands.
    TransformOf(*bar.GetGameObject()).SetPosition(Vector3f(0, 6, 0));
    EXPECT_NEAR(Magnitude(ReadKitDesc<KitRevoluteJointDesc>(joint).localAnchor[1] - Vector3f(1, 5, 0)), 0.0f, 1e-5f);
    bar.GetGameObject()->SetActive(false);
    EXPECT_EQ(joint.GetKitJoint(), nullptr);
    bar.GetGameObject()->SetActive(true);
    EXPECT_NEAR(Magnitude(ReadKitDesc<KitRevoluteJointDesc>(joint).localAnchor[1] - Vector3f(1, 6, 0)), 0.0f, 1e-5f);

    // To a body: the same point in the holder's space, rebuilt for the new actor.
    joint.SetConnectedBody(PPtr<Rigidbody>(&holder));
    desc = ReadKitDesc<KitRevoluteJointDesc>(joint);
    EXPECT_EQ(desc.actors[1], holder.GetActor());
    EXPECT_NEAR(Magnitude(joint.GetConnectedAnchor() - Vector3f(-2, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(Magnitude(desc.localAnchor[1] - Vector3f(-2, 0, 0)), 0.0f, 1e-5f);
    // The same body again updates the kit joint in place.
    KitJoint* built = joint.GetKitJoint();
    joint.SetConnectedBody(PPtr<Rigidbody>(&holder));
    EXPECT_EQ(joint.GetKitJoint(), built);

    // An inactive holder leaves the joint on the world, its frames still in the holder's space.
    holder.GetGameObject()->SetActive(false);
    // Create runs while the holder is inactive, so slot 1 has no actor to take, yet the anchor is
    // not converted back to world space.
    joint.Create();
    desc = ReadKitDesc<KitRevoluteJointDesc>(joint);
    EXPECT_EQ(desc.actors[1], nullptr);
    EXPECT_NEAR(Magnitude(desc.localAnchor[1] - Vector3f(-2, 0, 0)), 0.0f, 1e-5f);
    holder.GetGameObject()->SetActive(true);

    // Stored data that joins the bar to itself loses the reference.
    joint.SetConnectedBody(PPtr<Rigidbody>(&bar));
    // The setter accepts the bar as its own partner; it is the consistency check that clears the
    // reference.
    joint.CheckConsistency();
    EXPECT_TRUE(joint.GetConnectedBody().IsNull());
}

// Runs a fixed joint and a hinge side by side for each row. Break limits go to the fixed joint and
// the anchor to the hinge, so in a refused row just one of the two gets a bad value. No frames are
// run, so the bars may all stand in the same place.
TEST_F(JointTest, BreakLimitsAndAnchorsTheKitCannotTakeLeaveTheJointWithoutAKitJointAndSaySo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        float breakForce, breakTorque;
        Vector3f anchor;
        // True when both joints are expected to get a kit joint; one refusal is enough to make it
        // false.
        bool built;
    };
    const Case cases[] = {
        {"infinite limits", infinity, infinity, Vector3f(0, 0, 0), true},
        {"break force 0", 0.0f, infinity, Vector3f(0, 0, 0), false},
        {"negative break force", -1.0f, infinity, Vector3f(0, 0, 0), false},
        {"NaN break force", nan, infinity, Vector3f(0, 0, 0), false},
        {"NaN break torque", infinity, nan, Vector3f(0, 0, 0), false},
        {"NaN anchor", infinity, infinity, Vector3f(nan, 0, 0), false},
        {"infinite anchor", infinity, infinity, Vector3f(0, infinity, 0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FixedJoint& joint = Add<FixedJoint>(*MakeBar(c.name, Vector3f(0, 5, 0)).GetGameObject());
        // Drops the kit joint that adding the component built, so that the null checks below judge
        // Create with the values of this row.
        joint.ReleaseKitJoint();
        joint.SetBreakForce(c.breakForce);
        joint.SetBreakTorque(c.breakTorque);
        HingeJoint& hinge = Add<HingeJoint>(*MakeBar(c.name, Vector3f(0, 5, 0)).GetGameObject());
        hinge.ReleaseKitJoint();
        hinge.SetAnchor(c.anchor);
        ConsoleCapture console;
        joint.Create();
        hinge.Create();
        EXPECT_EQ(joint.GetKitJoint() != nullptr && hinge.GetKitJoint() != nullptr, c.built);
        // Compared both ways: a refused row must give the message, and the good row must stay
        // silent.
        EXPECT_EQ(console.Text().find("Joint description is invalid") != std::string::npos, !c.built);
        if (c.built)
        {
            // Infinity is the component's way to say unbreakable; the kit receives its largest
            // float in its place.
            EXPECT_FLOAT_EQ(ReadKitDesc<KitD6JointDesc>(joint).maxForce, kKitMaxFloat);
            EXPECT_FLOAT_EQ(ReadKitDesc<KitD6JointDesc>(joint).maxTorque, kKitMaxFloat);
        }
    }
}

// The danger is a pointer left behind in the component. If a new kit joint reused the old address,
// the first component would seem to have a joint again, and releasing it would destroy one that
// belongs to another component.
TEST_F(JointTest, AJointWhoseConnectedBodyIsDestroyedLetsGoOfItsKitJointAndOfNoOther)
{
    Rigidbody& bar = MakeBar("Bar", Vector3f(0, 5, 0));
    Rigidbody& holder = MakeBar("Holder", Vector3f(3, 5, 0));
    FixedJoint& joint = Add<FixedJoint>(*bar.GetGameObject());
    joint.SetConnectedBody(PPtr<Rigidbody>(&holder));
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    // The kit releases the joint with the holder's actor; a kit joint made afterwards, wherever
    // the kit puts it (often where the released one was), belongs to its own component.
    DestroyObjectImmediate(holder.GetGameObject(), true);
    FixedJoint& other = Add<FixedJoint>(*MakeBar("Other", Vector3f(0, 8, 0)).GetGameObject());
    ASSERT_NE(other.GetKitJoint(), nullptr);
    EXPECT_EQ(joint.GetKitJoint(), nullptr);
    // Has nothing left to release and must leave the other component's joint alone.
    joint.ReleaseKitJoint();
    EXPECT_NE(other.GetKitJoint(), nullptr);

    // With the body gone the next build joins the bar to the world.
    joint.Create();
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    EXPECT_EQ(ReadKitDesc<KitD6JointDesc>(joint).actors[1], nullptr);
}

TEST_F(JointTest, ACharacterJointAfterResetReachesTheKitWithItsLimbLimits)
{
    CharacterJoint& joint = Add<CharacterJoint>(*MakeBar("Arm", Vector3f(0, 5, 0)).GetGameObject());
    // No Create before this read: the defaults of -20, 70 and 40 degrees, and 0 for the second
    // swing, already arrived in radians when the component was added.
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

// Spring joints

TEST_F(JointTest, ASpringJointAfterResetReachesTheKitAsARangeWithASpringAndOrdersItsDistances)
{
    SpringJoint& joint = Add<SpringJoint>(*MakeBar("Bar", Vector3f(0, 5, 0)).GetGameObject());
    auto desc = ReadKitDesc<KitDistanceJointDesc>(joint);
    EXPECT_EQ(desc.type, kKitJointDistance);
    EXPECT_FLOAT_EQ(desc.minDistance, 0.0f);
    EXPECT_FLOAT_EQ(desc.maxDistance, 0.5f);
    EXPECT_FLOAT_EQ(desc.spring.spring, 2.0f);
    EXPECT_FLOAT_EQ(desc.spring.damper, 0.2f);
    EXPECT_EQ(desc.flags, 7u);
    EXPECT_FLOAT_EQ(desc.maxForce, kKitMaxFloat);

    // Stored as 1 to 0.5, sent as 0.5 to 1: the distances are put in order on the way to the kit,
    // as hinge and twist limits are.
    joint.m_MinDistance = 1.0f;
    joint.m_MaxDistance = 0.5f;
    joint.Create();
    desc = ReadKitDesc<KitDistanceJointDesc>(joint);
    EXPECT_FLOAT_EQ(desc.minDistance, 0.5f);
    EXPECT_FLOAT_EQ(desc.maxDistance, 1.0f);

    // A negative distance is refused by the kit: no joint.
    joint.m_MinDistance = -1.0f;
    // The earlier build left a kit joint; it has to go for the null check to mean anything.
    joint.ReleaseKitJoint();
    ConsoleCapture console;
    joint.Create();
    EXPECT_EQ(joint.GetKitJoint(), nullptr);
    EXPECT_NE(console.Text().find("Joint description is invalid"), std::string::npos);
}

TEST_F(JointTest, ABallOnASpringFallsFreelyWithinTheRangeAndSettlesWhereTheSpringHoldsItsWeight)
{
    SpringJoint& joint = MakeJointedBall<SpringJoint>("Ball", Vector3f(0, 5, 0));
    joint.m_Spring = 100.0f;
    joint.m_Damper = 5.0f;
    joint.Create();
    Rigidbody& ball = BodyOf(joint);
    // 0.1 s: inside the half unit of the range nothing holds it.
    RunFrames(2);
    // 0.5 * 9.81 * 0.1 * 0.1 is a drop of about 0.049, well inside the 0.5 at which the spring
    // starts to pull; the speed is then 9.81 * 0.1 = 0.981.
    EXPECT_NEAR(ball.GetPosition().y, 5.0f - 0.5f * 9.81f * 0.01f, 0.015f);
    EXPECT_NEAR(ball.GetVelocity().y, -0.981f, 0.05f);
    // Past the maximum the spring takes the weight: 0.5 + m g / k below the anchor.
    RunFrames(80);
    // The spring stretches only by what lies beyond the maximum: 9.81 / 100 = 0.098, so the ball
    // rests about 0.598 below its anchor. The 80 frames give the swing time to die down.
    EXPECT_NEAR(5.0f - ball.GetPosition().y, 0.5f + 9.81f / 100.0f, 0.02f);
    EXPECT_NEAR(ball.GetVelocity().y, 0.0f, 0.05f);

    // Without the spring the kit's range is a hard limit: it hangs at the maximum.
    auto desc = ReadKitDesc<KitDistanceJointDesc>(joint);
    // The description is read back, changed in this one field and loaded again, so the distances
    // stay as they were. It goes straight to the kit joint and leaves the component's settings
    // alone; another Create would bring the spring back.
    desc.flags = 1;
    ASSERT_TRUE(joint.GetKitJoint()->LoadFromDesc(desc));
    RunFrames(40);
    EXPECT_NEAR(5.0f - ball.GetPosition().y, 0.5f, 0.01f);
}

// A limit of 5 is below the ball's weight of 9.81 N, so the spring reaches it before it can carry
// the ball. An infinite limit lets the same spring hold.
TEST_F(JointTest, ASpringJointBreaksWhenItsSpringPullsHarderThanItsBreakForce)
{
    struct Case
    {
        float breakForce;
        bool breaks;
    };
    const Case cases[] = {{5.0f, true}, {std::numeric_limits<float>::infinity(), false}};
    for (const Case& c : cases)
    {
        // SetUp clears the list once for the whole test, so the break heard in the first case
        // would otherwise count in the second.
        HeardBreaks().clear();
        // The second ball is 5 away in z, clear of the first one, which is still falling in the
        // same scene.
        SpringJoint& joint = MakeJointedBall<SpringJoint>("Ball", Vector3f(0, 5, c.breaks ? 0.0f : 5.0f));
        joint.m_Spring = 100.0f;
        joint.m_Damper = 5.0f;
        joint.SetBreakForce(c.breakForce);
        joint.Create();
        // Taken before the frames run: a break removes the joint component, after which its
        // reference must not be used.
        GameObject& ball = *joint.GetGameObject();
        ASSERT_NE(AddScript(ball, ScriptClassOf<BreakListener>()), nullptr);
        RunFrames(40);
        EXPECT_EQ(HeardBreaks().size(), c.breaks ? 1u : 0u) << c.breakForce;
        EXPECT_EQ(ball.QueryComponent<SpringJoint>() == nullptr, c.breaks) << c.breakForce;
        // Broken, it falls on; held, it hangs below the anchor.
        float drop = 5.0f - ball.QueryComponent<Rigidbody>()->GetPosition().y;
        // After 2 s the held ball hangs near 0.6 below its start while the broken one has fallen
        // many units, so 2 divides them clearly.
        EXPECT_EQ(drop > 2.0f, c.breaks) << drop;
    }
}

// Stored forms

TEST_F(JointTest, SpringAndConfigurableJointsStoreTheirFieldsInOrder)
{
    // Pairs a class with the names expected at the top level of its type tree. Comparing whole
    // lists catches a missing, extra or misplaced field, and a change of order here would mean a
    // change of the stored form.
    struct Case
    {
        ClassID classID;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {SpringJoint::kClassID,
         {"m_GameObject", "m_ConnectedBody", "m_Anchor", "m_AutoConfigureConnectedAnchor", "m_ConnectedAnchor",
          "m_Spring", "m_Damper", "m_MinDistance", "m_MaxDistance", "m_BreakForce", "m_BreakTorque",
          "m_EnableCollision"}},
        {ConfigurableJoint::kClassID,
         {"m_GameObject", "m_ConnectedBody", "m_Anchor", "m_Axis", "m_AutoConfigureConnectedAnchor",
          "m_ConnectedAnchor", "m_SecondaryAxis", "m_XMotion", "m_YMotion", "m_ZMotion", "m_AngularXMotion",
          "m_AngularYMotion", "m_AngularZMotion", "m_LinearLimit", "m_LowAngularXLimit", "m_HighAngularXLimit",
          "m_AngularYLimit", "m_AngularZLimit", "m_TargetPosition", "m_TargetVelocity", "m_XDrive", "m_YDrive",
          "m_ZDrive", "m_TargetRotation", "m_TargetAngularVelocity", "m_RotationDriveMode", "m_AngularXDrive",
          "m_AngularYZDrive", "m_SlerpDrive", "m_ProjectionMode", "m_ProjectionDistance", "m_ProjectionAngle",
          "m_ConfiguredInWorldSpace", "m_SwapBodies", "m_BreakForce", "m_BreakTorque", "m_EnableCollision"}},
    };
    for (const Case& c : cases)
    {
        // Created on its own, without a game object, which is enough to build a type tree; the
        // test therefore destroys it as well.
        Object* joint = CreateObjectOfClass(c.classID, 0, kMemBaseObject, kCreateObjectDefault);
        ASSERT_NE(joint, nullptr);
        TypeTree tree;
        BuildTypeTree(*joint, tree, 0);
        std::vector<std::string> names;
        for (const TypeTree& child : tree.m_Children)
            names.emplace_back(child.m_Name.c_str());
        EXPECT_EQ(names, c.names);
        DestroySingleObject(joint);
    }
    TypeTree tree;
    Object* joint = CreateObjectOfClass(ConfigurableJoint::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    BuildTypeTree(*joint, tree, 0);
    // The loop above compared names at the top level only; from here the nested fields, types and
    // version are checked by path.
    const TypeTree* drive = TypeTree::FindChildByPath(tree, "m_SlerpDrive");
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->m_Type, "JointDrive");
    EXPECT_EQ(drive->m_Version, 2);
    ASSERT_NE(TypeTree::FindChildByPath(tree, "m_SlerpDrive.mode"), nullptr);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_SlerpDrive.mode")->m_Type, "int");
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_TargetRotation")->m_Type, "Quaternionf");
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_LinearLimit")->m_Type, "SoftJointLimit");
    DestroySingleObject(joint);
}

// Configurable joints

TEST_F(JointTest, AConfigurableJointReachesTheKitFieldByField)
{
    ConfigurableJoint& joint = Add<ConfigurableJoint>(*MakeBar("Bar", Vector3f(0, 5, 0)).GetGameObject());
    auto desc = ReadKitDesc<KitD6JointDesc>(joint);
    for (KitD6Motion motion :
         {desc.xMotion, desc.yMotion, desc.zMotion, desc.twistMotion, desc.swing1Motion, desc.swing2Motion})
        EXPECT_EQ(motion, kKitD6Free);
    // The default projection angle of 5 degrees arrives as 0.0873 radians, while the distance of
    // 0.1 is passed on unchanged.
    EXPECT_FLOAT_EQ(desc.projectionAngle, 0.08726647f);
    EXPECT_FLOAT_EQ(desc.projectionDistance, 0.1f);
    EXPECT_FLOAT_EQ(desc.xDrive.forceLimit, kKitMaxFloat);

    joint.m_XMotion = kJointMotionLocked;
    // The joint's angular X, Y and Z reach the kit as twist, swing1 and swing2, so the 90 and 45
    // degrees set below are looked for in swing1 and swing2.
    joint.m_AngularXMotion = kJointMotionLimited;
    joint.m_AngularYMotion = kJointMotionLimited;
    joint.m_AngularZMotion = kJointMotionLimited;
    joint.m_LowAngularXLimit = SoftJointLimit{30.0f, 0.5f, 0.0f, 0.0f};
    joint.m_HighAngularXLimit = SoftJointLimit{-10.0f, 0.0f, 0.0f, 0.0f};
    joint.m_AngularYLimit.limit = 90.0f;
    joint.m_AngularZLimit.limit = 45.0f;
    joint.m_LinearLimit.limit = 2.0f;
    // In order: drive type, spring, damper and force limit, as the yDrive checks below read them.
    // Four different values show up any mix-up between the fields.
    joint.m_YDrive = JointDrive{1, 10.0f, 2.0f, 50.0f};
    joint.m_AngularXDrive = JointDrive{2, 0.0f, 3.0f, kKitMaxFloat};
    joint.m_TargetPosition = Vector3f(0, 1, 0);
    joint.m_TargetAngularVelocity = Vector3f(1, 0, 0);
    joint.Create();
    desc = ReadKitDesc<KitD6JointDesc>(joint);
    EXPECT_EQ(desc.xMotion, kKitD6Locked);
    EXPECT_EQ(desc.twistMotion, kKitD6Limited);
    // Twist limits given the wrong way round are exchanged whole.
    EXPECT_FLOAT_EQ(desc.twistLimitLow.value, -0.17453294f);
    EXPECT_FLOAT_EQ(desc.twistLimitHigh.value, 0.5235988f);
    EXPECT_FLOAT_EQ(desc.twistLimitHigh.restitution, 0.5f);
    EXPECT_FLOAT_EQ(desc.swing1Limit.value, 1.5707964f);
    EXPECT_FLOAT_EQ(desc.swing2Limit.value, 0.7853982f);
    EXPECT_FLOAT_EQ(desc.linearLimit.value, 2.0f);
    EXPECT_EQ(desc.yDrive.driveType, 1);
    EXPECT_FLOAT_EQ(desc.yDrive.spring, 10.0f);
    EXPECT_FLOAT_EQ(desc.yDrive.damping, 2.0f);
    EXPECT_FLOAT_EQ(desc.yDrive.forceLimit, 50.0f);
    EXPECT_EQ(desc.twistDrive.driveType, 2);
    // Targets are sent as stored, with no change of sign; which way the body then moves is the
    // subject of the drive test further down.
    EXPECT_EQ(desc.drivePosition, Vector3f(0, 1, 0));
    EXPECT_EQ(desc.driveAngularVelocity, Vector3f(1, 0, 0));
    EXPECT_EQ(desc.flags, 0u);
}

TEST_F(JointTest, AConfigurableJointMovesTheBarAsItsMotionsAllow)
{
    // A bar 2 long along x hinged at its left end (0, 5, 0); z is the joint's axis.
    struct Case
    {
        const char* name;
        int32_t linear;
        int32_t twist;
        int32_t swing;
        float endDrop;   // how far the hinged end falls in 1 s
        float degrees;   // how far the bar turns about z
    };
    // Free, the bar falls without turning: 0.5 * 9.81 * 1 * 1 = 4.9. Locked, it neither falls nor
    // turns. With a limited twist the end stays put and the weight turns the bar until it meets
    // the limit of 45 degrees.
    const Case cases[] = {
        {"free", kJointMotionFree, kJointMotionFree, kJointMotionFree, 4.9f, 0.0f},
        {"locked", kJointMotionLocked, kJointMotionLocked, kJointMotionLocked, 0.0f, 0.0f},
        {"limited twist", kJointMotionLocked, kJointMotionLimited, kJointMotionLocked, 0.0f, 45.0f},
    };
    float z = 0.0f;
    for (const Case& c : cases)
    {
        // Each case apart from the others.
        z += 5.0f;
        Rigidbody& bar = MakeBar(c.name, Vector3f(1, 5, z));
        ConfigurableJoint& joint = Add<ConfigurableJoint>(*bar.GetGameObject());
        joint.SetAnchor(Vector3f(-1, 0, 0));
        // The main axis becomes world z, so what the joint calls angular X is the turn about z.
        // The secondary axis has to point in another direction and is set to y.
        joint.SetAxis(Vector3f(0, 0, 1));
        joint.SetSecondaryAxis(Vector3f(0, 1, 0));
        joint.m_XMotion = joint.m_YMotion = joint.m_ZMotion = c.linear;
        joint.m_AngularXMotion = c.twist;
        joint.m_AngularYMotion = joint.m_AngularZMotion = c.swing;
        // Set in each case, but they only count where the twist is limited; the free and locked
        // cases must ignore them.
        joint.m_LowAngularXLimit.limit = -45.0f;
        joint.m_HighAngularXLimit.limit = 45.0f;
        joint.Create();
        ASSERT_NE(joint.GetKitJoint(), nullptr) << c.name;
        // 20 frames make up the 1 s for which the drops in the table are worked out.
        RunFrames(20);
        Vector3f along = RotateVectorByQuat(bar.GetRotation(), Vector3f(1, 0, 0));
        Vector3f end = bar.GetPosition() - along;
        EXPECT_NEAR(5.0f - end.y, c.endDrop, 0.15f) << c.name;
        EXPECT_NEAR(end.x, 0.0f, 0.05f) << c.name;
        // The sign is dropped, since only the size of the turn is compared.
        EXPECT_NEAR(std::fabs(std::atan2(along.y, along.x)) * 180.0f / 3.1415927f, c.degrees, 2.0f) << c.name;
    }
}

TEST_F(JointTest, AConfigurableJointsDrivesMoveTheBodyTowardsTheirTargets)
{
    // A weightless ball anchored at its centre, free along x only (or turning about x only).
    struct Case
    {
        const char* name;
        bool angular;
        JointDrive drive;
        int32_t rotationDriveMode;
        float position;  // x reached, or the turn about x in degrees
        float speed;     // along x, or about x in radians per second
    };
    // A spring of 200 on 1 kg is critically damped at 2 * sqrt(200) = 28.3, so a damper of 30
    // brings the ball to its target without overshoot. The velocity case is judged by speed alone,
    // and its -1 is never compared.
    const Case cases[] = {
        {"position drive", false, JointDrive{1, 200.0f, 30.0f, kKitMaxFloat}, 0, 1.0f, 0.0f},
        {"velocity drive", false, JointDrive{2, 0.0f, 1.0f, 1000.0f}, 0, -1.0f, 2.0f},
        {"twist drive", true, JointDrive{1, 50.0f, 10.0f, kKitMaxFloat}, 0, 60.0f, 0.0f},
        {"slerp drive", true, JointDrive{1, 50.0f, 10.0f, kKitMaxFloat}, 1, 60.0f, 0.0f},
    };
    float z = 0.0f;
    for (const Case& c : cases)
    {
        z += 5.0f;
        ConfigurableJoint& joint = MakeJointedBall<ConfigurableJoint>(c.name, Vector3f(0, 5, z));
        Rigidbody& ball = BodyOf(joint);
        // Without gravity the drive under test is the one thing that sets the ball moving.
        ball.SetUseGravity(false);
        joint.m_XMotion = c.angular ? kJointMotionLocked : kJointMotionFree;
        joint.m_YMotion = joint.m_ZMotion = kJointMotionLocked;
        joint.m_AngularXMotion = c.angular ? kJointMotionFree : kJointMotionLocked;
        // A twist drive turns about x alone, so the other two rotations can be locked; a slerp
        // drive acts on all three and needs them all free.
        joint.m_AngularYMotion = joint.m_AngularZMotion = c.angular && c.rotationDriveMode != 0
                                                               ? kJointMotionFree
                                                               : kJointMotionLocked;
        joint.m_XDrive = c.angular ? JointDrive{} : c.drive;
        // Drives that are not under test are cleared, so a movement can only come from the one
        // named in the table row.
        joint.m_AngularXDrive = c.rotationDriveMode == 0 && c.angular ? c.drive : JointDrive{};
        joint.m_SlerpDrive = c.rotationDriveMode != 0 ? c.drive : JointDrive{};
        joint.m_RotationDriveMode = c.rotationDriveMode;
        // The same targets are set in every case and the drive type decides which counts: the
        // position drive must come to rest at 1 although a velocity of 2 is set too.
        joint.m_TargetPosition = Vector3f(1, 0, 0);
        joint.m_TargetVelocity = Vector3f(2, 0, 0);
        joint.m_TargetRotation = EulerToQuaternion(Vector3f(60.0f * 3.1415927f / 180.0f, 0, 0));
        joint.Create();
        ASSERT_NE(joint.GetKitJoint(), nullptr) << c.name;
        RunFrames(40);
        // The targets say where the connected frame (here the world's) should be seen from
        // the body's: the body goes the opposite way.
        if (c.angular)
        {
            Vector3f up = RotateVectorByQuat(ball.GetRotation(), Vector3f(0, 1, 0));
            // The ball turns about x, so its own up vector stays in the yz plane, and the angle
            // between that vector and world y is the turn.
            float degrees = std::atan2(up.z, up.y) * 180.0f / 3.1415927f;
            EXPECT_NEAR(std::fabs(degrees), c.position, 3.0f) << c.name;
            EXPECT_NEAR(ball.GetAngularVelocity().x, c.speed, 0.05f) << c.name;
        }
        else if (c.speed != 0.0f)
        {
            EXPECT_NEAR(std::fabs(ball.GetVelocity().x), c.speed, 0.05f) << c.name;
        }
        else
        {
            EXPECT_NEAR(std::fabs(ball.GetPosition().x), c.position, 0.05f) << c.name;
            EXPECT_NEAR(ball.GetVelocity().x, 0.0f, 0.05f) << c.name;
        }
        // Y is locked in every case, so a change in height would mean that the drive had pushed
        // the ball off its axis.
        EXPECT_NEAR(ball.GetPosition().y, 5.0f, 0.01f) << c.name;
    }
}

TEST_F(JointTest, AConfigurableJointInWorldSpaceKeepsItsWorldAxisHoweverItsBodyTurns)
{
    Rigidbody& bar = MakeBar("Bar", Vector3f(0, 5, 0));
    // A quarter turn about y makes the bar's own x point along world z, so an axis taken from the
    // bar can be told from one taken from the world.
    TransformOf(*bar.GetGameObject()).SetRotation(EulerToQuaternion(Vector3f(0, 3.1415927f / 2.0f, 0)));
    ConfigurableJoint& joint = Add<ConfigurableJoint>(*bar.GetGameObject());
    joint.m_ConfiguredInWorldSpace = true;
    joint.ReleaseKitJoint();
    joint.Create();
    // Without a connected body slot 1's frame is the world's.
    auto desc = ReadKitDesc<KitD6JointDesc>(joint);
    // The default axis x and secondary axis y are read as world directions and arrive unturned in
    // the world's frame.
    EXPECT_NEAR(desc.localAxis[1].x, 1.0f, 1e-5f);
    EXPECT_NEAR(desc.localNormal[1].y, 1.0f, 1e-5f);

    joint.m_ConfiguredInWorldSpace = false;
    joint.ReleaseKitJoint();
    joint.Create();
    desc = ReadKitDesc<KitD6JointDesc>(joint);
    // Now the axis belongs to the bar and has turned with it, so it lies along world z. Its sign
    // depends on the sense of the turn and is not checked.
    EXPECT_NEAR(std::fabs(desc.localAxis[1].z), 1.0f, 1e-5f);
}

TEST_F(JointTest, SwappedBodiesPutTheConnectedBodyFirstWithItsOwnFrames)
{
    Rigidbody& holder = MakeBar("Holder", Vector3f(-2, 5, 0));
    // Kinematic, so neither gravity nor the joint moves it, and it can hold up the bar.
    holder.SetIsKinematic(true);
    Rigidbody& bar = MakeBar("Bar", Vector3f(0, 5, 0));
    ConfigurableJoint& joint = Add<ConfigurableJoint>(*bar.GetGameObject());
    joint.SetAnchor(Vector3f(-1, 0, 0));
    joint.m_SwapBodies = true;
    joint.m_XMotion = joint.m_YMotion = joint.m_ZMotion = kJointMotionLocked;
    joint.m_AngularXMotion = joint.m_AngularYMotion = joint.m_AngularZMotion = kJointMotionLocked;
    // Comes after the direct writes to the fields because it rebuilds the joint: the description
    // read next already has the bodies swapped.
    joint.SetConnectedBody(PPtr<Rigidbody>(&holder));
    auto desc = ReadKitDesc<KitD6JointDesc>(joint);
    EXPECT_EQ(desc.actors[0], holder.GetActor());
    EXPECT_EQ(desc.actors[1], bar.GetActor());
    // The joint point, 1 left of the bar and 1 right of the holder, in each one's frame.
    EXPECT_NEAR(desc.localAnchor[1].x, -1.0f, 1e-5f);
    EXPECT_NEAR(desc.localAnchor[0].x, 1.0f, 1e-5f);

    // The axes recomputed in place stay with their bodies too: the bar is held where it is.
    joint.SetSecondaryAxis(Vector3f(0, 0, 1));
    RunFrames(20);
    EXPECT_NEAR(bar.GetPosition().x, 0.0f, 0.02f);
    EXPECT_NEAR(bar.GetPosition().y, 5.0f, 0.02f);
    EXPECT_NEAR(RotateVectorByQuat(bar.GetRotation(), Vector3f(1, 0, 0)).x, 1.0f, 0.001f);
}

TEST_F(JointTest, AConfigurableJointTheKitCannotMakeOrOnlyPartlyCarryIsSaidSo)
{
    ConfigurableJoint& joint = Add<ConfigurableJoint>(*MakeBar("Bar", Vector3f(0, 5, 0)).GetGameObject());
    // A slerp drive needs every rotation free or limited.
    joint.m_RotationDriveMode = 1;
    joint.m_AngularXMotion = kJointMotionLocked;
    joint.ReleaseKitJoint();
    {
        ConsoleCapture console;
        joint.Create();
        EXPECT_EQ(joint.GetKitJoint(), nullptr);
        EXPECT_NE(console.Text().find("Joint description is invalid"), std::string::npos);
    }
    // Projection, limit springs and a position drive's force limit: built without, and told.
    joint.m_RotationDriveMode = 0;
    joint.m_ProjectionMode = 1;
    joint.m_AngularXMotion = kJointMotionLimited;
    // The third value is the limit's spring and the last one of the drive below its force limit;
    // with projection switched on, these are the three settings named in the message.
    joint.m_LowAngularXLimit = SoftJointLimit{-10.0f, 0.0f, 5.0f, 0.0f};
    joint.m_XDrive = JointDrive{1, 10.0f, 1.0f, 5.0f};
    ConsoleCapture console;
    joint.Create();
    // Unlike the refused case above, the joint exists: the settings are dropped one and all in a
    // single message, and the rest is built.
    EXPECT_NE(joint.GetKitJoint(), nullptr);
    EXPECT_NE(console.Text().find("Joint settings the physics kit does not carry are left out: projection, limit "
                                  "springs, position drive force limits."),
              std::string::npos)
        << console.Text();
}
