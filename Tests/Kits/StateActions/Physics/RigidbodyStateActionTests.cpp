// The body-state actions in stored machines over the real physics world: velocities set and read
// along a body's own axes, the world's gravity from one axis, waking bodies made after entry, the
// setters, the sleep test, joints connected and detached, and the getters and testers on bodies and
// on objects without one.
#include <string>
#include <vector>

#include "Kits/StateKit/FsmVariables.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/StateActions/Physics/PhysicsActionsTestSupport.h"
// After the kit's headers: the engine's assertion macro would rename the kit log's Assert.
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/dynamics/Joint.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
namespace
{
// Runs each action from a machine described in Json, then checks the engine's bodies, the world's
// gravity or the machine's variables. The actions reach their bodies by object name, so the name
// given to Body must match the one given to TargetNamed. Most tests set up the bodies first, add
// the machine, let frames pass and only then read the results. Two machines in one test are told
// apart by their own names when events are tallied. The two constants are the values the actions'
// space field takes.
constexpr int kWorld = 0;
constexpr int kSelf = 1;

// Compares axis by axis with a tolerance, because turning a vector by a rounded quaternion and
// back leaves small float errors. EXPECT does not stop the test, so a failure reports every axis
// that is off.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
}

class RigidbodyStateActionsTest : public PhysicsActionsTest
{
protected:
    // A 1 kg body without gravity, turned a quarter about y, moving at the world velocity.
    SE::GameObject* TurnedBody(const char* name, Vector3 position, Vector3 velocity)
    {
        SE::GameObject* gameObject = Body(name, position);
        // The quarter turn has a half angle of 45 degrees, whose sine and cosine are both
        // 0.70710677, here given as y and w. The turn makes own and world axes differ, so a mix-up
        // of the two frames changes the numbers.
        gameObject->get_transform()->set_rotation(SE::Quaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f));
        // With gravity off, the steps that run before the check add no fall to the velocity.
        BodyOf(gameObject)->set_useGravity(false);
        BodyOf(gameObject)->set_velocity(velocity);
        return gameObject;
    }
};

TEST_F(RigidbodyStateActionsTest, SetVelocityReplacesOnlyTheGivenAxesOfTheBodysOwnOrTheWorldsFrame)
{
    // The three speeds differ, so an axis that is swapped or lost cannot go unnoticed.
    const Vector3 start(1, 2, 4);
    SE::GameObject* own = TurnedBody("Own", Vector3(0, 0, 0), start);
    SE::GameObject* world = TurnedBody("World", Vector3(5, 0, 0), start);
    SE::GameObject* unchanged = TurnedBody("Unchanged", Vector3(10, 0, 0), start);
    // Taken before the machine runs, as the action overwrites the velocity. World (1, 2, 4) is
    // (-4, 2, 1) along the body's own axes, so the action should leave (3, 2, 1) there, which is
    // (1, 2, -3) in the world.
    const Vector3 localStart = own->get_transform()->InverseTransformDirection(start);
    // Takes the axes by value and adds the shared fields to that copy. An axis missing from the
    // Json counts as not given.
    auto setVelocity = [](const char* target, int space, Json axes) {
        axes["type"] = "SetVelocity";
        axes["gameObject"] = TargetNamed(target);
        // A None vector supplies no base, so the axes not given have to come from the body's
        // current velocity.
        axes["vector"] = NoneValue();
        axes["space"] = space;
        return axes;
    };
    StateKitFSM* ownMachine = AddMachine(
        NewGameObject("Setter"),
        Machine("setter", State("Set", {setVelocity("Own", kSelf, {{"x", 3}}), setVelocity("World", kWorld, {{"x", 3}}),
                                        setVelocity("Unchanged", kWorld, Json::object())})));
    RunFrame();
    // Without everyFrame the action is finished after its one run.
    EXPECT_TRUE(ActionOf<FsmStateAction>(ownMachine, "Set", 0)->get_Finished());

    // The body's own x becomes 3; its own y and z speeds stay.
    ExpectNear(own->get_transform()->InverseTransformDirection(BodyOf(own)->get_velocity()),
               Vector3(3, localStart.y, localStart.z), "own axes");
    // The same x of 3 in the world's frame replaces the 1 directly, even though this body is
    // turned as well.
    ExpectNear(BodyOf(world)->get_velocity(), Vector3(3, 2, 4), "world axes");
    ExpectNear(BodyOf(unchanged)->get_velocity(), start, "no axis given");
}

TEST_F(RigidbodyStateActionsTest, SetVelocityWithEveryFrameHoldsTheVelocityInEveryFixedStep)
{
    SE::GameObject* held = Body("Held", Vector3(0, 10, 0));
    StateKitFSM* component = AddMachine(
        NewGameObject("Holder"),
        Machine("holder", State("Hold", Json{{"type", "SetVelocity"}, {"gameObject", TargetNamed("Held")},
                                             {"vector", {2, 0, 0}}, {"space", kWorld}, {"everyFrame", true}})));
    // Several frames are needed to tell holding from setting once. At a step of 0.02 s, gravity of
    // 9.81 takes about 0.2 from y per step, so a velocity set only on entry would pass -0.5 by the
    // third frame.
    for (int frame = 0; frame < 4; ++frame)
    {
        RunFrame();
        // Set in the step, before gravity acts in it: the step's own change is all that is left.
        EXPECT_NEAR(BodyOf(held)->get_velocity().x, 2.0f, 1e-5f) << "frame " << frame;
        EXPECT_GT(BodyOf(held)->get_velocity().y, -0.5f) << "frame " << frame;
    }
    // An action that repeats every frame does not finish by itself, so it keeps its state running.
    EXPECT_FALSE(ActionOf<FsmStateAction>(component, "Hold", 0)->get_Finished());
}

TEST_F(RigidbodyStateActionsTest, SetGravityBuildsTheWorldsGravityFromTheGivenAxesOverZero)
{
    // In the first case a None vector starts from zero and y sets -3. In the second the vector
    // gives (1, 2, 3) and z replaces the 3 with 7.
    const struct
    {
        Json fields;
        Vector3 gravity;
    } cases[] = {
        {{{"vector", NoneValue()}, {"y", -3}}, Vector3(0, -3, 0)},
        {{{"vector", {1, 2, 3}}, {"z", 7}}, Vector3(1, 2, 7)},
    };
    // Gravity belongs to the whole world, so the second case starts from what the first one left.
    // Its result shows that the old y of -3 is not carried over.
    for (const auto& testCase : cases)
    {
        // The case is const and its fields also label a failure, so the type is added to a copy.
        Json action = testCase.fields;
        action["type"] = "SetGravity";
        RunInState(action, Json::array());
        ExpectNear(SE::Physics::get_gravity(), testCase.gravity, testCase.fields.dump().c_str());
    }
}

TEST_F(RigidbodyStateActionsTest, WakeAllRigidBodiesSearchesAgainInEveryRunAndWakesBodiesMadeAfterEntry)
{
    // The state is already entered when this returns, so the body made next cannot have been found
    // on entry.
    StateKitFSM* component = RunInState(Json{{"type", "WakeAllRigidBodies"}, {"everyFrame", true}}, Json::array());
    SE::GameObject* late = Body("Late", Vector3(0, 20, 0));
    BodyOf(late)->Sleep();
    // If the body were not asleep here, the check after the frame would pass without the action
    // doing anything.
    ASSERT_TRUE(BodyOf(late)->IsSleeping());
    RunFrame();
    EXPECT_FALSE(BodyOf(late)->IsSleeping());
    EXPECT_FALSE(ActionOf<FsmStateAction>(component, "Run", 0)->get_Finished());
}

TEST_F(RigidbodyStateActionsTest, GettersAndTestersReadTheBodyAndLeaveEverythingAsItWasWithoutOne)
{
    // The mass of 3 is what GetMass should store. The velocity (3, 4, 0) has length 5, and with
    // gravity off it keeps that speed until it is read.
    SE::GameObject* body = Body("Moving", Vector3(0, 10, 0), 3.0f);
    BodyOf(body)->set_useGravity(false);
    BodyOf(body)->set_velocity(Vector3(3, 4, 0));
    StaticBox("Bare", Vector3(0, -20, 0), Vector3(1, 1, 1));
    // Builds the same actions for either target, so the two machines differ only in whether the
    // object has a body.
    auto readings = [](const char* target) {
        // The tally first, so that it is active when the tester sends on entry.
        return Json::array({
            EventTallyAction(),
            {{"type", "GetMass"}, {"gameObject", TargetNamed(target)}, {"storeResult", Bound("mass")}},
            {{"type", "GetSpeed"}, {"gameObject", TargetNamed(target)}, {"storeResult", Bound("speed")}},
            {{"type", "IsKinematic"},
             {"gameObject", TargetNamed(target)},
             {"trueEvent", "kinematic"},
             {"falseEvent", "dynamic"},
             {"store", Bound("kinematic")}},
        });
    };
    // Each start value differs from what the moving body gives (3, 5 and false), so both a store
    // and the lack of one can be seen.
    const Json variables = {Var("mass", "float", -1), Var("speed", "float", -1), Var("kinematic", "bool", true)};
    StateKitFSM* moving = AddMachine(NewGameObject("ReadMoving"),
                                     Machine("moving", State("Read", readings("Moving")), variables));
    StateKitFSM* bare = AddMachine(NewGameObject("ReadBare"), Machine("bare", State("Read", readings("Bare")), variables));
    RunFrame();
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(moving, "mass"), 3.0f);
    EXPECT_NEAR(ValueOf<FsmFloat>(moving, "speed"), 5.0f, 1e-5f);
    EXPECT_FALSE(ValueOf<FsmBool>(moving, "kinematic"));
    EXPECT_EQ(TallyCount("moving", "kinematic"), 0);
    EXPECT_EQ(TallyCount("moving", "dynamic"), 1);

    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(bare, "mass"), -1.0f);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(bare, "speed"), -1.0f);
    EXPECT_TRUE(ValueOf<FsmBool>(bare, "kinematic"));
    // Counts cannot be negative, so a sum of 0 means that neither event was sent.
    EXPECT_EQ(TallyCount("bare", "kinematic") + TallyCount("bare", "dynamic"), 0);
    // Index 3 is IsKinematic, after the tally and the two getters. It finishes even without a body
    // to test.
    EXPECT_TRUE(ActionOf<FsmStateAction>(bare, "Read", 3)->get_Finished());
}

TEST_F(RigidbodyStateActionsTest, SettersChangeTheBodyAndSleepIsTestedAndEnded)
{
    // The bodies all start at height 10 and apart from each other, so the height alone later tells
    // which of them fell.
    SE::GameObject* heavy = Body("Heavy", Vector3(0, 10, 0));
    SE::GameObject* floating = Body("Floating", Vector3(5, 10, 0));
    SE::GameObject* pinned = Body("Pinned", Vector3(10, 10, 0));
    SE::GameObject* sleeper = Body("Sleeper", Vector3(15, 10, 0));
    SE::GameObject* woken = Body("Woken", Vector3(20, 10, 0));
    // Both are put to sleep before the machine exists, so the sleep test and the waking find them
    // asleep on entry.
    BodyOf(sleeper)->Sleep();
    BodyOf(woken)->Sleep();
    // Each action gets a body of its own, so no setter can affect another's result. The tally
    // stands first again, ready for the event that IsSleeping sends on entry.
    StateKitFSM* component = AddMachine(
        NewGameObject("Setter"),
        Machine("setter",
                State("Set", {EventTallyAction(),
                              {{"type", "SetMass"}, {"gameObject", TargetNamed("Heavy")}, {"mass", 4}},
                              {{"type", "UseGravity"}, {"gameObject", TargetNamed("Floating")}, {"useGravity", false}},
                              {{"type", "SetIsKinematic"}, {"gameObject", TargetNamed("Pinned")}, {"isKinematic", true}},
                              {{"type", "IsSleeping"},
                               {"gameObject", TargetNamed("Sleeper")},
                               {"trueEvent", "asleep"},
                               {"falseEvent", "awake"},
                               {"store", Bound("sleeping")}},
                              {{"type", "WakeUp"}, {"gameObject", TargetNamed("Woken")}}}),
                {Var("sleeping", "bool", false)}));
    // Five frames give gravity time to move whatever is free to fall.
    RunFrames(5);
    EXPECT_FLOAT_EQ(BodyOf(heavy)->get_mass(), 4.0f);
    // Exact equality holds only if gravity was switched off before the first step moved the body.
    EXPECT_FLOAT_EQ(PositionOf(floating).y, 10.0f);
    EXPECT_TRUE(BodyOf(pinned)->get_isKinematic());
    EXPECT_FLOAT_EQ(PositionOf(pinned).y, 10.0f);
    // The variable started false, so the true comes from the test.
    EXPECT_TRUE(ValueOf<FsmBool>(component, "sleeping"));
    EXPECT_EQ(TallyCount("setter", "asleep"), 1);
    EXPECT_EQ(TallyCount("setter", "awake"), 0);
    EXPECT_LT(PositionOf(woken).y, 10.0f) << "woken, it falls";
    // Testing for sleep must not wake the body; a woken one would have fallen like the one above.
    EXPECT_FLOAT_EQ(PositionOf(sleeper).y, 10.0f);
}

TEST_F(RigidbodyStateActionsTest, GetVelocityReadsTheWorldsOrTheBodysOwnAxes)
{
    TurnedBody("Turned", Vector3(0, 0, 0), Vector3(1, 2, 4));
    // The prefix gives each read its own four variables, so both can run in one state without
    // overwriting each other.
    auto get = [](int space, const char* prefix) {
        const std::string name(prefix);
        return Json{{"type", "GetVelocity"},      {"gameObject", TargetNamed("Turned")},
                    {"space", space},             {"vector", Bound((name + "Vector").c_str())},
                    {"x", Bound((name + "X").c_str())}, {"y", Bound((name + "Y").c_str())},
                    {"z", Bound((name + "Z").c_str())}};
    };
    // Both actions read the same unchanged velocity, so the results differ only by the frame they
    // are given in.
    StateKitFSM* component = RunInState({get(kWorld, "world"), get(kSelf, "own")},
                                        {Var("worldVector", "vector3"), Var("worldX", "float"), Var("worldY", "float"),
                                         Var("worldZ", "float"), Var("ownVector", "vector3"), Var("ownX", "float"),
                                         Var("ownY", "float"), Var("ownZ", "float")});
    ExpectNear(ValueOf<FsmVector3>(component, "worldVector"), Vector3(1, 2, 4), "world");
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "worldZ"), 4.0f, 1e-4f);
    // A quarter turn about y: the body's own x is the world's -z, its own z the world's x.
    ExpectNear(ValueOf<FsmVector3>(component, "ownVector"), Vector3(-4, 2, 1), "own");
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "ownX"), -4.0f, 1e-4f);
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "ownZ"), 1.0f, 1e-4f);
}

TEST_F(RigidbodyStateActionsTest, SetJointConnectedBodyConnectsTheNamedBodyAndAnEmptyOneDetaches)
{
    SE::GameObject* jointed = Body("Jointed", Vector3(0, 0, 0));
    SE::GameObject* anchor = Body("Anchor", Vector3(2, 0, 0));
    std::string error;
    // Adding a component works on the engine's object, so the script object is converted first.
    // The cast to the base type holds because a FixedJoint is a Joint.
    auto* joint = static_cast<::Joint*>(AddComponent(ScriptingObjectToObjectOrThrow<::GameObject>(jointed),
                                                     FixedJoint::kClassID, nullptr, &error));
    // Stops the test before the joint is used if it could not be added.
    ASSERT_EQ(error, "");
    // The first state connects the anchor and waits 0.1 s, so the connection can be checked before
    // the second state detaches it. The variable "nobody" is never given an object, which makes
    // the second action's body empty.
    StateKitFSM* component = AddMachine(
        NewGameObject("Connector"),
        Machine("connector",
                {State("Connect",
                       {{{"type", "SetJointConnectedBody"}, {"joint", TargetNamed("Jointed")}, {"rigidBody", "@Anchor"}},
                        {{"type", "Wait"}, {"time", 0.1}, {"finishEvent", "next"}}},
                       Transition("next", "Detach")),
                 State("Detach", Json{{"type", "SetJointConnectedBody"},
                                      {"joint", TargetNamed("Jointed")},
                                      {"rigidBody", Bound("nobody")}})},
                {Var("nobody", "gameObject")}));
    RunFrame();
    ASSERT_EQ(ActiveState(component), "Connect");
    // One side is the engine's reference and the other a script object, so they are compared by
    // instance ID.
    EXPECT_EQ(joint->GetConnectedBody().GetInstanceID(), BodyOf(anchor)->GetInstanceID());
    // Enough frames for the wait to end: at 0.02 s each, ten frames are 0.2 s.
    RunFrames(10);
    ASSERT_EQ(ActiveState(component), "Detach");
    // Instance ID 0 stands for no object.
    EXPECT_EQ(joint->GetConnectedBody().GetInstanceID(), 0) << "anchored to the world";
}
}
