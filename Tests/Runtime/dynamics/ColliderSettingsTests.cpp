/*
 * Checks that settings made on colliders and rigidbodies arrive in the kit shape, the bounds, the
 * body's motion or the console. The tests build objects through the helpers of the scene fixture,
 * change a property on the component and read the effect back, mostly without a simulation step in
 * between. Frames are run only where a step has to settle the bounds or let a ball fall. Materials
 * and the mesh are created by the tests themselves, which destroy them at their end, after the
 * colliders have stopped using them.
 */
#include <limits>
#include <string>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/CapsuleCollider.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/RaycastCollider.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/core/modules/RootMotionData.h"
#include "Runtime/dynamics/SphereCollider.h"
#include "Runtime/dynamics/WheelCollider.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace PhysicsSceneTests;

using ColliderSettingsTest = PhysicsSceneTest;

TEST_F(ColliderSettingsTest, TriggersHideFromRayCastsOnlyWhileRayCastsMissTriggers)
{
    BoxCollider& box = MakeBox("Box", Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // Kept so that the last line can put the manager's setting back, since the test switches it
    // both ways.
    const bool hitTriggers = Manager().GetRaycastsHitTriggers();
    Manager().SetRaycastsHitTriggers(false);
    box.SetIsTrigger(true);
    EXPECT_TRUE(box.GetShape()->IsTrigger());
    EXPECT_TRUE(box.GetShape()->GetFlag(kKitShapeDisableRaycasting));
    box.SetIsTrigger(false);
    EXPECT_FALSE(box.GetShape()->IsTrigger());
    EXPECT_FALSE(box.GetShape()->GetFlag(kKitShapeDisableRaycasting));
    Manager().SetRaycastsHitTriggers(true);
    // The setting was changed while the box was no trigger, so this call is the one that has to
    // read the new value: the shape becomes a trigger again but stays visible to ray casts.
    box.SetIsTrigger(true);
    EXPECT_FALSE(box.GetShape()->GetFlag(kKitShapeDisableRaycasting));
    Manager().SetRaycastsHitTriggers(hitTriggers);
}

TEST_F(ColliderSettingsTest, AMaterialGivesTheShapeItsKitIndexAndNoneGivesTheDefault)
{
    auto* material = CreateObjectOfType<PhysicMaterial>();
    material->Reset();
    material->AwakeFromLoad(kAwakeDefault);
    // 0 is the index of a shape without a material. Were this material to get 0 as well, the
    // comparisons below would hold even if SetMaterial did nothing.
    ASSERT_GT(material->GetMaterialIndex(), 0);
    BoxCollider& box = MakeBox("Box", Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    EXPECT_EQ(box.GetShape()->GetMaterial(), 0);
    box.SetMaterial(PPtr<PhysicMaterial>(material));
    EXPECT_EQ(box.GetShape()->GetMaterial(), material->GetMaterialIndex());
    // A rebuilt shape keeps it.
    box.SetEnabled(false);
    box.SetEnabled(true);
    // The shape is fetched again rather than kept in a variable, because switching the collider
    // off and on replaces it and an older pointer would be stale.
    EXPECT_EQ(box.GetShape()->GetMaterial(), material->GetMaterialIndex());
    box.SetMaterial(PPtr<PhysicMaterial>());
    EXPECT_EQ(box.GetShape()->GetMaterial(), 0);
    // Destroyed only now that the box is back on index 0 and no longer refers to it.
    DestroySingleObject(material);
}

TEST_F(ColliderSettingsTest, RootMotionMovesADynamicBodyByVelocityOnceAndAKinematicOneByPlacing)
{
    Rigidbody& body = MakeBall("Walker", Vector3f(0, 10, 0));
    body.SetUseGravity(false);
    RootMotionData motion;
    motion.deltaPosition = Vector3f(0.1f, 0, 0);
    motion.gravityWeight = 1.0f;
    MessageData data;
    data.type = kMessageParameterRootMotion;
    // The message carries the address of the local, not a copy. The handler writes didApply back
    // through it, so motion must stay alive until the send returns.
    data.data = reinterpret_cast<uintptr_t>(&motion);
    body.GetGameObject()->SendMessageAny(kOnAnimatorMoveBuiltin, data);
    EXPECT_TRUE(motion.didApply);
    // The displacement is turned into a speed by dividing by the step time: 0.1 units in a step of
    // 0.02 s, for example, would give 5 units per second.
    EXPECT_NEAR(body.GetVelocity().x, 0.1f * m_Time->GetInvDeltaTime(), 1e-3f);

    // An applied motion is not applied again.
    body.SetVelocity(Vector3f(0, 0, 0));
    // didApply is still true from the first send. The velocity was set to zero just before, so a
    // second application would show up as a speed along x.
    body.GetGameObject()->SendMessageAny(kOnAnimatorMoveBuiltin, data);
    EXPECT_TRUE(CompareApproximately(body.GetVelocity(), Vector3f(0, 0, 0), 1e-6f));

    body.SetIsKinematic(true);
    // Cleared so that the same motion counts as new; otherwise the kinematic case would be skipped
    // like the send before it.
    motion.didApply = false;
    body.GetGameObject()->SendMessageAny(kOnAnimatorMoveBuiltin, data);
    // No step has run, so the earlier velocity never moved the body. The position is the start (0,
    // 10, 0) plus the delta (0.1, 0, 0), placed at once.
    EXPECT_TRUE(CompareApproximately(body.GetPosition(), Vector3f(0.1f, 10, 0), 1e-5f));
}

TEST_F(ColliderSettingsTest, ACentredBoxOnTheRigidbodysOwnObjectKeepsItsCentreInThePose)
{
    Rigidbody& body = MakeBall("Body", Vector3f(0, 10, 0));
    TransformOf(*body.GetGameObject()).SetLocalScale(Vector3f(2, 2, 2));
    BoxCollider& box = Add<BoxCollider>(*body.GetGameObject());
    box.SetCenter(Vector3f(0, 1, 0));
    // The pose checked below is relative to the body: its y is the centre's 1 times the scale's 2,
    // and the body's own height of 10 has no part in it.
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(box.GetAttachedRigidbody(), &body);
    // The centre is a local point: the scale carries it.
    EXPECT_TRUE(CompareApproximately(box.GetShape()->GetLocalPose().position, Vector3f(0, 2, 0), 1e-5f));
}

// The closest point is taken from the box the bounds report: for a body, the one its last step
// left it, though its transform moved since; without a shape, the transform's position.
TEST_F(ColliderSettingsTest, TheClosestPointOnTheBoundsIsMeasuredFromTheBoxTheBoundsReport)
{
    GameObject& crate = MakeObject("Crate", Vector3f(0, 10, 0));
    // Kinematic, so that gravity does not pull the crate away from y = 10 during the frame.
    Add<Rigidbody>(crate).SetIsKinematic(true);
    BoxCollider& box = Add<BoxCollider>(crate);
    // The step fixes the bounds around (0, 10, 0). The move after it is followed by no step, which
    // sets the transform and the reported box apart.
    RunFrames(1);
    TransformOf(crate).SetPosition(Vector3f(20, 10, 0));
    const ColliderBounds bounds = box.GetBounds();
    EXPECT_TRUE(CompareApproximately(bounds.center, Vector3f(0, 10, 0), 1e-4f)) << "until the next step";
    // No squared distance can be negative, so a value the call failed to write would be noticed.
    float sqrDistance = -1.0f;
    // The point lies beyond the +x face at the box's own height, so only x is clamped. With a half
    // size of 0.5 the closest x is 0.5 and the squared distance 2.5 * 2.5 = 6.25.
    EXPECT_TRUE(CompareApproximately(box.ClosestPointOnBounds(Vector3f(3, 10, 0), sqrDistance),
                                     Vector3f(bounds.center.x + bounds.extents.x, 10, 0), 1e-4f));
    EXPECT_NEAR(sqrDistance, (3.0f - bounds.extents.x) * (3.0f - bounds.extents.x), 1e-3f);

    // Disabling takes the shape away. The bounds then shrink to a point at the transform's present
    // position, x = 20, no longer the 0 of the last step; from x = 23 that is 3 away, squared 9.
    box.SetEnabled(false);
    EXPECT_EQ(box.GetBounds().center, Vector3f(20, 10, 0));
    EXPECT_EQ(box.GetBounds().extents, Vector3f(0, 0, 0));
    EXPECT_EQ(box.ClosestPointOnBounds(Vector3f(23, 10, 0), sqrDistance), Vector3f(20, 10, 0));
    EXPECT_FLOAT_EQ(sqrDistance, 9.0f);
}

// A pose that is not finite, relative to the body or in the world for a static shape, is refused
// with its message: at creation no shape is made, at a later move the shape stays where it was.
TEST_F(ColliderSettingsTest, APoseThatIsNotFiniteIsRefusedWithItsMessage)
{
    const float inf = std::numeric_limits<float>::infinity();
    GameObject& body = MakeObject("Body", Vector3f(0, 0, 0));
    Add<Rigidbody>(body);
    GameObject& far = MakeObject("Far", Vector3f(inf, 0, 0), &TransformOf(body));
    GameObject& near = MakeObject("Near", Vector3f(1, 0, 0), &TransformOf(body));
    BoxCollider& nearBox = Add<BoxCollider>(near);
    // Opened before the far box is added, because the message is logged during the creation
    // itself.
    ConsoleCapture console;
    BoxCollider& farBox = Add<BoxCollider>(far);
    EXPECT_EQ(farBox.GetShape(), nullptr);
    EXPECT_NE(console.Text().find("Invalid parameter because it was infinity or nan."), std::string::npos);

    // Emptied before each new case, or the message of the previous one would satisfy the search.
    console.Clear();
    TransformOf(near).SetPosition(Vector3f(inf, 0, 0));
    EXPECT_NE(console.Text().find("Invalid parameter because it was infinity or nan."), std::string::npos);
    ASSERT_NE(nearBox.GetShape(), nullptr);
    // The local pose is still the offset of (1, 0, 0) from the body that the shape was created
    // with.
    EXPECT_EQ(nearBox.GetShape()->GetLocalPose().position, Vector3f(1, 0, 0));

    // Static: a box places its shape, a capsule moves its actor.
    console.Clear();
    EXPECT_EQ(Add<BoxCollider>(MakeObject("Lost", Vector3f(inf, 0, 0))).GetShape(), nullptr);
    EXPECT_EQ(Add<CapsuleCollider>(MakeObject("LostCapsule", Vector3f(0, inf, 0))).GetShape(), nullptr);
    EXPECT_NE(console.Text().find("Invalid parameter because it was infinity or nan."), std::string::npos);
    // Centre -0.5 plus half the height of 1 puts the top face at y = 0, the level the ball check
    // below relies on.
    BoxCollider& floor = MakeBox("Floor", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    console.Clear();
    floor.SetCenter(Vector3f(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    EXPECT_NE(console.Text().find("Invalid parameter because it was infinity or nan."), std::string::npos);
    EXPECT_TRUE(CompareApproximately(floor.GetBounds().center, Vector3f(0, -0.5f, 0), 1e-4f));
    // Dropped from 0.6 it falls 0.1 and rests with its centre at 0.5 above the floor. Had the
    // refused move taken the shape away, it would keep falling.
    Rigidbody& ball = MakeBall("Ball", Vector3f(3, 0.6f, 0));
    RunFrames(30);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.05f) << "the floor is still there";
}

TEST_F(ColliderSettingsTest, AMaterialOnAWheelLogsThatItIsNotSupportedAndStillReachesTheShape)
{
    auto* material = CreateObjectOfType<PhysicMaterial>();
    material->Reset();
    material->AwakeFromLoad(kAwakeDefault);
    GameObject& car = MakeObject("Car", Vector3f(0, 0, 0));
    Add<Rigidbody>(car);
    WheelCollider& wheel = Add<WheelCollider>(car);
    ASSERT_NE(wheel.GetShape(), nullptr);
    // Opened after the wheel exists, so the text holds only what SetMaterial and later calls log.
    ConsoleCapture console;
    wheel.SetMaterial(PPtr<PhysicMaterial>(material));
    EXPECT_NE(console.Text().find("Setting the Material property is not supported for Colliders of type WheelCollider."),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(wheel.GetMaterial(), PPtr<PhysicMaterial>(material));
    EXPECT_EQ(wheel.GetShape()->GetMaterial(), material->GetMaterialIndex());
    // The car goes first, and its wheel with it, so no collider still refers to the material when
    // that is destroyed.
    DestroyObjectImmediate(&car, true);
    DestroySingleObject(material);
}

// A collider added to a game object fits itself to the renderer's local box: centre (1, 2, 3),
// half size (1, 2, 3); without a renderer it takes its defaults.
TEST_F(ColliderSettingsTest, ANewColliderFitsTheRenderersBoxOrTakesItsDefaults)
{
    Mesh* mesh = MeshTestSupport::NewMesh();
    // The three corners span the box from (0, 0, 0) to (2, 4, 6), which gives the centre and half
    // size named above.
    const Vector3f corners[3] = {Vector3f(0, 0, 0), Vector3f(2, 4, 6), Vector3f(2, 0, 0)};
    mesh->SetVertices(corners, 3);
    const uint16_t triangle[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, kIndices16Bit));
    GameObject& drawn = MakeObject("Drawn", Vector3f(0, 0, 0));
    Add<MeshFilter>(drawn).SetSharedMesh(mesh->GetInstanceID());
    Add<MeshRenderer>(drawn);
    GameObject& bare = MakeObject("Bare", Vector3f(10, 0, 0));

    const Vector3f centre(1, 2, 3);
    BoxCollider& box = Add<BoxCollider>(drawn);
    EXPECT_EQ(box.GetSize(), Vector3f(2, 4, 6));
    EXPECT_EQ(box.GetCenter(), centre);
    SphereCollider& sphere = Add<SphereCollider>(drawn);
    // The largest of the half sizes 1, 2 and 3.
    EXPECT_EQ(sphere.GetRadius(), 3.0f);
    EXPECT_EQ(sphere.GetCenter(), centre);
    CapsuleCollider& capsule = Add<CapsuleCollider>(drawn);
    // The radius matches the larger half size across the axis, 3 out of x = 1 and z = 3. The
    // height is the full y size, 2 * 2 = 4.
    EXPECT_EQ(capsule.GetRadius(), 3.0f);
    EXPECT_EQ(capsule.GetHeight(), 4.0f);
    RaycastCollider& probe = Add<RaycastCollider>(drawn);
    EXPECT_EQ(probe.GetLength(), 2.0f) << "half the box's height";
    EXPECT_EQ(probe.GetCenter(), centre);

    EXPECT_EQ(Add<BoxCollider>(bare).GetSize(), Vector3f(1, 1, 1));
    EXPECT_EQ(Add<SphereCollider>(bare).GetRadius(), 0.5f);
    CapsuleCollider& bareCapsule = Add<CapsuleCollider>(bare);
    EXPECT_EQ(bareCapsule.GetRadius(), 0.5f);
    EXPECT_EQ(bareCapsule.GetHeight(), 1.0f);
    EXPECT_EQ(bareCapsule.GetCenter(), Vector3f(0, 0, 0));
    EXPECT_EQ(Add<RaycastCollider>(bare).GetLength(), 1.0f);
    // The object whose filter refers to the mesh is destroyed before the mesh.
    DestroyObjectImmediate(&drawn, true);
    DestroySingleObject(mesh);
}
