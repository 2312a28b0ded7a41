/*
 * Works on the physics kit directly, with bare actors and shapes instead of game objects. The
 * tests create actors, change them through their setters and compare what reads back, either at
 * once or after simulated steps of 0.02 s. Forces and kinematic targets show in an actor's motion
 * after a step, while masses, dimensions and poses set directly can be read immediately. Values
 * the kit refuses are checked through the errors gathered in the fixture's output, so tests that
 * count errors depend on that list being empty beforehand.
 */
#include <functional>
#include <limits>

#include "Runtime/core/memory/AllocatorHub.h"
#include "Tests/Runtime/dynamics/kit/KitTestWorld.h"

TEST_F(KitTest, BodyDescriptionReadsBackWhole)
{
    // Nearly every field gets a value of its own, so a field that is dropped or mixed up on the
    // way back is noticed.
    KitBodyDesc body;
    body.mass = 2.5f;
    body.massSpaceInertia = Vector3f(1.0f, 2.0f, 3.0f);
    body.massLocalPose.position = Vector3f(0.0f, 0.25f, 0.0f);
    body.linearVelocity = Vector3f(1.0f, 2.0f, 3.0f);
    body.angularVelocity = Vector3f(0.5f, 0.0f, 0.0f);
    body.linearDamping = 0.3f;
    body.angularDamping = 2.0f;
    body.maxAngularVelocity = 9.0f;
    body.flags = kKitBodyDisableGravity | kKitBodyFreezePositionY | kKitBodyFreezeRotationZ;
    body.solverIterationCount = 6;
    KitActorDesc desc;
    // The description only points at the body, which must stay alive until CreateActor has run.
    desc.body = &body;
    desc.globalPose.position = Vector3f(1.0f, 2.0f, 3.0f);
    KitActor* actor = m_Scene->CreateActor(desc);
    ASSERT_NE(actor, nullptr);

    KitBodyDesc back;
    ASSERT_TRUE(actor->SaveBodyDesc(back));
    EXPECT_EQ(back.mass, 2.5f);
    EXPECT_EQ(back.massSpaceInertia, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(back.massLocalPose.position, Vector3f(0.0f, 0.25f, 0.0f));
    EXPECT_EQ(back.linearVelocity, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(back.angularVelocity, Vector3f(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(back.linearDamping, 0.3f);
    EXPECT_EQ(back.angularDamping, 2.0f);
    EXPECT_EQ(back.maxAngularVelocity, 9.0f);
    EXPECT_EQ(back.flags, body.flags);
    EXPECT_EQ(back.solverIterationCount, 6);
    EXPECT_EQ(actor->GetGlobalPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    // The actor is not rotated, so the mass offset simply adds to its position: 2 + 0.25 = 2.25.
    EXPECT_EQ(actor->GetCMassGlobalPosition(), Vector3f(1.0f, 2.25f, 3.0f));

    // A body made from a description read back keeps its motion (a body parked and back).
    KitActorDesc again = desc;
    // Only the body pointer differs from the first description. The read-back copy is a separate
    // struct, so it stays usable after the actor it came from is released.
    again.body = &back;
    m_Scene->ReleaseActor(*actor);
    KitActor* restored = m_Scene->CreateActor(again);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetLinearVelocity(), Vector3f(1.0f, 2.0f, 3.0f));
}

TEST_F(KitTest, FreezeBitsLockWorldAxes)
{
    KitActor* ball = MakeBall(Vector3f(0.0f, 5.0f, 0.0f));
    // Locks y and all three rotation axes, leaving x and z free.
    ball->RaiseBodyFlag(kKitBodyFreezePositionY | kKitBodyFreezeRotation);
    // The y half of this push must have no effect, nor may gravity. Along x the ball covers about
    // 1 * 10 * 0.02 = 0.2 units; the bound of 0.15 leaves room for damping.
    ball->AddForce(Vector3f(1.0f, 1.0f, 0.0f), kKitVelocityChange);
    ball->AddTorque(Vector3f(0.0f, 0.0f, 10.0f), kKitImpulse);
    Step(10);
    EXPECT_FLOAT_EQ(ball->GetGlobalPosition().y, 5.0f);
    EXPECT_GT(ball->GetGlobalPosition().x, 0.15f);
    EXPECT_EQ(ball->GetAngularVelocity(), Vector3f());

    // Clearing one bit must leave the rotation bits alone. With y free again, gravity pulls the
    // ball down in the next steps.
    ball->ClearBodyFlag(kKitBodyFreezePositionY);
    EXPECT_FALSE(ball->ReadBodyFlag(kKitBodyFreezePositionY));
    EXPECT_TRUE(ball->ReadBodyFlag(kKitBodyFreezeRotationX));
    Step(10);
    EXPECT_LT(ball->GetGlobalPosition().y, 5.0f);
}

TEST_F(KitTest, ForceModesChangeVelocityByMassAndStep)
{
    // The modes differ in whether mass and step length count: a force uses both (0.1), an impulse
    // only the mass (5), an acceleration only the step (0.2), and a velocity change neither (10).
    const struct
    {
        KitForceMode mode;
        float expected;  // velocity after one step of 0.02 s, mass 2, "force" 10
    } cases[] = {
        {kKitForce, 10.0f / 2.0f * 0.02f},
        {kKitImpulse, 10.0f / 2.0f},
        {kKitVelocityChange, 10.0f},
        {kKitAcceleration, 10.0f * 0.02f},
    };
    for (const auto& c : cases)
    {
        KitActor* ball = MakeBall(Vector3f(0.0f, 0.0f, 0.0f));
        // Gravity and damping are switched off so that the velocity comes from the applied force
        // alone.
        ball->RaiseBodyFlag(kKitBodyDisableGravity);
        ball->SetMass(2.0f);
        ball->SetLinearDamping(0.0f);
        ball->AddForce(Vector3f(10.0f, 0.0f, 0.0f), c.mode);
        Step(1);
        EXPECT_NEAR(ball->GetLinearVelocity().x, c.expected, 1e-4f) << c.mode;
        // Each case starts at the origin, so the ball must go before the next one is made in the
        // same place.
        m_Scene->ReleaseActor(*ball);
    }
}

TEST_F(KitTest, ForcesOnKinematicBodiesAreIgnoredAndTargetsAreReachedInOneStep)
{
    KitActor* platform = MakeBall(Vector3f(0.0f, 0.0f, 0.0f));
    platform->RaiseBodyFlag(kKitBodyKinematic);
    // Neither this impulse nor gravity may move a kinematic body, hence the exact comparison after
    // five steps.
    platform->AddForce(Vector3f(100.0f, 0.0f, 0.0f), kKitImpulse);
    Step(5);
    EXPECT_EQ(platform->GetGlobalPosition(), Vector3f());

    // Sets a target only; the pose stays as it was until the next step carries the body there.
    platform->MoveGlobalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(platform->GetGlobalPosition(), Vector3f());
    Step(1);
    EXPECT_NEAR(platform->GetGlobalPosition().x, 1.0f, 1e-5f);
    // The velocity follows from the distance and the step: 1 unit in 0.02 s is 50 units/s.
    EXPECT_NEAR(platform->GetLinearVelocity().x, 50.0f, 1e-2f);
    // The target is used up by one step. If the body kept its 50 units/s it would be at x = 2 now.
    Step(1);
    EXPECT_NEAR(platform->GetGlobalPosition().x, 1.0f, 1e-5f);
}

// A resized collider moves a body's mass frame, not the body: a kinematic one gains no velocity
// from it, and a ball resting against it stays at rest.
TEST_F(KitTest, AKinematicBodysNewMassFrameIsNoMoveAndLeavesItsNeighbourAtRest)
{
    MakeFloor(0.0f);
    KitActor* post = MakeBall(Vector3f(0.0f, 0.5f, 0.0f));
    post->RaiseBodyFlag(kKitBodyKinematic);
    // The centres are 1 unit apart and both radii are 0.5, so the ball just touches the post.
    KitActor* ball = MakeBall(Vector3f(1.0f, 0.5f, 0.0f));
    Step(5);
    ASSERT_NEAR(Magnitude(ball->GetLinearVelocity()), 0.0f, 1e-3f);
    // Raises the mass centre by 0.5 while the actor stays. Taken for a move, that would be 0.5 /
    // 0.02 = 25 units/s and would disturb the ball.
    post->SetCMassOffsetLocalPosition(Vector3f(0.0f, 0.5f, 0.0f));
    Step(1);
    EXPECT_NEAR(Magnitude(post->GetLinearVelocity()), 0.0f, 1e-4f);
    EXPECT_NEAR(Magnitude(ball->GetLinearVelocity()), 0.0f, 1e-2f);
    EXPECT_NEAR(ball->GetGlobalPosition().y, 0.5f, 1e-2f);
    EXPECT_EQ(post->GetGlobalPosition(), Vector3f(0.0f, 0.5f, 0.0f));

    // A move is still a move: the next target is reached at its speed.
    post->MoveGlobalPosition(Vector3f(0.0f, 0.5f, 1.0f));
    Step(1);
    EXPECT_NEAR(post->GetLinearVelocity().z, 50.0f, 1e-2f);
}

TEST_F(KitTest, MassFromShapesPutsTheCentreAmongTheSolidShapes)
{
    KitActor* ball = MakeBall(Vector3f(0.0f, 5.0f, 0.0f), 0.5f);
    KitShapeDesc second;
    second.type = kKitShapeSphere;
    second.radius = 0.5f;
    second.localPose.position = Vector3f(2.0f, 0.0f, 0.0f);
    // Copies the second sphere, then makes it a large trigger on the opposite side. With (3 /
    // 0.5)^3 = 216 times the volume, it would drag the centre far to the left if triggers were
    // weighed.
    KitShapeDesc sensor = second;
    sensor.radius = 3.0f;
    sensor.localPose.position = Vector3f(-5.0f, 0.0f, 0.0f);
    sensor.shapeFlags = kKitTriggerEnable;
    ASSERT_NE(ball->CreateShape(second), nullptr);
    ASSERT_NE(ball->CreateShape(sensor), nullptr);
    // Adding shapes keeps the mass frame.
    EXPECT_EQ(ball->GetCMassLocalPose().position, Vector3f());

    // The mass is given as 4 and the shapes only decide where it sits. Two equal spheres at x = 0
    // and x = 2 put the centre at 1, and the actor's own position does not change.
    ASSERT_TRUE(ball->UpdateMassFromShapes(0.0f, 4.0f));
    EXPECT_EQ(ball->GetMass(), 4.0f);
    EXPECT_NEAR(ball->GetCMassLocalPose().position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(ball->GetCMassGlobalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(ball->GetGlobalPosition().x, 0.0f, 1e-5f);

    // A refresh after a shape moved weighs the shapes as they stand, and asks the heap for
    // nothing: the working shape and masses are kept from the first refresh.
    KitPose moved;
    moved.position = Vector3f(4.0f, 0.0f, 0.0f);
    // Index 1 is the second solid sphere, as shapes are listed in the order they were created.
    // With the spheres at 0 and 4 the centre becomes 2.
    ball->GetShapes()[1]->SetLocalPose(moved);
    // Read after the shape has moved, so that only the refresh itself is measured.
    const uint64_t before = GetThreadHeapAllocationCount();
    ASSERT_TRUE(ball->UpdateMassFromShapes(0.0f, 4.0f));
    EXPECT_EQ(GetThreadHeapAllocationCount(), before);
    EXPECT_NEAR(ball->GetCMassLocalPose().position.x, 2.0f, 1e-5f);

    KitActor* sensorOnly = MakeBall(Vector3f(10.0f, 0.0f, 0.0f));
    // Turns the ball's only shape into a trigger. No solid shape is left to weigh, so the update
    // reports failure.
    sensorOnly->GetShapes()[0]->SetFlag(kKitTriggerEnable, true);
    EXPECT_FALSE(sensorOnly->UpdateMassFromShapes(0.0f, 1.0f));
}

TEST_F(KitTest, ShapeDimensionsPosesAndRaycast)
{
    KitActor* floor = MakeFloor(0.0f);
    KitShape* box = floor->GetShapes()[0];
    Vector3f low, high;
    box->GetWorldBounds(low, high);
    EXPECT_NEAR(high.y, 0.0f, 1e-5f);
    EXPECT_NEAR(low.x, -20.0f, 1e-5f);

    // Dimensions are half extents. The floor's box is centred at y = -1, so a half height of 3
    // brings its top to y = 2.
    box->SetDimensions(Vector3f(1.0f, 3.0f, 0.5f));
    EXPECT_EQ(box->GetDimensions(), Vector3f(1.0f, 3.0f, 0.5f));
    box->GetWorldBounds(low, high);
    EXPECT_NEAR(high.y, 2.0f, 1e-5f);

    KitRaycastHit hit;
    // The ray starts at y = 10 and meets the top at 2, a distance of 8. The same ray limited to 7
    // falls short, and one at x = 5 passes beside the box, which now ends at x = 1.
    ASSERT_TRUE(box->Raycast(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), 3.4028235e38f, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit.worldImpact.y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.worldNormal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(box->Raycast(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), 7.0f, hit));
    EXPECT_FALSE(box->Raycast(Vector3f(5.0f, 10.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), 100.0f, hit));

    // A static actor's only shape moves its actor.
    KitPose pose;
    pose.position = Vector3f(0.0f, 7.0f, 0.0f);
    // Moves the shape, yet the actor's position is what changes.
    box->SetGlobalPose(pose);
    EXPECT_EQ(floor->GetGlobalPosition(), Vector3f(0.0f, 7.0f, 0.0f));
}

// What a description may not hold, a live shape may not be given: the setter reports it and the
// shape keeps its value, so a body under a shape of no finite size stays in the simulation.
TEST_F(KitTest, ShapeSettersRefuseWhatTheDescriptionsRefuseAndKeepTheirValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    MakeFloor(0.0f);
    KitActor* ball = MakeBall(Vector3f(0.0f, 2.0f, 0.0f));
    KitShape* sphere = ball->GetShapes()[0];
    // A box and a capsule inside the sphere, which alone meets the floor.
    KitShapeDesc boxDesc;
    // The box's corners lie about 0.35 from the centre, within the sphere's radius of 0.5, so the
    // extra shapes cannot change the height at which the ball rests.
    boxDesc.type = kKitShapeBox;
    boxDesc.dimensions = Vector3f(0.2f, 0.2f, 0.2f);
    KitShape* box = ball->CreateShape(boxDesc);
    KitShapeDesc capsuleDesc;
    capsuleDesc.type = kKitShapeCapsule;
    capsuleDesc.radius = 0.1f;
    capsuleDesc.height = 0.2f;
    KitShape* capsule = ball->CreateShape(capsuleDesc);
    KitShapeDesc wheelDesc;
    wheelDesc.type = kKitShapeWheel;
    wheelDesc.radius = 0.3f;
    wheelDesc.suspensionTravel = 0.1f;
    // The wheel sits on a ball of its own 10 units away, where it cannot hold up the one that must
    // land.
    KitShape* wheel = MakeBall(Vector3f(10.0f, 2.0f, 0.0f))->CreateShape(wheelDesc);
    ASSERT_TRUE(box != nullptr && capsule != nullptr && wheel != nullptr);
    KitTireFunctionDesc badCurve;
    // The other members keep their defaults, so this value is the only reason to refuse the curve.
    badCurve.extremumSlip = nan;

    // The lambdas capture by reference and are called in the loop below, while the shapes and the
    // bad curve still exist.
    const struct
    {
        const char* what;
        std::function<void()> set;
    } refused[] = {
        {"box NaN", [&] { box->SetDimensions(Vector3f(nan, 1.0f, 1.0f)); }},
        {"box negative", [&] { box->SetDimensions(Vector3f(1.0f, -1.0f, 1.0f)); }},
        {"sphere infinite", [&] { sphere->SetRadius(inf); }},
        {"sphere 0", [&] { sphere->SetRadius(0.0f); }},
        {"capsule radius NaN", [&] { capsule->SetRadius(nan); }},
        {"capsule height negative", [&] { capsule->SetHeight(-1.0f); }},
        {"wheel radius NaN", [&] { wheel->SetRadius(nan); }},
        {"wheel travel infinite", [&] { wheel->SetSuspensionTravel(inf); }},
        {"wheel spring negative", [&] { wheel->SetSuspension(KitSpringDesc{-1.0f, 0.0f, 0.0f}); }},
        {"wheel inverse mass NaN", [&] { wheel->SetInverseWheelMass(nan); }},
        {"wheel inverse mass 0", [&] { wheel->SetInverseWheelMass(0.0f); }},
        {"lateral curve", [&] { wheel->SetLateralTireForceFunction(badCurve); }},
        {"longitudinal curve", [&] { wheel->SetLongitudalTireForceFunction(badCurve); }},
    };
    for (const auto& c : refused)
    {
        // Emptied for each case, so the single error expected below must come from this setter.
        m_Output.errors.clear();
        c.set();
        ASSERT_EQ(m_Output.errors.size(), 1u) << c.what;
        // rfind from position 0 can match only at the start, so this checks that the message
        // begins with "1 ".
        EXPECT_EQ(m_Output.errors[0].rfind("1 ", 0), 0u) << c.what;
    }
    EXPECT_EQ(box->GetDimensions(), Vector3f(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(sphere->GetRadius(), 0.5f);
    EXPECT_EQ(capsule->GetRadius(), 0.1f);
    EXPECT_EQ(capsule->GetHeight(), 0.2f);
    EXPECT_EQ(wheel->GetRadius(), 0.3f);
    EXPECT_EQ(wheel->GetSuspensionTravel(), 0.1f);
    // The wheel's description never set its spring, inverse mass or tire curves, so these last
    // four checks compare with the defaults.
    EXPECT_EQ(wheel->GetSuspension().spring, 0.0f);
    EXPECT_EQ(wheel->GetInverseWheelMass(), 1.0f);
    EXPECT_EQ(wheel->GetLateralTireForceFunction().extremumSlip, 1.0f);
    EXPECT_EQ(wheel->GetLongitudalTireForceFunction().extremumSlip, 1.0f);

    // A flat box is valid, as in a description.
    m_Output.errors.clear();
    // Zero is allowed for a box's half extent, although a sphere radius of 0 is refused above.
    box->SetDimensions(Vector3f(0.2f, 0.0f, 0.2f));
    EXPECT_TRUE(m_Output.errors.empty());
    EXPECT_EQ(box->GetDimensions().y, 0.0f);

    // Two seconds are ample for the drop of 1.5 units. The ball comes to rest at its radius, which
    // shows that the refused sizes did not take it out of the simulation.
    Step(100);
    EXPECT_NEAR(ball->GetGlobalPosition().y, 0.5f, 0.02f);
}

TEST_F(KitTest, ASkeletonWithAPointThatIsNotFiniteIsRefused)
{
    const Vector3f points[3] = {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f),
                                Vector3f(0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f)};
    // The indices and counts are valid, so the NaN in the third point is the only cause for
    // refusal.
    const uint32_t triangles[3] = {0, 1, 2};
    KitSimpleTriangleMesh mesh;
    // The mesh holds pointers to the local arrays, which must outlive the call that reads them.
    mesh.points = points;
    mesh.pointCount = 3;
    mesh.triangles = triangles;
    mesh.triangleCount = 1;
    // A refusal shows in two ways: no skeleton is returned, and exactly one error is reported.
    EXPECT_EQ(m_Kit->CreateCCDSkeleton(mesh), nullptr);
    ASSERT_EQ(m_Output.errors.size(), 1u);
    EXPECT_EQ(m_Output.errors[0].rfind("1 ", 0), 0u);
}
