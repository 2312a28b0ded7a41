#include "Runtime/core/memory/AllocatorHub.h"
#include "Tests/Runtime/dynamics/kit/KitTestWorld.h"

TEST_F(KitTest, BodyDescriptionReadsBackWhole)
{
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
    EXPECT_EQ(actor->GetCMassGlobalPosition(), Vector3f(1.0f, 2.25f, 3.0f));

    // A body made from a description read back keeps its motion (a body parked and back).
    KitActorDesc again = desc;
    again.body = &back;
    m_Scene->ReleaseActor(*actor);
    KitActor* restored = m_Scene->CreateActor(again);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetLinearVelocity(), Vector3f(1.0f, 2.0f, 3.0f));
}

TEST_F(KitTest, FreezeBitsLockWorldAxes)
{
    KitActor* ball = MakeBall(Vector3f(0.0f, 5.0f, 0.0f));
    ball->RaiseBodyFlag(kKitBodyFreezePositionY | kKitBodyFreezeRotation);
    ball->AddForce(Vector3f(1.0f, 1.0f, 0.0f), kKitVelocityChange);
    ball->AddTorque(Vector3f(0.0f, 0.0f, 10.0f), kKitImpulse);
    Step(10);
    EXPECT_FLOAT_EQ(ball->GetGlobalPosition().y, 5.0f);
    EXPECT_GT(ball->GetGlobalPosition().x, 0.15f);
    EXPECT_EQ(ball->GetAngularVelocity(), Vector3f());

    ball->ClearBodyFlag(kKitBodyFreezePositionY);
    EXPECT_FALSE(ball->ReadBodyFlag(kKitBodyFreezePositionY));
    EXPECT_TRUE(ball->ReadBodyFlag(kKitBodyFreezeRotationX));
    Step(10);
    EXPECT_LT(ball->GetGlobalPosition().y, 5.0f);
}

TEST_F(KitTest, ForceModesChangeVelocityByMassAndStep)
{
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
        ball->RaiseBodyFlag(kKitBodyDisableGravity);
        ball->SetMass(2.0f);
        ball->SetLinearDamping(0.0f);
        ball->AddForce(Vector3f(10.0f, 0.0f, 0.0f), c.mode);
        Step(1);
        EXPECT_NEAR(ball->GetLinearVelocity().x, c.expected, 1e-4f) << c.mode;
        m_Scene->ReleaseActor(*ball);
    }
}

TEST_F(KitTest, ForcesOnKinematicBodiesAreIgnoredAndTargetsAreReachedInOneStep)
{
    KitActor* platform = MakeBall(Vector3f(0.0f, 0.0f, 0.0f));
    platform->RaiseBodyFlag(kKitBodyKinematic);
    platform->AddForce(Vector3f(100.0f, 0.0f, 0.0f), kKitImpulse);
    Step(5);
    EXPECT_EQ(platform->GetGlobalPosition(), Vector3f());

    platform->MoveGlobalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(platform->GetGlobalPosition(), Vector3f());
    Step(1);
    EXPECT_NEAR(platform->GetGlobalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(platform->GetLinearVelocity().x, 50.0f, 1e-2f);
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
    KitActor* ball = MakeBall(Vector3f(1.0f, 0.5f, 0.0f));
    Step(5);
    ASSERT_NEAR(Magnitude(ball->GetLinearVelocity()), 0.0f, 1e-3f);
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
    KitShapeDesc sensor = second;
    sensor.radius = 3.0f;
    sensor.localPose.position = Vector3f(-5.0f, 0.0f, 0.0f);
    sensor.shapeFlags = kKitTriggerEnable;
    ASSERT_NE(ball->CreateShape(second), nullptr);
    ASSERT_NE(ball->CreateShape(sensor), nullptr);
    // Adding shapes keeps the mass frame.
    EXPECT_EQ(ball->GetCMassLocalPose().position, Vector3f());

    ASSERT_TRUE(ball->UpdateMassFromShapes(0.0f, 4.0f));
    EXPECT_EQ(ball->GetMass(), 4.0f);
    EXPECT_NEAR(ball->GetCMassLocalPose().position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(ball->GetCMassGlobalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(ball->GetGlobalPosition().x, 0.0f, 1e-5f);

    // A refresh after a shape moved weighs the shapes as they stand, and asks the heap for
    // nothing: the working shape and masses are kept from the first refresh.
    KitPose moved;
    moved.position = Vector3f(4.0f, 0.0f, 0.0f);
    ball->GetShapes()[1]->SetLocalPose(moved);
    const uint64_t before = GetThreadHeapAllocationCount();
    ASSERT_TRUE(ball->UpdateMassFromShapes(0.0f, 4.0f));
    EXPECT_EQ(GetThreadHeapAllocationCount(), before);
    EXPECT_NEAR(ball->GetCMassLocalPose().position.x, 2.0f, 1e-5f);

    KitActor* sensorOnly = MakeBall(Vector3f(10.0f, 0.0f, 0.0f));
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

    box->SetDimensions(Vector3f(1.0f, 3.0f, 0.5f));
    EXPECT_EQ(box->GetDimensions(), Vector3f(1.0f, 3.0f, 0.5f));
    box->GetWorldBounds(low, high);
    EXPECT_NEAR(high.y, 2.0f, 1e-5f);

    KitRaycastHit hit;
    ASSERT_TRUE(box->Raycast(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), 3.4028235e38f, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit.worldImpact.y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.worldNormal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(box->Raycast(Vector3f(0.0f, 10.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), 7.0f, hit));
    EXPECT_FALSE(box->Raycast(Vector3f(5.0f, 10.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), 100.0f, hit));

    // A static actor's only shape moves its actor.
    KitPose pose;
    pose.position = Vector3f(0.0f, 7.0f, 0.0f);
    box->SetGlobalPose(pose);
    EXPECT_EQ(floor->GetGlobalPosition(), Vector3f(0.0f, 7.0f, 0.0f));
}
