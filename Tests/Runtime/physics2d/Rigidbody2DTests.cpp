/*
 * Follows values and poses between a rigid body component, the library's body behind it and the
 * transform. Stored or set fields are compared with what the library reports, and stepping then
 * shows how poses come back to the transform, directly, interpolated or extrapolated. Writes to
 * the transform, root motion messages and component removal go the other way. Timing tests count
 * on a step of 0.02 seconds and move the clock by half of that to land between two steps.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/modules/RootMotionData.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/physics2d/BoxCollider2D.h"
#include "Runtime/physics2d/CircleCollider2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/physics2d/box2d/Box2DWorld.h"
#include "Runtime/player/PlayerLoop.h"
#include "Tests/Runtime/physics2d/Physics2DSceneTest.h"

using namespace Physics2DTests;

namespace
{
class Rigidbody2DTest : public Physics2DSceneTest
{
};

// The rigid body comes first, the box second and the extras after them. A test below reaches the
// box's fields through index 1, so this order must stay.
Json Body(const char* name, Json position, Json bodyFields = Json::object(), Json extra = Json::array())
{
    Json components = Json::array({Json{{"class", "Rigidbody2D"}, {"fields", std::move(bodyFields)}},
                                   Json{{"class", "BoxCollider2D"}}});
    for (Json& component : extra)
        components.push_back(std::move(component));
    return Json{{"name", name}, {"position", std::move(position)}, {"components", components}};
}
}

TEST_F(Rigidbody2DTest, TheBodysMassIsItsOwnAndATriggerAddsNothing)
{
    // The trigger sits 3 units off the centre. If it counted, it would shift the centre of mass
    // and raise the inertia, so WithTrigger must give the same numbers as Box.
    LoadScene(Json::array({Body("Box", {0, 0}, {{"m_Mass", 5.0}}),
                           Body("WithTrigger", {10, 0}, {{"m_Mass", 5.0}},
                                Json::array({Json{{"class", "CircleCollider2D"},
                                                  {"fields", {{"m_IsTrigger", true}, {"m_Center", {{"x", 3}, {"y", 0}}}}}}}))}));
    for (const char* name : {"Box", "WithTrigger"})
    {
        const Box2DBody body = Get<Rigidbody2D>(name).GetBody();
        ASSERT_TRUE(body) << name;
        EXPECT_FLOAT_EQ(body.GetMass(), 5.0f) << name;
        // A 1 x 1 box of density 1 has inertia 1/6; scaled to the mass, 5/6.
        EXPECT_NEAR(body.GetInertia(), 5.0f / 6.0f, 1e-5f) << name;
        EXPECT_FLOAT_EQ(body.GetLocalCenter().x, 0.0f) << name;
    }
}

TEST_F(Rigidbody2DTest, StoredSettingsReachTheBody)
{
    LoadScene(Json::array({Body("Box", {0, 0},
                                {{"m_LinearDrag", 0.5}, {"m_AngularDrag", 2}, {"m_GravityScale", 3},
                                 {"m_CollisionDetection", 1}, {"m_IsKinematic", false}})}));
    const Box2DBody body = Get<Rigidbody2D>("Box").GetBody();
    EXPECT_FLOAT_EQ(body.GetLinearDamping(), 0.5f);
    EXPECT_FLOAT_EQ(body.GetAngularDamping(), 2.0f);
    EXPECT_FLOAT_EQ(body.GetGravityScale(), 3.0f);
    // Collision detection mode 1 is handed to the library as its bullet flag.
    EXPECT_TRUE(body.IsBullet());
    EXPECT_TRUE(body.IsEnabled());
    EXPECT_EQ(body.GetType(), Box2DBodyType::kDynamic);
}

// A clamp keeps a value that is no number: the body's mass, drag or gravity scale would then take
// its pose with them. Stored or set, such a value is the field's default.
TEST_F(Rigidbody2DTest, AMassDragOrGravityScaleThatIsNoNumberIsTheDefault)
{
    LoadScene(Json::array({Body("Box", {0, 0}, {{"m_Mass", 3}, {"m_LinearDrag", 0.5}})}));
    Rigidbody2D& rigidbody = Get<Rigidbody2D>("Box");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Mass and linear drag were loaded as 3 and 0.5, so the 1 and 0 expected below show that the
    // default is taken and not that the earlier value is kept.
    rigidbody.SetMass(nan);
    rigidbody.SetLinearDrag(nan);
    rigidbody.SetAngularDrag(nan);
    rigidbody.SetGravityScale(nan);
    const Box2DBody body = rigidbody.GetBody();
    EXPECT_EQ(rigidbody.GetMass(), 1.0f);
    EXPECT_EQ(body.GetLinearDamping(), 0.0f);
    EXPECT_FLOAT_EQ(body.GetAngularDamping(), 0.05f);
    EXPECT_EQ(body.GetGravityScale(), 1.0f);
    // Stepping catches a bad value that slipped through: the position would be no number, and the
    // comparison with 0 would then be false.
    Step(5);
    EXPECT_LT(TransformOf("Box").GetPosition().y, 0.0f) << "it falls as a body of the defaults does";
}

TEST_F(Rigidbody2DTest, AFixedAngleBodyHasNoInertia)
{
    LoadScene(Json::array({Body("Box", {0, 0}, {{"m_FixedAngle", true}})}));
    const Box2DBody body = Get<Rigidbody2D>("Box").GetBody();
    EXPECT_TRUE(body.IsFixedRotation());
    // Zero inertia is how the library marks a body that no torque can turn.
    EXPECT_FLOAT_EQ(body.GetInertia(), 0.0f);
}

// A body whose fixtures are too large or too far out for their mass to fit a float turns as a
// body without fixtures does, about its origin.
TEST_F(Rigidbody2DTest, FixturesWhoseMassDoesNotFitAFloatLeaveTheInertiaOfABodyWithout)
{
    Json scaled = Body("Scaled", {0, 0});
    // Close to the largest float, so a width that is squared for the inertia overflows.
    scaled["scale"] = {3.4028235e38f, 1, 1};
    Json far = Body("Far", {0, 0});
    // Inertia grows with the square of the distance from the origin: 1e30 squared is 1e60, far
    // above the float limit of about 3.4e38.
    far["components"][1]["fields"] = {{"m_Center", {{"x", 1e30f}, {"y", 0}}}};
    LoadScene(Json::array({scaled, far}));
    for (const char* name : {"Scaled", "Far"})
    {
        const Box2DBody body = Get<Rigidbody2D>(name).GetBody();
        ASSERT_TRUE(body) << name;
        // The fallback is inertia 1 with the centre at the origin. The centre must be reset as
        // well, or Far would turn about a point at 1e30.
        EXPECT_FLOAT_EQ(body.GetInertia(), 1.0f) << name;
        EXPECT_FLOAT_EQ(body.GetLocalCenter().x, 0.0f) << name;
    }
}

TEST_F(Rigidbody2DTest, ABodyFallsAndItsTransformFollows)
{
    // The third number is a depth the 2D body knows nothing of, so it has to survive the write
    // back to the transform.
    LoadScene(Json::array({Body("Box", {1, 5, 3})}));
    Step(10);
    const Vector3f position = TransformOf("Box").GetPosition();
    EXPECT_LT(position.y, 5.0f);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f) << "the depth is the transform's own";
    EXPECT_FLOAT_EQ(Get<Rigidbody2D>("Box").GetBody().GetPosition().y, position.y);
}

TEST_F(Rigidbody2DTest, ABodyWithAPoseThatIsNotFiniteReturnsToTheOriginAtRest)
{
    LoadScene(Json::array({Body("Box", {4, 4})}));
    // A handle, not a copy of the body: the velocity set through it acts on the simulation, and
    // the values read after the step are current.
    Box2DBody body = Get<Rigidbody2D>("Box").GetBody();
    // Set on the library's body directly, past the component. One bad component is enough for the
    // whole pose and all velocities to be reset.
    body.SetLinearVelocity(Vector2f{std::nanf(""), 0.0f});
    Step(1);
    const Vector3f position = TransformOf("Box").GetPosition();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(body.GetLinearVelocity().x, 0.0f);
    // Zero although gravity acted during the step, which shows that the reset comes after the
    // simulation.
    EXPECT_EQ(body.GetLinearVelocity().y, 0.0f);
    EXPECT_EQ(body.GetAngularVelocity(), 0.0f);
}

TEST_F(Rigidbody2DTest, SwitchingToKinematicStopsTheBodyAndBackLeavesItAtRest)
{
    LoadScene(Json::array({Body("Box", {0, 0})}));
    Rigidbody2D& rigidbody = Get<Rigidbody2D>("Box");
    Step(5);
    // The body must be moving first, or the zero velocity after the switch would prove nothing.
    ASSERT_LT(rigidbody.GetVelocity().y, 0.0f);
    rigidbody.SetIsKinematic(true);
    EXPECT_EQ(rigidbody.GetBody().GetType(), Box2DBodyType::kKinematic);
    EXPECT_EQ(rigidbody.GetVelocity().y, 0.0f);
    EXPECT_FLOAT_EQ(rigidbody.GetBody().GetMass(), 0.0f) << "kinematic bodies take no mass";
    // Changing the type makes the library work out the mass anew, so the component's mass has to
    // be applied again afterwards. The falling speed from before is not remembered.
    rigidbody.SetIsKinematic(false);
    EXPECT_EQ(rigidbody.GetVelocity().y, 0.0f);
    EXPECT_FLOAT_EQ(rigidbody.GetBody().GetMass(), 1.0f) << "the own mass is back after the type change";
}

TEST_F(Rigidbody2DTest, SleepingModesDecideTheStartAndWhetherTheBodyMaySleep)
{
    LoadScene(Json::array({Body("Asleep", {0, 0}, {{"m_SleepingMode", 2}}), Body("Awake", {5, 0})}));
    Rigidbody2D& asleep = Get<Rigidbody2D>("Asleep");
    EXPECT_TRUE(asleep.IsSleeping());
    EXPECT_FALSE(Get<Rigidbody2D>("Awake").IsSleeping());
    // A sleeping body's transform is not written.
    Step(3);
    // Gravity does not reach a sleeping body, so three steps leave it at its starting height.
    EXPECT_FLOAT_EQ(TransformOf("Asleep").GetPosition().y, 0.0f);
    // The change acts at once on a body that is already asleep: it wakes, and sleep is forbidden
    // from then on.
    asleep.SetSleepingMode(kSleepMode2DNeverSleep);
    EXPECT_FALSE(asleep.IsSleeping());
    EXPECT_FALSE(asleep.GetBody().IsSleepingAllowed());
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBodyAndIsNotInterpolated)
{
    // Without gravity the box does not move by itself, so the pose checked below comes from the
    // transform alone.
    LoadScene(Json::array({Body("Box", {0, 0}, {{"m_Interpolate", 1}, {"m_GravityScale", 0.0}})}));
    Rigidbody2D& rigidbody = Get<Rigidbody2D>("Box");
    Step(2);
    // A previous pose has to be there first, otherwise its absence after the move would mean
    // nothing.
    ASSERT_TRUE(rigidbody.HasPreviousPose());
    TransformOf("Box").SetPosition(Vector3f(3, 4, 0));
    // No step runs between the write and this check: moving the transform reaches the body
    // immediately.
    EXPECT_FLOAT_EQ(rigidbody.GetBody().GetPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(rigidbody.GetBody().GetPosition().y, 4.0f);
    EXPECT_TRUE(rigidbody.GetBody().IsAwake());
    EXPECT_FALSE(rigidbody.HasPreviousPose()) << "a teleport is not interpolated";
}

TEST_F(Rigidbody2DTest, InterpolationShowsThePoseBetweenTheLastTwoSteps)
{
    LoadScene(Json::array({Body("Box", {0, 10}, {{"m_Interpolate", 1}})}));
    Rigidbody2D& rigidbody = Get<Rigidbody2D>("Box");
    Step(3);
    // A frame right at the step's time shows the previous step's pose.
    const float previous = TransformOf("Box").GetPosition().y;
    // The transform lags one step behind while interpolating, so the body's newest pose lies below
    // the one shown.
    const float last = rigidbody.GetLastPhysicsPose().position.y;
    ASSERT_LT(last, previous);
    EXPECT_FLOAT_EQ(rigidbody.GetCurrentPose().position.y, previous);
    // Half a step later, halfway.
    m_Clock.Advance(0.01);
    // The clock moved 0.01 seconds, half a step, so this frame runs no new step and the transform
    // moves halfway from the previous pose to the last.
    ASSERT_TRUE(PlayerLoop());
    EXPECT_NEAR(TransformOf("Box").GetPosition().y, (previous + last) * 0.5f, 1e-4f);
    // Standing where interpolation put it is no teleport.
    TransformOf("Box").SetPosition(TransformOf("Box").GetPosition());
    EXPECT_TRUE(rigidbody.HasPreviousPose());
}

TEST_F(Rigidbody2DTest, ExtrapolationMovesOnByTheVelocity)
{
    LoadScene(Json::array({Body("Box", {0, 0}, {{"m_Interpolate", 2}, {"m_GravityScale", 0.0}})}));
    Rigidbody2D& rigidbody = Get<Rigidbody2D>("Box");
    Step(1);
    // The speed is given to the body after a first step, and the second step carries it into the
    // last pose.
    rigidbody.GetBody().SetLinearVelocity(Vector2f{2.0f, 0.0f});
    Step(1);
    const float last = rigidbody.GetLastPhysicsPose().position.x;
    // A frame 0.01 seconds after the step at speed 2 shows the body 0.02 units beyond its last
    // pose, with no new step.
    m_Clock.Advance(0.01);
    ASSERT_TRUE(PlayerLoop());
    EXPECT_NEAR(TransformOf("Box").GetPosition().x, last + 0.02f, 1e-5f);
}

TEST_F(Rigidbody2DTest, ColliderOfARemovedChildBodyMovesToTheParentsBody)
{
    LoadScene(Json::array({Json{{"name", "Parent"}, {"components", Json::array({Json{{"class", "Rigidbody2D"}}})}},
                           Json{{"name", "Child"},
                                {"parent", "Parent"},
                                {"position", {2, 0}},
                                {"components", Json::array({Json{{"class", "Rigidbody2D"}},
                                                            Json{{"class", "BoxCollider2D"}}})}}}));
    auto& box = Get<BoxCollider2D>("Child");
    Rigidbody2D& child = Get<Rigidbody2D>("Child");
    // While the child has a body of its own, the box belongs to that one and not to the parent's.
    ASSERT_EQ(box.GetAttachedRigidbody(), &child);
    // Removes the component alone; the child object and its box stay. The reference to it must not
    // be used after this.
    DestroyObjectImmediate(&child, false);
    EXPECT_EQ(box.GetAttachedRigidbody(), &Get<Rigidbody2D>("Parent"));
    // In the parent's body space: two units to the right.
    const Box2DShape shape = box.GetFixtures()[0].GetShape();
    // Takes the smallest x of all corners, so the test does not depend on the corner the library
    // starts from. A box 1 wide centred at 2 has its left side at 1.5.
    float minimumX = shape.vertices[0].x;
    for (int i = 1; i < shape.vertexCount; ++i)
        minimumX = std::min(minimumX, shape.vertices[i].x);
    EXPECT_NEAR(minimumX, 1.5f, 1e-5f);
}

TEST_F(Rigidbody2DTest, RootMotionBecomesVelocityAndWithoutFrameTimeLeavesItAlone)
{
    LoadScene(Json::array({Body("Walker", {0, 0}, {{"m_GravityScale", 0.0}})}));
    Rigidbody2D& rigidbody = Get<Rigidbody2D>("Walker");
    // The message carries the address of a local struct as an integer. That works because the
    // handler has finished when the send returns, and its answer is then read from the same
    // struct.
    auto send = [&](float deltaX) {
        RootMotionData motion;
        motion.deltaPosition = Vector3f(deltaX, 0.0f, 0.0f);
        motion.gravityWeight = 0.0f;
        MessageData data;
        data.type = kMessageParameterRootMotion;
        data.data = reinterpret_cast<uint64_t>(&motion);
        Find("Walker").SendMessageAny(kOnAnimatorMoveBuiltin, data);
        return motion.didApply;
    };
    ASSERT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f);
    EXPECT_TRUE(send(0.1f));
    // A shift of 0.1 units in a frame of 0.02 seconds is a speed of 5.
    EXPECT_NEAR(rigidbody.GetVelocity().x, 5.0f, 1e-4f);
    // A paused frame has no time: the motion gives no velocity.
    m_Time->SetTimeScale(0.0f);
    Step(1);
    ASSERT_EQ(m_Time->GetDeltaTime(), 0.0f);
    EXPECT_TRUE(send(0.1f));
    // Dividing 0.1 by a frame time of 0 has no usable result, so the motion is reported as applied
    // while the earlier speed of 5 stays.
    EXPECT_NEAR(rigidbody.GetVelocity().x, 5.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, RootMotionTurnsTheBodyFromItsOwnAngle)
{
    LoadScene(Json::array({Body("Kinematic", {0, 0}, {{"m_IsKinematic", true}})}));
    Rigidbody2D& rigidbody = Get<Rigidbody2D>("Kinematic");
    // The body stands turned by 10 degrees while its transform shows none; the animator asks
    // for 30 degrees from where the transform stands.
    rigidbody.GetBody().SetTransform(Vector2f{0.0f, 0.0f}, 10.0f * 3.14159265f / 180.0f);
    RootMotionData motion;
    motion.deltaPosition = Vector3f(1.0f, 0.0f, 0.0f);
    // A quaternion holds half the angle, so 15 degrees here make a turn of 30 about the z axis.
    const float half = 15.0f * 3.14159265f / 180.0f;
    motion.targetRotation = Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half));
    MessageData data;
    data.type = kMessageParameterRootMotion;
    data.data = reinterpret_cast<uint64_t>(&motion);
    Find("Kinematic").SendMessageAny(kOnAnimatorMoveBuiltin, data);
    EXPECT_TRUE(motion.didApply);
    // The turn is added to the body's own angle, 10 + 30 = 40. Taking the target as it stands
    // would give 30.
    EXPECT_NEAR(rigidbody.GetBody().GetAngle() * 180.0f / 3.14159265f, 40.0f, 1e-3f);
    // The kinematic body is moved within the message itself, with no step in between.
    EXPECT_FLOAT_EQ(rigidbody.GetBody().GetPosition().x, 1.0f);
}

TEST_F(Rigidbody2DTest, ComponentsDestroyedWithoutDeactivationTakeTheirLibraryObjectsWithThem)
{
    LoadScene(Json::array({Body("Box", {0, 0}),
                           Json{{"name", "Pinned"},
                                {"position", {3, 0}},
                                {"components", Json::array({Json{{"class", "Rigidbody2D"}}, Json{{"class", "HingeJoint2D"}},
                                                            Json{{"class", "CircleCollider2D"}, {"fields", {{"m_Radius", 0.5}}}}})}}}));
    Box2DWorld& world = *GetPhysics2DWorld();
    // The count includes the ground body, so the check below uses the difference and not a fixed
    // number.
    const int bodies = world.GetBodyCount();
    ASSERT_EQ(world.GetJointCount(), 1);
    // Removed from their game objects and destroyed, as a plain object is, without the notices.
    for (const char* name : {"Box", "Pinned"})
    {
        GameObject& gameObject = Find(name);
        // Index 0 is left in place. The others move down after each removal, so index 1 is taken
        // again until none is left. On Pinned the body therefore goes first, while the joint and
        // the circle still belong to it, which is the harder order.
        while (gameObject.GetComponentCount() > 1)
        {
            Component* component = gameObject.GetComponentAtIndex(1);
            gameObject.RemoveComponentAtIndex(1);
            DestroySingleObject(component);
        }
    }
    EXPECT_EQ(world.GetBodyCount(), bodies - 2);
    EXPECT_EQ(world.GetJointCount(), 0);
    EXPECT_EQ(GetPhysics2DGroundBody().GetFixtureCount(), 0) << "no fixture is left for a collider that is gone";
    // Runs the world once more after the removals, since a leftover link to a destroyed component
    // would be followed during a step.
    Step(2);
}
