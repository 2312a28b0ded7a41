#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/CapsuleCollider.h"
#include "Runtime/dynamics/ConstantForce.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/SphereCollider.h"
#include "Runtime/dynamics/kit/KitMaterial.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace PhysicsSceneTests;

namespace RigidbodySceneTests
{
// Records, in each of its fixed updates, where the rigidbody of its game object is: the pose
// before the step of that fixed step.
class FixedStepRecorder : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FixedStepRecorder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PhysicsTests",
                 "FixedStepRecorder")
public:
    static inline Rigidbody* s_Body = nullptr;
    static inline std::vector<Vector3f> s_Positions;

    void FixedUpdate() { s_Positions.push_back(s_Body->GetPosition()); }
};

class RigidbodySceneTest : public PhysicsSceneTest
{
protected:
    void SetUp() override
    {
        PhysicsSceneTest::SetUp();
        FixedStepRecorder::s_Positions.clear();
    }

    void RecordFixedSteps(Rigidbody& body)
    {
        FixedStepRecorder::s_Body = &body;
        ASSERT_NE(AddScript(*body.GetGameObject(), ScriptClassOf<FixedStepRecorder>()), nullptr);
    }
};
}

using namespace RigidbodySceneTests;

SCRIPT_MEMBERS(FixedStepRecorder)
{
    SCRIPT_METHOD(FixedUpdate);
}

TEST_F(RigidbodySceneTest, ABallFallsByTheFixedStepsLandsOnTheFloorAndSleeps)
{
    MakeBox("Floor", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
    RecordFixedSteps(ball);

    // Frames of 0.05 s: 2 or 3 fixed steps each. Each fixed update sees the pose before its step.
    while (FixedStepRecorder::s_Positions.size() < 11)
        RunFrames(1);
    EXPECT_NEAR(FixedStepRecorder::s_Positions[10].y, 10.0f - 9.81f * 0.02f * 0.02f * 55.0f, 1e-4f);

    RunFrames(100);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(TransformOf(*ball.GetGameObject()).GetPosition().y, 0.5f, 0.02f);
    EXPECT_TRUE(ball.IsSleeping());
}

TEST_F(RigidbodySceneTest, AConstantForceActsInEveryFixedStepBeforeTheSimulation)
{
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
    ConstantForce& lift = Add<ConstantForce>(*ball.GetGameObject());
    // Exactly gravity's pull upwards: the ball hovers from the first step on.
    lift.SetForce(Vector3f(0, 9.81f * ball.GetMass(), 0));
    RunFrames(4);
    EXPECT_NEAR(ball.GetPosition().y, 10.0f, 1e-4f);

    lift.SetEnabled(false);
    RunFrames(4);
    EXPECT_LT(ball.GetPosition().y, 9.9f);
}

TEST_F(RigidbodySceneTest, AConstantForcePushesAndTurnsInTheWorldAndInTheBodysFrame)
{
    // The body is turned a quarter about z: its x is the world's y, its y the world's -x.
    const float half = std::sqrt(0.5f);
    const struct
    {
        void (ConstantForce::*set)(const Vector3f&);
        bool turns;
        Vector3f expected;
    } cases[] = {
        {&ConstantForce::SetForce, false, Vector3f(1, 0, 0)},
        {&ConstantForce::SetRelativeForce, false, Vector3f(0, 1, 0)},
        {&ConstantForce::SetTorque, true, Vector3f(0, 1, 0)},
        {&ConstantForce::SetRelativeTorque, true, Vector3f(-1, 0, 0)},
    };
    for (const auto& c : cases)
    {
        Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
        ball.SetUseGravity(false);
        ball.SetRotation(Quaternionf(0, 0, half, half));
        ConstantForce& push = Add<ConstantForce>(*ball.GetGameObject());
        (push.*c.set)(c.turns ? Vector3f(0, 1, 0) : Vector3f(1, 0, 0));
        RunFrames(2);
        const Vector3f moved = c.turns ? ball.GetAngularVelocity() : ball.GetVelocity();
        ASSERT_GT(Magnitude(moved), 1e-3f);
        EXPECT_TRUE(CompareApproximately(moved / Magnitude(moved), c.expected, 1e-3f)) << c.expected.x << c.expected.y;
        EXPECT_EQ(Magnitude(c.turns ? ball.GetVelocity() : ball.GetAngularVelocity()), 0.0f);
        ball.GetGameObject()->SetActive(false);
    }
}

TEST_F(RigidbodySceneTest, AConstantForceWithoutARigidbodyComplainsInEveryFixedStepAndIgnoresAKinematicBody)
{
    const char* const kMissing = "ConstantForce requires a Rigidbody component, but non is present.";
    GameObject& lonely = MakeObject("Lonely", Vector3f(0, 0, 0));
    Add<ConstantForce>(lonely);
    Rigidbody& ball = MakeBall("Ball", Vector3f(5, 10, 0));
    RecordFixedSteps(ball);
    RunFrames(2);
    EXPECT_EQ(CountInConsole(kMissing), static_cast<int>(FixedStepRecorder::s_Positions.size()));
    EXPECT_GT(CountInConsole(kMissing), 0);

    ball.SetIsKinematic(true);
    ConstantForce& push = Add<ConstantForce>(*ball.GetGameObject());
    push.SetForce(Vector3f(100, 0, 0));
    const Vector3f before = ball.GetPosition();
    RunFrames(2);
    EXPECT_TRUE(CompareApproximately(ball.GetPosition(), before, 1e-6f));
}

TEST_F(RigidbodySceneTest, AnInterpolatingBodyIsShownBetweenItsLastTwoSimulatedPoses)
{
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
    ball.SetUseGravity(false);
    ball.SetVelocity(Vector3f(1, 0, 0));
    ball.SetInterpolation(kInterpolate);
    RecordFixedSteps(ball);

    // A frame that ends 0.01 s, half a step, after its second fixed step.
    const double fixedTime = m_Time->GetFixedTime().m_CurFrameTime;
    RunFrames(1, fixedTime + 0.05 - m_Time->GetDynamicTime().m_CurFrameTime);
    ASSERT_EQ(FixedStepRecorder::s_Positions.size(), 2u);
    ASSERT_NEAR(m_Time->GetDynamicTime().m_CurFrameTime - m_Time->GetFixedTime().m_CurFrameTime, 0.01, 1e-6);
    const Vector3f previous = FixedStepRecorder::s_Positions.back();
    const Vector3f expected = (previous + ball.GetPosition()) * 0.5f;
    EXPECT_TRUE(CompareApproximately(TransformOf(*ball.GetGameObject()).GetPosition(), expected, 1e-4f));
    EXPECT_GT(ball.GetPosition().x, previous.x);

    // Placed by a script, the body shows where it was put until the next step.
    ball.SetPosition(Vector3f(3, 10, 0));
    TransformOf(*ball.GetGameObject()).SetPosition(Vector3f(3, 10, 0));
    PhysicsInterpolate();
    EXPECT_TRUE(CompareApproximately(TransformOf(*ball.GetGameObject()).GetPosition(), Vector3f(3, 10, 0), 1e-6f));
}

TEST_F(RigidbodySceneTest, TheResetAndInterpolationPassesLeaveSleepingAndNotYetSteppedBodiesAlone)
{
    const Vector3f elsewhere(7, 7, 7);
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
    ball.SetUseGravity(false);
    ball.SetVelocity(Vector3f(1, 0, 0));
    ball.SetInterpolation(kInterpolate);
    RunFrames(2);
    Transform& transform = TransformOf(*ball.GetGameObject());

    // Awake: the reset pass puts the transform back at the simulated pose.
    transform.SetPositionAndRotationWithoutNotification(elsewhere, Quaternionf::Identity());
    PhysicsResetInterpolatedTransforms();
    EXPECT_TRUE(CompareApproximately(transform.GetPosition(), ball.GetPosition(), 1e-6f));

    // Asleep: neither pass touches it.
    ball.Sleep();
    transform.SetPositionAndRotationWithoutNotification(elsewhere, Quaternionf::Identity());
    PhysicsResetInterpolatedTransforms();
    PhysicsInterpolate();
    EXPECT_EQ(transform.GetPosition(), elsewhere);

    // Switched to interpolation between two steps: left alone until a step has run.
    Rigidbody& late = MakeBall("Late", Vector3f(5, 10, 0));
    late.SetUseGravity(false);
    late.SetVelocity(Vector3f(1, 0, 0));
    RunFrames(2);
    late.SetInterpolation(kInterpolate);
    Transform& lateTransform = TransformOf(*late.GetGameObject());
    lateTransform.SetPositionAndRotationWithoutNotification(elsewhere, Quaternionf::Identity());
    PhysicsInterpolate();
    EXPECT_EQ(lateTransform.GetPosition(), elsewhere);
    RunFrames(1);
    EXPECT_LT(Magnitude(lateTransform.GetPosition() - late.GetPosition()), 0.1f);
}

TEST_F(RigidbodySceneTest, AMovingBodyKeepsItsVelocityAcrossDeactivation)
{
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 10, 0));
    ball.SetUseGravity(false);
    ball.SetVelocity(Vector3f(1, 2, 0));
    ball.GetGameObject()->SetActive(false);
    EXPECT_FALSE(ball.IsInActiveScene());
    RunFrames(2);
    ball.GetGameObject()->SetActive(true);
    EXPECT_TRUE(ball.IsInActiveScene());
    EXPECT_TRUE(CompareApproximately(ball.GetVelocity(), Vector3f(1, 2, 0), 1e-5f));
}

TEST_F(RigidbodySceneTest, PrimitiveShapesTakeTheLossyScaleIntoTheirKitDimensions)
{
    GameObject& boxObject = MakeObject("Box", Vector3f(0, 0, 0));
    TransformOf(boxObject).SetLocalScale(Vector3f(1, -3, 0.5f));
    BoxCollider& box = Add<BoxCollider>(boxObject);
    box.SetSize(Vector3f(2, 2, 2));
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_TRUE(CompareApproximately(box.GetShape()->GetDimensions(), Vector3f(1, 3, 0.5f), 1e-6f));

    GameObject& sphereObject = MakeObject("Sphere", Vector3f(5, 0, 0));
    TransformOf(sphereObject).SetLocalScale(Vector3f(1, 2, 3));
    SphereCollider& sphere = Add<SphereCollider>(sphereObject);
    ASSERT_NE(sphere.GetShape(), nullptr);
    EXPECT_FLOAT_EQ(sphere.GetShape()->GetRadius(), 1.5f);

    GameObject& capsuleObject = MakeObject("Capsule", Vector3f(10, 0, 0));
    TransformOf(capsuleObject).SetLocalScale(Vector3f(2, 1, 1));
    CapsuleCollider& capsule = Add<CapsuleCollider>(capsuleObject);
    ASSERT_NE(capsule.GetShape(), nullptr);
    EXPECT_FLOAT_EQ(capsule.GetShape()->GetRadius(), 1.0f);
    EXPECT_FLOAT_EQ(capsule.GetShape()->GetHeight(), 1e-5f);

    // A later scale change reaches the shape as well.
    TransformOf(sphereObject).SetLocalScale(Vector3f(1, 1, 4));
    EXPECT_FLOAT_EQ(sphere.GetShape()->GetRadius(), 2.0f);
}

// A size the kit cannot take (not finite, or a capsule height below the floor it keeps) is refused
// with the kit's error: the shape keeps its size, and its body still falls and lands.
TEST_F(RigidbodySceneTest, ANonFiniteSizeIsRefusedAndItsBodyStillLands)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    MakeBox("Floor", Vector3f(0, -0.5f, 0), Vector3f(40, 1, 40));
    GameObject& crate = MakeObject("Crate", Vector3f(0, 2, 0));
    Add<Rigidbody>(crate);
    BoxCollider& box = Add<BoxCollider>(crate);
    Rigidbody& ball = MakeBall("Ball", Vector3f(5, 2, 0));
    GameObject& pill = MakeObject("Pill", Vector3f(10, 2, 0));
    Add<Rigidbody>(pill);
    CapsuleCollider& capsule = Add<CapsuleCollider>(pill);
    SphereCollider& sphere = *ball.GetGameObject()->QueryComponent<SphereCollider>();

    const struct
    {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"box size NaN", [&] { box.SetSize(Vector3f(nan, 1, 1)); }},
        {"box size infinite", [&] { box.SetSize(Vector3f(1, inf, 1)); }},
        {"sphere radius infinite", [&] { sphere.SetRadius(inf); }},
        {"capsule height NaN", [&] { capsule.SetHeight(nan); }},
        {"capsule radius NaN", [&] { capsule.SetRadius(nan); }},
    };
    for (const auto& c : cases)
    {
        ConsoleCapture console;
        c.spoil();
        EXPECT_NE(console.Text().find("must be finite"), std::string::npos) << c.what;
        EXPECT_EQ(console.LastLevel(), 0) << c.what << ": logged as an error";
    }
    EXPECT_EQ(box.GetShape()->GetDimensions(), Vector3f(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(sphere.GetShape()->GetRadius(), 0.5f);
    EXPECT_EQ(capsule.GetShape()->GetRadius(), 0.5f);
    RunFrames(40);
    for (GameObject* body : {&crate, ball.GetGameObject(), &pill})
        EXPECT_NEAR(TransformOf(*body).GetPosition().y, 0.5f, 0.05f) << body->GetName();
}

// Moving a collider moves its shape in place within its body; a new size rebuilds it. Balls
// land only where the moved, then resized shapes now are.
TEST_F(RigidbodySceneTest, AMovedThenResizedColliderCollidesAtItsNewPlaceAndSize)
{
    // A centred box on a kinematic body's own object, and a box on a child of another body that
    // holds a second one on another child (its shapes make a compound).
    GameObject& platform = MakeObject("Platform", Vector3f(0, 0, 0));
    Add<Rigidbody>(platform).SetIsKinematic(true);
    BoxCollider& own = Add<BoxCollider>(platform);
    own.SetSize(Vector3f(2, 1, 2));
    own.SetCenter(Vector3f(0, 0.5f, 0));
    GameObject& carrier = MakeObject("Carrier", Vector3f(0, 0, 20));
    Add<Rigidbody>(carrier).SetIsKinematic(true);
    GameObject& shelf = MakeObject("Shelf", Vector3f(0, 0, 20), &TransformOf(carrier));
    BoxCollider& child = Add<BoxCollider>(shelf);
    child.SetSize(Vector3f(2, 1, 2));
    child.SetCenter(Vector3f(0, 0.5f, 0));
    Add<BoxCollider>(MakeObject("Post", Vector3f(-10, 0, 20), &TransformOf(carrier)));
    ASSERT_NE(own.GetShape(), nullptr);
    ASSERT_NE(child.GetShape(), nullptr);

    for (int step = 1; step <= 10; ++step)
    {
        TransformOf(platform).SetPosition(Vector3f(static_cast<float>(step), 0, 0));
        TransformOf(shelf).SetLocalPosition(Vector3f(static_cast<float>(step), 0, 0));
    }
    // Where the boxes are now, and where they were.
    Rigidbody& onOwn = MakeBall("OnOwn", Vector3f(10, 3, 0));
    Rigidbody& onChild = MakeBall("OnChild", Vector3f(10, 3, 20));
    Rigidbody& whereOwnWas = MakeBall("WhereOwnWas", Vector3f(0, 3, 0));
    Rigidbody& whereChildWas = MakeBall("WhereChildWas", Vector3f(0, 3, 20));
    RunFrames(40);
    EXPECT_NEAR(onOwn.GetPosition().y, 1.5f, 0.05f);
    EXPECT_NEAR(onChild.GetPosition().y, 1.5f, 0.05f);
    EXPECT_LT(whereOwnWas.GetPosition().y, 0.0f);
    EXPECT_LT(whereChildWas.GetPosition().y, 0.0f);

    // 11.8 lies on the resized boxes only. (The first balls go, so that only the new edges can
    // hold the next ones.)
    for (Rigidbody* ball : {&onOwn, &onChild, &whereOwnWas, &whereChildWas})
        ball->GetGameObject()->SetActive(false);
    own.SetSize(Vector3f(4, 1, 4));
    child.SetSize(Vector3f(4, 1, 4));
    Rigidbody& onOwnEdge = MakeBall("OnOwnEdge", Vector3f(11.8f, 3, 0));
    Rigidbody& onChildEdge = MakeBall("OnChildEdge", Vector3f(11.8f, 3, 20));
    RunFrames(40);
    EXPECT_NEAR(onOwnEdge.GetPosition().y, 1.5f, 0.05f);
    EXPECT_NEAR(onChildEdge.GetPosition().y, 1.5f, 0.05f);
}

TEST_F(RigidbodySceneTest, ADestroyedRigidbodyLeavesItsCollidersWithoutShapesUntilRebuilt)
{
    // Destroyed through the object model on an active game object, the body first moves to the
    // parking scene, and its colliders rebuild without it: static now.
    Rigidbody& first = MakeBall("First", Vector3f(0, 10, 0));
    auto* firstSphere = first.GetGameObject()->QueryComponent<SphereCollider>();
    DestroyObjectImmediate(&first, false);
    ASSERT_NE(firstSphere->GetShape(), nullptr);
    EXPECT_EQ(firstSphere->GetAttachedRigidbody(), nullptr);

    // The destruction itself releases the body without rebuilding anything.
    Rigidbody& second = MakeBall("Second", Vector3f(5, 10, 0));
    GameObject& secondObject = *second.GetGameObject();
    auto* secondSphere = secondObject.QueryComponent<SphereCollider>();
    ASSERT_NE(secondSphere->GetShape(), nullptr);
    secondObject.RemoveComponentAtIndex(secondObject.GetComponentIndex(&second));
    DestroySingleObject(&second);
    EXPECT_EQ(secondSphere->GetShape(), nullptr);
    secondSphere->SetEnabled(false);
    secondSphere->SetEnabled(true);
    ASSERT_NE(secondSphere->GetShape(), nullptr);
    EXPECT_EQ(secondSphere->GetAttachedRigidbody(), nullptr);
}

TEST_F(RigidbodySceneTest, AfterALevelUnloadLeavingNoActorsAMaterialKeepsItsValuesInTheNewScene)
{
    auto* material = CreateObjectOfType<PhysicMaterial>();
    material->Reset();
    material->SetDynamicFriction(0.25f);
    material->SetStaticFriction(0.25f);
    material->SetBounciness(0.5f);
    material->AwakeFromLoad(kAwakeDefault);
    ASSERT_TRUE(GetActiveScene()->GetActors().empty());

    PhysicsManager::RecreateSceneIfEmpty();
    ASSERT_NE(material->GetKitMaterial(), nullptr);
    const KitMaterialDesc& desc = material->GetKitMaterial()->GetDesc();
    EXPECT_FLOAT_EQ(desc.dynamicFriction, 0.25f);
    EXPECT_FLOAT_EQ(desc.staticFriction, 0.25f);
    EXPECT_FLOAT_EQ(desc.restitution, 0.5f);
    EXPECT_EQ(GetActiveScene()->GetMaterialFromIndex(static_cast<uint16_t>(material->GetMaterialIndex())),
              material->GetKitMaterial());
    DestroySingleObject(material);
}
