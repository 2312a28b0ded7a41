/*
 * Changes rigidbodies and their colliders through the component setters and checks that the
 * component, its kit actor and shapes, and the transform end up agreeing. Apart from the last
 * test, the objects come from the fixture's MakeBall and MakeObject; effects that need a
 * simulation step are read only after RunFrames, the others straight after the call. Tests that
 * loop over balls switch each one off at the end of its round, since the next is made at the same
 * place. The last test works without a game object: it stores a body in a byte array, overwrites
 * the mass there and loads it back.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/dynamics/CapsuleCollider.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/SphereCollider.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace PhysicsSceneTests;

using RigidbodyBehaviourTest = PhysicsSceneTest;

TEST_F(RigidbodyBehaviourTest, ANewBodyHasTheDefaultSettingsAndFreezingTouchesOnlyTheRotationBits)
{
    Rigidbody& body = MakeBall("Ball", Vector3f(0, 10, 0));
    EXPECT_FLOAT_EQ(body.GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(body.GetDrag(), 0.0f);
    EXPECT_FLOAT_EQ(body.GetAngularDrag(), 0.05f);
    EXPECT_TRUE(body.GetUseGravity());
    EXPECT_FALSE(body.GetIsKinematic());
    EXPECT_EQ(body.GetInterpolation(), kInterpolateNone);
    EXPECT_EQ(body.GetConstraints(), 0);
    EXPECT_EQ(body.GetCollisionDetectionMode(), 0);

    // 1 and 256 lie outside the freeze bits, so they are masked off and only the position bits
    // read back.
    body.SetConstraints(kFreezePositionBits | 1 | 256);
    EXPECT_EQ(body.GetConstraints(), kFreezePositionBits);
    body.SetFreezeRotation(true);
    EXPECT_EQ(body.GetConstraints(), kFreezeAllBits);
    // The actor's flags are masked because they may carry other bits too; what matters is that the
    // constraints reached the kit body and not just the component.
    EXPECT_EQ(body.GetActor()->GetBodyFlags() & kFreezeAllBits, static_cast<uint32_t>(kFreezeAllBits));
    // Only the rotation bits are cleared, so the position freeze set earlier has to survive.
    body.SetFreezeRotation(false);
    EXPECT_EQ(body.GetConstraints(), kFreezePositionBits);
}

TEST_F(RigidbodyBehaviourTest, RemovingAConstraintWakesASleepingBodyAndAddingOneDoesNot)
{
    Rigidbody& body = MakeBall("Ball", Vector3f(0, 10, 0));
    body.Sleep();
    body.SetConstraints(kFreezePositionBits);
    EXPECT_TRUE(body.IsSleeping());
    // A body that fell asleep while frozen would go on hanging in the air once freed, as a
    // sleeping body is not simulated; hence lifting a constraint has to wake it.
    body.SetConstraints(0);
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyBehaviourTest, ANestedBodyIsWrittenAfterItsParent)
{
    Rigidbody& parent = MakeBall("Parent", Vector3f(0, 10, 0));
    GameObject& childObject = MakeObject("Child", Vector3f(5, 20, 0), &TransformOf(*parent.GetGameObject()));
    Rigidbody& child = Add<Rigidbody>(childObject);
    Add<SphereCollider>(childObject);
    // The child keeps its height while the parent falls, so if the parent's move dragged the
    // child's transform along, it would show as a gap in y between transform and body.
    child.SetUseGravity(false);
    child.SetVelocity(Vector3f(1, 0, 0));
    RunFrames(3);
    // Written before its parent, the child would have been carried along by the parent's move.
    EXPECT_TRUE(CompareApproximately(TransformOf(childObject).GetPosition(), child.GetPosition(), 1e-4f));
    // Both bodies must really have moved, or the comparison above would hold for a scene that
    // stood still.
    EXPECT_GT(child.GetPosition().x, 5.0f);
    EXPECT_LT(parent.GetPosition().y, 10.0f);
}

TEST_F(RigidbodyBehaviourTest, AKinematicBodyMovedByItsTransformFollowsTheTransform)
{
    Rigidbody& body = MakeBall("Ball", Vector3f(0, 10, 0));
    body.SetIsKinematic(true);
    TransformOf(*body.GetGameObject()).SetPosition(Vector3f(2, 3, 4));
    // The flag marks that the new pose came from the transform. Without it the step would write
    // the body's old pose, (0, 10, 0), back over (2, 3, 4).
    EXPECT_TRUE(body.IsKinematicMoved());
    RunFrames(2);
    EXPECT_TRUE(CompareApproximately(body.GetPosition(), Vector3f(2, 3, 4), 1e-5f));
    EXPECT_TRUE(CompareApproximately(TransformOf(*body.GetGameObject()).GetPosition(), Vector3f(2, 3, 4), 1e-5f));
    // Placed through the rigidbody, it is the body's pose the step writes back again.
    body.SetPosition(Vector3f(0, 1, 0));
    EXPECT_FALSE(body.IsKinematicMoved());
}

TEST_F(RigidbodyBehaviourTest, ChildCollidersJoinTheNearestActiveRigidbodyAndMoveWhenReparented)
{
    Rigidbody& first = MakeBall("First", Vector3f(0, 10, 0));
    first.SetUseGravity(false);
    Rigidbody& second = MakeBall("Second", Vector3f(10, 10, 0));
    second.SetUseGravity(false);
    GameObject& child = MakeObject("Child", Vector3f(1, 12, 0), &TransformOf(*first.GetGameObject()));
    // The child was parented at a world offset of (1, 2, 0) from the body; scaling the parent
    // afterwards doubles that to (2, 4, 0).
    TransformOf(*first.GetGameObject()).SetLocalScale(Vector3f(2, 2, 2));
    BoxCollider& box = Add<BoxCollider>(child);
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(box.GetAttachedRigidbody(), &first);
    // The child's world offset from the body, in the body's unscaled frame; the scale that
    // doubled the offset also doubles the box.
    EXPECT_TRUE(CompareApproximately(box.GetShape()->GetLocalPose().position, Vector3f(2, 4, 0), 1e-5f));
    // Dimensions are half extents: a side of 1 doubled by the scale is 2, and half of it is 1.
    EXPECT_TRUE(CompareApproximately(box.GetShape()->GetDimensions(), Vector3f(1, 1, 1), 1e-5f));

    TransformOf(child).SetParent(&TransformOf(*second.GetGameObject()));
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(box.GetAttachedRigidbody(), &second);
    // The shape itself must have moved to the second body's actor; the component's answer alone
    // would not prove it.
    EXPECT_EQ(&box.GetShape()->GetActor(), second.GetActor());

    // With the nearer body's game object inactive the walk goes on upwards.
    second.GetGameObject()->SetActive(false);
    // The child goes inactive together with its parent, so its shape is gone. The search skips the
    // inactive body and finds nothing, as Second has no parent to go on to.
    EXPECT_EQ(box.GetShape(), nullptr);
    EXPECT_EQ(box.FindOwningRigidbody(nullptr), nullptr);
}

TEST_F(RigidbodyBehaviourTest, ATriggerLeavesTheMassAloneAndASolidShapeRecomputesIt)
{
    Rigidbody& body = MakeBall("Ball", Vector3f(0, 10, 0));
    // A centre at y -1 is one that no recomputation from the shapes would give, so it tells
    // whether one took place.
    body.SetCenterOfMass(Vector3f(0, -1, 0));
    // Made a trigger before its game object wakes, so its shape is a trigger from the start.
    GameObject& triggerObject = MakeObject("Trigger", Vector3f(3, 10, 0), &TransformOf(*body.GetGameObject()));
    triggerObject.SetActive(false);
    Add<SphereCollider>(triggerObject).SetIsTrigger(true);
    triggerObject.SetActive(true);
    // The trigger must have a shape by now, or the unchanged centre would prove nothing.
    ASSERT_NE(triggerObject.QueryComponent<SphereCollider>()->GetShape(), nullptr);
    EXPECT_TRUE(CompareApproximately(body.GetCenterOfMass(), Vector3f(0, -1, 0), 1e-5f));

    // A solid shape recomputes the centre from the solid shapes, although a script set it.
    GameObject& solidObject = MakeObject("Solid", Vector3f(-2, 10, 0), &TransformOf(*body.GetGameObject()));
    Add<SphereCollider>(solidObject);
    // Two equal spheres at local x 0 and -2 balance at (0 - 2) / 2 = -1. Counting the trigger at x
    // 3 would give 1/3, and y returning to 0 shows that the centre set by hand was dropped.
    EXPECT_TRUE(CompareApproximately(body.GetCenterOfMass(), Vector3f(-1, 0, 0), 1e-4f));
}

TEST_F(RigidbodyBehaviourTest, ACapsuleRadiusLeavesTheKitHeightUntilTheHeightIsSetAgain)
{
    GameObject& object = MakeObject("Capsule", Vector3f(0, 0, 0));
    CapsuleCollider& capsule = Add<CapsuleCollider>(object);
    capsule.SetHeight(4.0f);
    // The kit height leaves out the two caps: 4 - 2 x 0.5 = 3.
    EXPECT_FLOAT_EQ(capsule.GetShape()->GetHeight(), 3.0f);
    capsule.SetRadius(1.0f);
    EXPECT_FLOAT_EQ(capsule.GetShape()->GetRadius(), 1.0f);
    // Recomputed with the new radius this would be 4 - 2 x 1 = 2, but SetRadius passes on the
    // radius alone.
    EXPECT_FLOAT_EQ(capsule.GetShape()->GetHeight(), 3.0f);
    // The same height as before still has to be passed on, giving 4 - 2 x 1 = 2; skipping an
    // unchanged value would leave the kit at 3.
    capsule.SetHeight(4.0f);
    EXPECT_FLOAT_EQ(capsule.GetShape()->GetHeight(), 2.0f);
}

TEST_F(RigidbodyBehaviourTest, AnExplosionPushesFromItsCentreWithTheFalloffOfItsRadius)
{
    // The distance runs from the centre to the closest point of the ball, not to its middle. From
    // z 5 to the surface at z 0.5 it is 4.5, half of the radius 9, so 10 x (1 - 4.5 / 9) = 5
    // remains.
    const struct
    {
        Vector3f centre;
        float radius;
        Vector3f velocity;
    } cases[] = {
        // Radius 0: the whole force, whatever the distance, away from the centre.
        {Vector3f(0, 10, 5), 0.0f, Vector3f(0, 0, -10)},
        // Half way out of a radius of 9: half the force.
        {Vector3f(0, 10, 5), 9.0f, Vector3f(0, 0, -5)},
        // Centred on the closest point of the body: straight up.
        {Vector3f(0, 10, 0.5f), 0.0f, Vector3f(0, 10, 0)},
    };
    for (const auto& c : cases)
    {
        Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
        ball.SetUseGravity(false);
        // An impulse of 10 on the default mass of 1 changes the speed by 10 at once, so the
        // velocity can be read without running a frame.
        ball.AddExplosionForce(10.0f, c.centre, c.radius, 0.0f, kForceModeImpulse);
        EXPECT_TRUE(CompareApproximately(ball.GetVelocity(), c.velocity, 1e-4f)) << c.radius;
        ball.GetGameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyBehaviourTest, AnExtrapolatingBodyIsShownAheadAlongItsVelocity)
{
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
    ball.SetUseGravity(false);
    ball.SetVelocity(Vector3f(2, 0, 0));
    // Too slow a spin to turn the shown rotation.
    ball.SetAngularVelocity(Vector3f(0, 1e-6f, 0));
    ball.SetInterpolation(kExtrapolate);
    RunFrames(1);
    // The time shown on screen runs ahead of the last physics step; this difference is how far the
    // transform is carried beyond the body.
    const float elapsed = static_cast<float>(m_Time->GetDynamicTime().m_CurFrameTime) -
                          static_cast<float>(m_Time->GetFixedTime().m_CurFrameTime);
    // With no time in between, the shown and the simulated position would coincide and the test
    // would pass without any extrapolation.
    ASSERT_GT(elapsed, 0.0f);
    Transform& transform = TransformOf(*ball.GetGameObject());
    // Only the transform is ahead: at a speed of 2, an elapsed 0.01 would show the ball 0.02
    // further along x than the body.
    EXPECT_TRUE(CompareApproximately(transform.GetPosition(), ball.GetPosition() + elapsed * ball.GetVelocity(), 1e-4f));
    EXPECT_TRUE(CompareApproximately(transform.GetRotation(), ball.GetRotation(), 1e-6f));
}

TEST_F(RigidbodyBehaviourTest, AValueThatIsNotFiniteIsRefusedWithAnErrorAndTheBodyKeepsFalling)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct
    {
        // The member as the error message names it after "Rigidbody."; it also labels a failing
        // case.
        const char* name;
        std::function<void(Rigidbody&)> apply;
    } cases[] = {
        {"mass", [&](Rigidbody& body) { body.SetMass(nan); }},
        {"mass", [&](Rigidbody& body) { body.SetMass(infinity); }},
        {"velocity", [&](Rigidbody& body) { body.SetVelocity(Vector3f(infinity, 0, 0)); }},
        {"angularVelocity", [&](Rigidbody& body) { body.SetAngularVelocity(Vector3f(0, nan, 0)); }},
        {"AddForce", [&](Rigidbody& body) { body.AddForce(Vector3f(nan, 0, 0), kForceModeImpulse); }},
        {"AddRelativeForce", [&](Rigidbody& body) { body.AddRelativeForce(Vector3f(0, 0, nan), kForceModeForce); }},
        {"AddTorque", [&](Rigidbody& body) { body.AddTorque(Vector3f(infinity, 0, 0), kForceModeImpulse); }},
        {"AddRelativeTorque", [&](Rigidbody& body) { body.AddRelativeTorque(Vector3f(nan, 0, 0), kForceModeForce); }},
        {"AddForceAtPosition",
         [&](Rigidbody& body) { body.AddForceAtPosition(Vector3f(0, 1, 0), Vector3f(nan, 0, 0), kForceModeImpulse); }},
        {"AddExplosionForce",
         [&](Rigidbody& body) { body.AddExplosionForce(nan, Vector3f(0, 9, 0), 5.0f, 0.0f, kForceModeImpulse); }},
        {"position", [&](Rigidbody& body) { body.SetPosition(Vector3f(nan, 0, 0)); }},
        {"rotation", [&](Rigidbody& body) { body.SetRotation(Quaternionf(nan, 0, 0, 1)); }},
        {"MovePosition", [&](Rigidbody& body) { body.MovePosition(Vector3f(0, infinity, 0)); }},
        {"MoveRotation", [&](Rigidbody& body) { body.MoveRotation(Quaternionf(0, 0, nan, 1)); }},
        {"centerOfMass", [&](Rigidbody& body) { body.SetCenterOfMass(Vector3f(nan, 0, 0)); }},
    };
    for (const auto& c : cases)
    {
        Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
        // Opened anew for each case, so a message from an earlier one cannot satisfy the search
        // below.
        ConsoleCapture console;
        c.apply(ball);
        EXPECT_NE(console.Text().find(std::string("Rigidbody.") + c.name + " was given a value that is not finite"),
                  std::string::npos)
            << c.name;
        // A bad value that had slipped into the body would reach the transform only with a step,
        // so frames run before the position is checked.
        RunFrames(2);
        const Vector3f position = TransformOf(*ball.GetGameObject()).GetPosition();
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) << c.name;
        // Being finite is not enough: a body that had stopped simulating would still be at 10.
        EXPECT_LT(position.y, 10.0f) << c.name;
        // Covers the two mass cases above all: the refused value must leave the old mass of 1, not
        // a clamped one.
        EXPECT_EQ(ball.GetMass(), 1.0f) << c.name;
        ball.GetGameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyBehaviourTest, ATransformMovedToAPlaceThatIsNotFiniteLeavesTheBodyWhereItWas)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both kinds are tried because a kinematic body follows its transform while a dynamic one
    // writes to it.
    for (bool kinematic : {false, true})
    {
        Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
        ball.SetIsKinematic(kinematic);
        Transform& transform = TransformOf(*ball.GetGameObject());
        ConsoleCapture console;
        transform.SetPosition(Vector3f(nan, 10, 0));
        EXPECT_NE(console.Text().find("The transform of a Rigidbody was moved to a place that is not finite"),
                  std::string::npos);
        transform.SetRotation(Quaternionf(0, nan, 0, 1));
        RunFrames(2);
        // The pose is read from the body, since the transform was itself given the NaN and is not
        // what is promised to stay finite.
        const Vector3f position = ball.GetPosition();
        const Quaternionf rotation = ball.GetRotation();
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(rotation.y)) << kinematic;
        // The whole move is refused, not just its bad component. Only x is compared with its
        // start, because the dynamic ball falls and so changes y.
        EXPECT_EQ(position.x, 0.0f) << kinematic;
        ball.GetGameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyBehaviourTest, AMassOfZeroOrLessIsRaisedToTheSmallestMassAndTheBodyStillFalls)
{
    for (float mass : {0.0f, -3.0f})
    {
        Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
        ball.SetMass(mass);
        // Unlike a value that is not finite, which is refused, zero and negative masses are
        // accepted and raised to 1e-7.
        EXPECT_FLOAT_EQ(ball.GetMass(), 1e-7f) << mass;
        RunFrames(2);
        const Vector3f position = TransformOf(*ball.GetGameObject()).GetPosition();
        // Gravity accelerates a body whatever its mass, so even the smallest one has to fall, and
        // its position has to stay finite.
        EXPECT_TRUE(std::isfinite(position.y) && position.y < 10.0f) << mass;
        ball.GetGameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyBehaviourTest, AStoredMassBelowTheFloorOrNotFiniteStillMakesABody)
{
    // The stored settings of a rigidbody on no game object with a mass of 12345, that mass then
    // replaced: read into a new rigidbody, it wakes with its body in the parking scene.
    auto* written =
        static_cast<Rigidbody*>(CreateObjectOfClass(Rigidbody::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // A number unlike the other settings, so that its bytes can be found again in the stored data.
    written->SetMass(12345.0f);
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    written->VirtualTransferWrite(writer);
    // The writer is finished before the array is searched, so that the search sees the complete
    // data.
    writer.GetCachedWriter().Finish();
    DestroySingleObject(written);
    const float mark = 12345.0f;
    // Finds the mass by its raw float bytes, so the test needs no knowledge of the layout around
    // it. The first match is taken.
    const auto markAt = std::search(array.begin(), array.end(), reinterpret_cast<const uint8_t*>(&mark),
                                    reinterpret_cast<const uint8_t*>(&mark) + sizeof(mark));
    ASSERT_NE(markAt, array.end());
    // Kept as an offset, as each round below patches the same four bytes.
    const size_t massAt = static_cast<size_t>(markAt - array.begin());

    const struct
    {
        float stored;
        // Values below the floor are raised to it as in SetMass. A NaN becomes 1, because a
        // freshly loaded body has no earlier mass worth keeping.
        float expected;
    } cases[] = {{-2.0f, 1e-7f}, {0.0f, 1e-7f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const auto& c : cases)
    {
        // Only the mass changes; the rest of the stored settings stay as they were written.
        std::memcpy(array.data() + massAt, &c.stored, sizeof(c.stored));
        auto* loaded = static_cast<Rigidbody*>(
            CreateObjectOfClass(Rigidbody::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        MemoryCacheReader reader(array);
        BinaryReadTransfer read;
        read.GetCachedReader().InitRead(reader, 0, array.size());
        loaded->VirtualTransferRead(read);
        read.GetCachedReader().End();
        // Reading only fills in the settings; the actor checked next has to exist after this call,
        // even with a bad mass in the data.
        loaded->AwakeFromLoad(kAwakeLoadedFromDisk);
        EXPECT_NE(loaded->GetActor(), nullptr) << c.stored;
        EXPECT_FLOAT_EQ(loaded->GetMass(), c.expected) << c.stored;
        DestroySingleObject(loaded);
    }
}
