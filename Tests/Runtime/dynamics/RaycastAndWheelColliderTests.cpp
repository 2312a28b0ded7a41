// The probe and wheel colliders over the kit: the probe's capsule under scale and trigger, the
// wheel's need of a rigidbody, its scaled radius, its mass limit, its refused curves, and a
// four-wheeled body settling on its suspension.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/RaycastCollider.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/WheelCollider.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace PhysicsSceneTests;

namespace
{
// The ends of a kit capsule's axis in the world.
void CapsuleEnds(const KitShape& shape, Vector3f& top, Vector3f& bottom)
{
    // The axis is the shape's local y, so half the height turned by the pose reaches from the
    // middle to either end; the rounded caps are not counted.
    const KitPose pose = shape.GetGlobalPose();
    const Vector3f half = RotateVectorByQuat(pose.rotation, Vector3f(0.0f, shape.GetHeight() * 0.5f, 0.0f));
    top = pose.position + half;
    bottom = pose.position - half;
    // A capsule turned upside down has its local y pointing down. Ordering the ends by world y
    // lets a test name them without knowing the rotation.
    if (top.y < bottom.y)
        std::swap(top, bottom);
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Adds to the scene fixture a helper that hangs one configured wheel under a body.
class VehicleColliderTest : public PhysicsSceneTest
{
protected:
    // A wheel of radius 0.4 and travel 0.2 on a child of the body at the local position.
    WheelCollider& AddWheel(Transform& body, const Vector3f& local)
    {
        // The holder goes under the body before the collider is added, because a wheel gets a
        // shape only with a Rigidbody at or above it.
        GameObject& holder = MakeObject("Wheel", Vector3f(0, 0, 0), &body);
        TransformOf(holder).SetLocalPosition(local);
        auto& wheel = Add<WheelCollider>(holder);
        wheel.SetRadius(0.4f);
        wheel.SetSuspensionDistance(0.2f);
        wheel.SetSuspensionSpring(JointSpring{35000.0f, 4500.0f, 0.0f});
        return wheel;
    }
};
}

TEST_F(VehicleColliderTest, AProbeRunsDownFromItsCentreOverItsLengthTimesTheYScale)
{
    GameObject& holder = MakeObject("Probe", Vector3f(0, 0, 0));
    auto& probe = Add<RaycastCollider>(holder);
    probe.SetLength(2.0f);
    probe.SetCenter(Vector3f(0, 1, 0));
    const KitShape* shape = probe.GetShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetType(), kKitShapeCapsule);
    EXPECT_EQ(shape->GetCapsuleFlags(), static_cast<uint32_t>(kKitSweptShape));
    EXPECT_FLOAT_EQ(shape->GetRadius(), 1e-5f);
    Vector3f top, bottom;
    CapsuleEnds(*shape, top, bottom);
    // The centre is the upper end, not the middle: from y 1 a length of 2 reaches down to 1 - 2 =
    // -1.
    ExpectNear(top, Vector3f(0, 1, 0));
    ExpectNear(bottom, Vector3f(0, -1, 0));

    TransformOf(holder).SetLocalScale(Vector3f(1, 3, 1));
    // Length 2 times the y scale of 3 gives 6. The shape is fetched anew after each change, so
    // nothing here depends on whether the old one was resized or replaced.
    EXPECT_FLOAT_EQ(probe.GetShape()->GetHeight(), 6.0f);
    EXPECT_FLOAT_EQ(probe.GetScaledLength(), 6.0f);

    // A trigger probe is thicker, from its next build on.
    probe.SetIsTrigger(true);
    EXPECT_FLOAT_EQ(probe.GetShape()->GetRadius(), 1e-5f);
    probe.Recreate();
    EXPECT_FLOAT_EQ(probe.GetShape()->GetRadius(), 0.05f);
}

TEST_F(VehicleColliderTest, AProbeAddsNoMassToItsBody)
{
    GameObject& holder = MakeObject("Body", Vector3f(0, 5, 0));
    auto& body = Add<Rigidbody>(holder);
    Add<BoxCollider>(holder).SetCenter(Vector3f(0, 0, 0));
    body.SetMass(2.0f);
    const Vector3f boxOnly = body.GetCenterOfMass();
    auto& probe = Add<RaycastCollider>(holder);
    // Set three units to the side, a probe with any mass would pull the centre along x.
    probe.SetCenter(Vector3f(3, 0, 0));
    ASSERT_NE(probe.GetShape(), nullptr);
    // Without this check a probe that never joined the body would pass the test as well.
    EXPECT_EQ(probe.GetAttachedRigidbody(), &body);
    ExpectNear(body.GetCenterOfMass(), boxOnly);
}

TEST_F(VehicleColliderTest, AWheelNeedsARigidbodyAndIsBuiltWhenOneComesAbove)
{
    GameObject& car = MakeObject("Car", Vector3f(0, 2, 0));
    GameObject& holder = MakeObject("Wheel", Vector3f(0, 2, 0), &TransformOf(car));
    {
        ConsoleCapture console;
        // With no Rigidbody on the car yet the component is still added; it logs the error and
        // stays without a shape.
        auto& wheel = Add<WheelCollider>(holder);
        EXPECT_EQ(wheel.GetShape(), nullptr);
        EXPECT_NE(console.Text().find("WheelCollider requires an attached Rigidbody to function."), std::string::npos);
    }
    auto& wheel = *holder.QueryComponent<WheelCollider>();
    // Nothing is called on the wheel: a Rigidbody arriving on the parent is enough to build its
    // shape.
    auto& body = Add<Rigidbody>(car);
    ASSERT_NE(wheel.GetShape(), nullptr);
    EXPECT_EQ(wheel.GetShape()->GetType(), kKitShapeWheel);
    EXPECT_EQ(wheel.GetAttachedRigidbody(), &body);
    EXPECT_EQ(wheel.GetShape()->GetMaterial(), 2);
    EXPECT_EQ(wheel.GetShape()->GetWheelFlags(), 6u);
    EXPECT_FALSE(wheel.GetIsTrigger());
    EXPECT_FALSE(wheel.GetShape()->IsSolid()) << "no part of the body's collision shape";
}

TEST_F(VehicleColliderTest, AWheelTakesOnlyTheYScaleAndHoldsItsMassAboveZero)
{
    GameObject& car = MakeObject("Car", Vector3f(0, 2, 0));
    Add<Rigidbody>(car);
    TransformOf(car).SetLocalScale(Vector3f(2, 5, 2));
    auto& wheel = Add<WheelCollider>(car);
    wheel.SetRadius(0.5f);
    ASSERT_NE(wheel.GetShape(), nullptr);
    // 0.5 times the y scale of 5 is 2.5; the x or z scale of 2 would give 1.
    EXPECT_FLOAT_EQ(wheel.GetShape()->GetRadius(), 2.5f);
    EXPECT_FLOAT_EQ(wheel.GetShape()->GetSuspensionTravel(), 0.5f);

    wheel.SetMass(0.0f);
    EXPECT_FLOAT_EQ(wheel.GetMass(), 1e-5f);
    // The shape holds the inverse, 1 / 1e-5 = 100000, which the floor under the mass keeps finite.
    EXPECT_FLOAT_EQ(wheel.GetShape()->GetInverseWheelMass(), 100000.0f);
    // Puts a different value straight into the shape, so that the next SetMass shows whether it
    // writes through even when the wheel's own mass is already 1e-5.
    wheel.GetShape()->SetInverseWheelMass(1.0f);
    wheel.SetMass(1e-5f);
    EXPECT_FLOAT_EQ(wheel.GetShape()->GetInverseWheelMass(), 100000.0f) << "passed again, though nothing changed";
    wheel.SetMass(4.0f);
    EXPECT_FLOAT_EQ(wheel.GetShape()->GetInverseWheelMass(), 0.25f);
    // NaN is no larger than the floor.
    wheel.SetMass(std::numeric_limits<float>::quiet_NaN());
    // The mass was 4 just before, so this 1e-5 cannot be left over from the earlier steps.
    EXPECT_FLOAT_EQ(wheel.GetMass(), 1e-5f);
    EXPECT_FLOAT_EQ(wheel.GetShape()->GetInverseWheelMass(), 100000.0f);
}

TEST_F(VehicleColliderTest, ACurveWithItsExtremumBeyondItsAsymptoteIsRefused)
{
    GameObject& car = MakeObject("Car", Vector3f(0, 2, 0));
    Add<Rigidbody>(car);
    auto& wheel = Add<WheelCollider>(car);
    // A shape exists before the curve is changed, so its absence after Recreate is down to the
    // curve.
    ASSERT_NE(wheel.GetShape(), nullptr);
    wheel.SetSidewaysFriction(WheelFrictionCurve{2.0f, 20000.0f, 2.0f, 10000.0f, 1.0f});
    // The capture starts after the setter, so the error looked for below has to come from the
    // rebuild.
    ConsoleCapture console;
    wheel.Recreate();
    EXPECT_EQ(wheel.GetShape(), nullptr);
    EXPECT_NE(console.Text().find("This collider has some illegal parameters. Choose 'Reset' in the component popup "
                                  "menu to fix it."),
              std::string::npos);
}

TEST_F(VehicleColliderTest, ABoxOnFourWheelsComesToRestOnItsSuspension)
{
    // Two units high and centred at y -1, the floor has its top at y 0, where the wheel contacts
    // are expected.
    MakeBox("Floor", Vector3f(0, -1, 0), Vector3f(40, 2, 40));
    // The wheels hang 0.3 below the car and reach 0.4 + 0.2 further down, so from 1.2 the car
    // first drops 0.3 before they touch.
    GameObject& car = MakeObject("Car", Vector3f(0, 1.2f, 0));
    auto& body = Add<Rigidbody>(car);
    Add<BoxCollider>(car).SetSize(Vector3f(2, 0.5f, 4));
    body.SetMass(400.0f);
    std::vector<WheelCollider*> wheels;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.5f, 1.5f})
            wheels.push_back(&AddWheel(TransformOf(car), Vector3f(x, -0.3f, z)));
    RunFrames(120, 0.05);

    const Vector3f velocity = body.GetVelocity();
    EXPECT_LT(std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z), 0.05f);
    for (WheelCollider* wheel : wheels)
    {
        ASSERT_NE(wheel->GetShape(), nullptr);
        Vector3f point, normal;
        EXPECT_TRUE(wheel->GetShape()->GetWheelContact(point, normal));
        EXPECT_NEAR(point.y, 0.0f, 1e-3f);
    }
    // Held up by the springs: the box stays clear of the floor, the wheels within their travel.
    const float height = TransformOf(car).GetPosition().y;
    // With the wheels on the floor the car stands at 0.3 + 0.4 plus what is left of the 0.2
    // travel: 0.7 fully compressed, 0.9 fully extended.
    EXPECT_GT(height, 0.9f - 0.2f);
    EXPECT_LT(height, 0.9f);
}
