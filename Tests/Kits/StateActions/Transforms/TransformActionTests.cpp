// Transform actions in stored machines: one axis set alone, the late-update option of the
// setters, rotations read in either space, moving towards a point with a finish distance of 0, the
// angle to a target behind, the chase camera's damping across the 0/360 seam, the smoothed look and
// its finish tolerance, and the smallest direction that turns.
#include <cmath>

#include "Kits/StateActions/Transforms/MotionActions.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
namespace
{
// Target setting for an action that works on the object its machine sits on. Option 1, used with a
// "gameObject" entry in later tests, names another object instead.
Json OwnTarget()
{
    return {{"ownerOption", 0}};
}

// Fixture for the transform tests. PlacedAt sets up an object in the world and Running gives it a
// machine that starts in "Run" with the actions under test. "Done" is empty, so a machine found
// there has taken the transition that the test passed in.
class TransformActionsTest : public StateActionsTest
{
protected:
    // The object has no parent yet, so these are world values. Tests that call set_parent
    // afterwards count on the world position and rotation staying the same while the local ones
    // change. The name matters too: actions refer to objects as "@Name".
    SE::GameObject* PlacedAt(const char* name, Vector3 position, float yaw = 0.0f)
    {
        SE::GameObject* object = NewGameObject(name);
        object->get_transform()->set_position(position);
        object->get_transform()->set_eulerAngles(Vector3(0, yaw, 0));
        return object;
    }
    // Without transitions the machine can't leave "Run", so a test that wants to see an action
    // finish must pass one for "FINISHED" or for the action's own event.
    StateKitFSM* Running(SE::GameObject* owner, Json actions, Json variables = Json::array(),
                         Json transitions = Json::array())
    {
        return AddMachine(owner, Machine("transform", {State("Run", std::move(actions), std::move(transitions)),
                                                       State("Done", Json::array())},
                                         std::move(variables)));
    }
};

// Also used for directions and scales. The tolerance applies to each axis by itself, not to the
// distance between the points.
void ExpectPoint(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The yaw in 0..360.
float Yaw(SE::GameObject* object)
{
    // fmod keeps the sign of its input, so -10 stays -10 here and becomes 350 on the next line.
    float yaw = std::fmod(object->get_transform()->get_eulerAngles().y, 360.0f);
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}
}

TEST_F(TransformActionsTest, ASetterWithOnlyXKeepsTheOtherCoordinatesInItsSpace)
{
    // The parent's offset of 10 makes the two spaces differ: the child's local x is 1 while its
    // world x is 11. Had the setter written x in world space, the local x would end at -5 and not
    // 5.
    SE::GameObject* parent = PlacedAt("Parent", Vector3(10, 0, 0));
    SE::GameObject* child = PlacedAt("Child", Vector3(11, 2, 3));
    child->get_transform()->set_parent(parent->get_transform());
    // With the vector set to None only x is given, so y and z must be filled from the current
    // position in the same space.
    Running(child, {{{"type", "SetPosition"}, {"gameObject", OwnTarget()}, {"vector", NoneValue()}, {"x", 5}}});
    RunFrame();
    // Self space by default: the local x becomes 5.
    ExpectPoint(child->get_transform()->get_localPosition(), Vector3(5, 2, 3));
}

TEST_F(TransformActionsTest, LateUpdateSetPositionWritesInTheLateUpdateAndSetScaleOnEntry)
{
    SE::GameObject* mover = PlacedAt("Mover", Vector3(0, 0, 0));
    // The order of the list is the test. The getters come after the setters in the same state, so
    // they record what had been written by the time the state was entered. Both results start at
    // 9, a value neither getter can read here. Space 0 is the world and 1 the object's own.
    StateKitFSM* component = Running(
        mover,
        {{{"type", "SetPosition"}, {"gameObject", OwnTarget()}, {"vector", {4, 5, 6}}, {"space", 0},
          {"lateUpdate", true}},
         {{"type", "SetScale"}, {"gameObject", OwnTarget()}, {"vector", {2, 2, 2}}, {"lateUpdate", true}},
         {{"type", "GetPosition"}, {"gameObject", OwnTarget()}, {"vector", Bound("positionAtEntry")}},
         {{"type", "GetScale"}, {"gameObject", OwnTarget()}, {"vector", Bound("scaleAtEntry")}, {"space", 1}}},
        {Var("positionAtEntry", "vector3", {9, 9, 9}), Var("scaleAtEntry", "vector3", {9, 9, 9})},
        {Transition("FINISHED", "Done")});
    // One frame covers the entry and the late update. The position read on entry is still 0 while
    // the scale is already 2, although both setters ask for the late update.
    RunFrame();
    ExpectPoint(ValueOf<FsmVector3>(component, "positionAtEntry"), Vector3(0, 0, 0));
    ExpectPoint(ValueOf<FsmVector3>(component, "scaleAtEntry"), Vector3(2, 2, 2));
    ExpectPoint(mover->get_transform()->get_position(), Vector3(4, 5, 6));
    // FINISHED has to wait for the last action, here SetPosition, and still arrives within the
    // same frame.
    EXPECT_EQ(ActiveState(component), "Done");
}

TEST_F(TransformActionsTest, MoveTowardsWithAFinishDistanceOfZeroArrivesButNeverSends)
{
    // At speed 10 and 0.02 s a frame, a step is 0.2, so one unit takes five steps and ten frames
    // leave time to spare. On arrival the distance is 0, which isn't strictly below a finish
    // distance of 0, so the event is not sent.
    SE::GameObject* mover = PlacedAt("Mover", Vector3(0, 0, 0));
    StateKitFSM* component = Running(mover,
                                     {{{"type", "MoveTowards"}, {"gameObject", OwnTarget()},
                                       {"targetPosition", {1, 0, 0}}, {"ignoreVertical", false},
                                       {"maxSpeed", 10}, {"finishDistance", 0}, {"finishEvent", "arrived"}}},
                                     Json::array(), {Transition("arrived", "Done")});
    RunFrames(10);
    ExpectPoint(mover->get_transform()->get_position(), Vector3(1, 0, 0));
    EXPECT_EQ(ActiveState(component), "Run");
}

TEST_F(TransformActionsTest, ATargetStraightBehindIsAtOneHundredAndEightyDegrees)
{
    // The target is 3 units up as well as behind. Measured with its height the angle would be
    // about 149 degrees, so the expected 180 also shows that height is left out by default.
    PlacedAt("Behind", Vector3(0, 3, -5));
    StateKitFSM* component =
        Running(PlacedAt("Looker", Vector3(0, 0, 0)),
                {{{"type", "GetAngleToTarget"}, {"gameObject", OwnTarget()}, {"targetObject", "@Behind"},
                  {"storeAngle", Bound("angle")}}},
                {Var("angle", "float", 0)});
    RunFrame();
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "angle"), 180.0f, 1e-3f);
}

TEST_F(TransformActionsTest, TheChaseSnapsWhenTheDampingReachesOneAndTurnsTheShortWayOverTheSeam)
{
    // The share of the turn made in a frame is damping times frame time. The first case has a
    // share of 1 and ends at about (1.74, 0, -9.85), behind a target that faces 350 degrees. The
    // second has a share of one half: from 10 to 350 the short way is -20 degrees, so it turns by
    // -10.
    struct Case
    {
        float damping;
        float yaw;
        Vector3 position;
    } cases[] = {
        // 50 x 0.02 s: the whole way to the target's 350 degrees, ten units behind along it.
        {50.0f, 350.0f, Vector3(10.0f * std::sin(10.0f * 0.0174532924f), 0, -10.0f * std::cos(10.0f * 0.0174532924f))},
        // Half way from 10 to 350 the short way is 0, not 180.
        {25.0f, 0.0f, Vector3(0, 0, -10)},
    };
    for (const Case& test : cases)
    {
        PlacedAt("Target", Vector3(0, 0, 0), 350.0f);
        SE::GameObject* follower = PlacedAt("Follower", Vector3(0, 0, -10), 10.0f);
        Running(follower, {{{"type", "SmoothFollowAction"}, {"gameObject", OwnTarget()}, {"targetObject", "@Target"},
                            {"distance", 10}, {"height", 0}, {"rotationDamping", test.damping}}});
        RunFrame();
        const float yaw = Yaw(follower);
        // Compares the distance from 0 on the circle, so that 359.99 and 0.01 both count as close
        // to 0. This treats 10 and 350 alike; the position check below tells the two sides apart.
        EXPECT_NEAR(std::fmin(yaw, 360.0f - yaw), std::fmin(test.yaw, 360.0f - test.yaw), 1e-2f) << test.damping;
        ExpectPoint(follower->get_transform()->get_position(), test.position);
        // The next case places another "Target". The old one must be gone at once, so that the
        // name can only mean the new object.
        SE::Object::DestroyImmediate(SE::GameObject::Find(Text("Target")));
    }
}

TEST_F(TransformActionsTest, ADirectionTurnsOnlyWhenItsSquaredLengthIsAboveTheMinimum)
{
    // The two lengths lie on either side of the default minimum only when squared: 0.3 gives 0.09
    // and 0.4 gives 0.16.
    const struct
    {
        float x;
        bool turns;
    } cases[] = {{0.3f, false}, {0.4f, true}};
    for (const auto& test : cases)
    {
        SE::GameObject* turner = PlacedAt("Turner", Vector3(0, 0, 0));
        Running(turner, {{{"type", "SmoothLookAtDirection"}, {"gameObject", OwnTarget()},
                          {"targetDirection", {test.x, 0, 0}}}});
        // The turn is smoothed, so a few frames are run and the check asks only for more than one
        // degree on the way to +x, which is at 90.
        RunFrames(3);
        EXPECT_EQ(Yaw(turner) > 1.0f, test.turns) << test.x;
    }
}
}

namespace StateActionsTests
{
TEST_F(TransformActionsTest, LookingWithKeepVerticalTurnsOnlyAboutTheUpAxisAndKeepsTheRealHeight)
{
    PlacedAt("High", Vector3(0, 5, 5));
    // The looker starts facing +x, so the forward of +z expected below can only come from the
    // action.
    SE::GameObject* looker = PlacedAt("Looker", Vector3(0, 0, 0), 90.0f);
    StateKitFSM* component =
        Running(looker, {{{"type", "LookAt"}, {"gameObject", OwnTarget()}, {"targetObject", "@High"}}});
    RunFrame();
    // The target is as high as it is far, so looking straight at it would give a forward of about
    // (0, 0.71, 0.71). A y of 0 shows the look was kept level.
    const Vector3 forward = looker->get_transform()->get_forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
    // The action keeps two points: the one it turns to, brought to the looker's own height of 0,
    // and the one with the target's real height of 5.
    auto* look = ActionOf<StateWorks::StateKit::Actions::LookAt>(component, "Run", 0);
    EXPECT_FLOAT_EQ(look->GetLookAtPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(look->GetLookAtPositionWithVertical().y, 5.0f);
}

TEST_F(TransformActionsTest, ATranslateInTheFixedStepMovesOnceAndFinishesWithoutEveryFrame)
{
    SE::GameObject* mover = PlacedAt("Mover", Vector3(0, 0, 0));
    // With perSecond off the step is the whole unit. Four frames are run so that a move repeated
    // in later fixed steps would show as an x above 1.
    StateKitFSM* component = Running(mover,
                                     {{{"type", "Translate"}, {"gameObject", OwnTarget()}, {"vector", NoneValue()},
                                       {"x", 1}, {"perSecond", false}, {"everyFrame", false}, {"fixedUpdate", true}}},
                                     Json::array(), {Transition("FINISHED", "Done")});
    RunFrames(4);
    ExpectPoint(mover->get_transform()->get_position(), Vector3(1, 0, 0));
    EXPECT_EQ(ActiveState(component), "Done");
}
}

namespace StateActionsTests
{
TEST_F(TransformActionsTest, ScaleIsReadInItsSpaceAndAGivenQuaternionComesBeforeTheVector)
{
    SE::GameObject* parent = PlacedAt("Parent", Vector3(0, 0, 0));
    parent->get_transform()->set_localScale(Vector3(2, 2, 2));
    SE::GameObject* child = PlacedAt("Child", Vector3(0, 0, 0));
    child->get_transform()->set_parent(parent->get_transform());
    // Set after the parent is in place, so (3, 1, 1) is the local scale whatever parenting did to
    // it. With the parent's scale of 2 the world scale is (6, 2, 2).
    child->get_transform()->set_localScale(Vector3(3, 1, 1));
    StateKitFSM* component = Running(
        child, {{{"type", "GetScale"}, {"gameObject", OwnTarget()}, {"vector", Bound("global")}, {"space", 0}},
                {{"type", "GetScale"}, {"gameObject", OwnTarget()}, {"vector", Bound("local")}, {"space", 1}},
                {{"type", "SetRotation"}, {"gameObject", OwnTarget()},
                 {"quaternion", {0, 0.70710678f, 0, 0.70710678f}}, {"vector", {0, 10, 0}}}},
        {Var("global", "vector3", {0, 0, 0}), Var("local", "vector3", {0, 0, 0})});
    RunFrame();
    ExpectPoint(ValueOf<FsmVector3>(component, "global"), Vector3(6, 2, 2));
    ExpectPoint(ValueOf<FsmVector3>(component, "local"), Vector3(3, 1, 1));
    // The quaternion is a turn of 90 degrees about y and the vector asks for 10, so the result
    // tells which of the two was used.
    EXPECT_NEAR(Yaw(child), 90.0f, 1e-2f);
}
}

namespace StateActionsTests
{
TEST_F(TransformActionsTest, RotateTurnsByItsVectorOrAxesInItsSpaceAndItsUpdate)
{
    // A rolled object: turning about y in its own space points its forward up, in the world's
    // it points along x.
    const Vector3 up(0, 1, 0), alongX(1, 0, 0);
    // Each case names the parameters added to a plain Rotate, the number of frames to run, the
    // forward expected afterwards and whether the machine should have left "Run".
    struct Case
    {
        const char* what;
        Json parameters;
        int frames;
        Vector3 forward;
        bool finished;
    };
    // Each case should end 90 degrees from the start. The first gets there as 45 twice. With
    // yAngle 90 over a vector of 10, adding them would give 100 degrees and a forward about 0.985
    // up, outside the tolerance. The cases that turn once run for three frames, so a repeated turn
    // would end at 270.
    const Case cases[] = {
        {"vector, own space, every frame", {{"vector", {0, 45, 0}}}, 2, up, false},
        {"one axis over a None vector", {{"vector", NoneValue()}, {"yAngle", 90}}, 1, up, false},
        {"an axis over the vector", {{"vector", {0, 10, 0}}, {"yAngle", 90}}, 1, up, false},
        {"world space", {{"vector", {0, 90, 0}}, {"space", 0}}, 1, alongX, false},
        {"once on entry", {{"vector", {0, 90, 0}}, {"everyFrame", false}}, 3, up, true},
        {"once in the late update", {{"vector", {0, 90, 0}}, {"everyFrame", false}, {"lateUpdate", true}}, 3, up,
         true},
        // 900 degrees a second for 0.1 s in five steps of 0.02 s.
        {"per second", {{"vector", {0, 900, 0}}, {"perSecond", true}}, 5, up, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        SE::GameObject* turner = NewGameObject("Turner");
        // The roll is set directly because PlacedAt sets only the yaw. It is what separates the
        // two spaces: unrolled, the object's own y axis would match the world's, and both would
        // give the same turn.
        turner->get_transform()->set_eulerAngles(Vector3(0, 0, 90));
        Json action = {{"type", "Rotate"}, {"gameObject", OwnTarget()}};
        // update adds the case's entries to the common ones and replaces a key that is already
        // there.
        action.update(test.parameters);
        StateKitFSM* component = Running(turner, {action}, Json::array(), {Transition("FINISHED", "Done")});
        RunFrames(test.frames);
        ExpectPoint(turner->get_transform()->get_forward(), test.forward);
        EXPECT_EQ(ActiveState(component), test.finished ? "Done" : "Run");
        // Removes the object together with its machine, so it doesn't keep turning through the
        // next case.
        SE::Object::DestroyImmediate(turner);
    }
}

TEST_F(TransformActionsTest, GetDistanceMeasuresEveryFrameFromTheOwnerOrTheNamedObject)
{
    SE::GameObject* target = PlacedAt("Target", Vector3(3, 4, 0));
    PlacedAt("Other", Vector3(3, 0, 0));
    // The first action measures from the owner at the origin, 5 to (3, 4, 0), and the second from
    // "Other" at (3, 0, 0), 4. The third is bound to a game object variable that was given no
    // value, and its result starts at -1, which no distance can be.
    StateKitFSM* component = Running(
        PlacedAt("Owner", Vector3(0, 0, 0)),
        {{{"type", "GetDistance"}, {"gameObject", OwnTarget()}, {"target", "@Target"}, {"storeResult", Bound("own")}},
         {{"type", "GetDistance"},
          {"gameObject", {{"ownerOption", 1}, {"gameObject", "@Other"}}},
          {"target", "@Target"},
          {"storeResult", Bound("named")}},
         {{"type", "GetDistance"}, {"gameObject", OwnTarget()}, {"target", Bound("nobody")},
          {"storeResult", Bound("none")}}},
        {Var("own", "float", 0), Var("named", "float", 0), Var("none", "float", -1), Var("nobody", "gameObject")});
    RunFrame();
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "own"), 5.0f, 1e-5f);
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "named"), 4.0f, 1e-5f);
    EXPECT_EQ(ValueOf<FsmFloat>(component, "none"), -1.0f) << "no target, nothing stored";
    // Moves the target between frames without touching the machine. The first action must measure
    // again and store 12, not keep the 5 from its entry.
    target->get_transform()->set_position(Vector3(0, 12, 0));
    RunFrame();
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "own"), 12.0f, 1e-5f);
    EXPECT_EQ(ActiveState(component), "Run");
}

TEST_F(TransformActionsTest, TheConvertersMapPointsAndDirectionsBetweenTheOwnersSpaceAndTheWorld)
{
    // At (1, 2, 3), turned 90 degrees about y, twice as large: its x axis points along the
    // world's -z.
    SE::GameObject* owner = PlacedAt("Owner", Vector3(1, 2, 3), 90.0f);
    // The scale separates points from directions. Local (1, 0, 0) as a point is doubled, turned to
    // (0, 0, -2) and moved by the owner's position to (1, 2, 1). As a direction it is only turned,
    // to (0, 0, -1).
    owner->get_transform()->set_localScale(Vector3(2, 2, 2));
    // Option 1 with an unset variable leaves the action without an object to work on.
    const Json missing = {{"ownerOption", 1}, {"gameObject", Bound("nobody")}};
    // The inverse actions are given the results expected of the forward ones, so both must come
    // back to (1, 0, 0).
    StateKitFSM* component = Running(
        owner,
        {{{"type", "TransformPoint"}, {"gameObject", OwnTarget()}, {"localPosition", {1, 0, 0}},
          {"storeResult", Bound("point")}},
         {{"type", "TransformDirection"}, {"gameObject", OwnTarget()}, {"localDirection", {1, 0, 0}},
          {"storeResult", Bound("direction")}},
         {{"type", "InverseTransformPoint"}, {"gameObject", OwnTarget()}, {"worldPosition", {1, 2, 1}},
          {"storeResult", Bound("localPoint")}},
         {{"type", "InverseTransformDirection"}, {"gameObject", OwnTarget()}, {"worldDirection", {0, 0, -1}},
          {"storeResult", Bound("localDirection")}},
         {{"type", "TransformPoint"}, {"gameObject", missing}, {"localPosition", {1, 0, 0}},
          {"storeResult", Bound("untouched")}}},
        {Var("point", "vector3", {0, 0, 0}), Var("direction", "vector3", {0, 0, 0}),
         Var("localPoint", "vector3", {0, 0, 0}), Var("localDirection", "vector3", {0, 0, 0}),
         Var("untouched", "vector3", {7, 7, 7}), Var("nobody", "gameObject")},
        {Transition("FINISHED", "Done")});
    RunFrame();
    ExpectPoint(ValueOf<FsmVector3>(component, "point"), Vector3(1, 2, 1));
    ExpectPoint(ValueOf<FsmVector3>(component, "direction"), Vector3(0, 0, -1));
    ExpectPoint(ValueOf<FsmVector3>(component, "localPoint"), Vector3(1, 0, 0));
    ExpectPoint(ValueOf<FsmVector3>(component, "localDirection"), Vector3(1, 0, 0));
    ExpectPoint(ValueOf<FsmVector3>(component, "untouched"), Vector3(7, 7, 7));
    // The action without an object must finish as well, or the machine would stay in "Run".
    EXPECT_EQ(ActiveState(component), "Done") << "none repeats by default";
}

TEST_F(TransformActionsTest, MoveTowardsSendsItsEventOnceStrictlyInsideTheFinishDistance)
{
    // The goal is above: with ignoreVertical the mover keeps its height and measures at it.
    PlacedAt("Goal", Vector3(5, 3, 0));
    SE::GameObject* mover = PlacedAt("Mover", Vector3(0, 0, 0));
    // A step is 0.2, so the distance goes through 1.2 and then 1.0. The limit of 1.1 lies midway
    // between them, which keeps small float errors from changing the frame of arrival. With the
    // goal's height of 3 included, the distance could never drop below 3 and the event would not
    // be sent.
    StateKitFSM* component = Running(mover,
                                     {{{"type", "MoveTowards"}, {"gameObject", OwnTarget()}, {"targetObject", "@Goal"},
                                       {"ignoreVertical", true}, {"maxSpeed", 10}, {"finishDistance", 1.1},
                                       {"finishEvent", "arrived"}}},
                                     Json::array(), {Transition("arrived", "Done")});
    float before = 5.0f;
    int frames = 0;
    // The frame limit ends the loop if the event never comes; the assertion after it then fails
    // and the test doesn't hang.
    while (ActiveState(component) == "Run" && frames < 100)
    {
        // Taken before the frame, so after the loop it holds the distance left before the last
        // step.
        before = 5.0f - mover->get_transform()->get_position().x;
        RunFrame();
        ++frames;
        EXPECT_EQ(mover->get_transform()->get_position().y, 0.0f);
    }
    ASSERT_EQ(ActiveState(component), "Done");
    const float after = 5.0f - mover->get_transform()->get_position().x;
    // Together these two checks fix the moment: the event came in the very frame that crossed the
    // limit, neither earlier nor later.
    EXPECT_GE(before, 1.1f);
    EXPECT_LT(after, 1.1f);
    // No more steps once finished.
    RunFrames(3);
    // An exact comparison is right here, because the same subtraction on an unmoved position gives
    // the same float.
    EXPECT_EQ(5.0f - mover->get_transform()->get_position().x, after);
}
}

namespace StateActionsTests
{
TEST_F(TransformActionsTest, GetRotationReadsTheWorldRotationOrTheLocalAnglesAndAMissingOwnerWritesNothing)
{
    SE::GameObject* parent = PlacedAt("Parent", Vector3(0, 0, 0), 90.0f);
    SE::GameObject* child = PlacedAt("Child", Vector3(0, 0, 0), 120.0f);
    // Parenting keeps the world yaw of 120, which makes the local one 120 - 90 = 30, so each space
    // has its own answer.
    child->get_transform()->set_parent(parent->get_transform());
    const Json missing = {{"ownerOption", 1}, {"gameObject", Bound("nobody")}};
    StateKitFSM* component = Running(
        child,
        {{{"type", "GetRotation"}, {"gameObject", OwnTarget()}, {"quaternion", Bound("world")},
          {"vector", Bound("worldAngles")}, {"yAngle", Bound("worldYaw")}, {"space", 0}},
         {{"type", "GetRotation"}, {"gameObject", OwnTarget()}, {"quaternion", Bound("local")},
          {"vector", Bound("localAngles")}, {"yAngle", Bound("localYaw")}, {"space", 1}},
         {{"type", "GetRotation"}, {"gameObject", missing}, {"quaternion", Bound("untouched")},
          {"yAngle", Bound("untouchedYaw")}}},
        {Var("world", "quaternion", {0, 0, 0, 1}), Var("worldAngles", "vector3", {0, 0, 0}),
         Var("worldYaw", "float", 0), Var("local", "quaternion", {0, 0, 0, 1}),
         Var("localAngles", "vector3", {0, 0, 0}), Var("localYaw", "float", 0),
         Var("untouched", "quaternion", {0, 0, 0, 1}), Var("untouchedYaw", "float", -1), Var("nobody", "gameObject")},
        {Transition("FINISHED", "Done")});
    RunFrame();
    // Reads the yaw back out of a stored quaternion, so that it can be checked against the same
    // angle as the vector and the single axis.
    const auto yawOf = [](SE::Quaternion rotation) { return rotation.get_eulerAngles().y; };
    EXPECT_NEAR(yawOf(ValueOf<FsmQuaternion>(component, "world")), 120.0f, 1e-2f);
    EXPECT_NEAR(ValueOf<FsmVector3>(component, "worldAngles").y, 120.0f, 1e-2f);
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "worldYaw"), 120.0f, 1e-2f);
    // Self: 30 degrees from the parent, the quaternion built from those angles.
    EXPECT_NEAR(yawOf(ValueOf<FsmQuaternion>(component, "local")), 30.0f, 1e-2f);
    EXPECT_NEAR(ValueOf<FsmVector3>(component, "localAngles").y, 30.0f, 1e-2f);
    EXPECT_NEAR(ValueOf<FsmFloat>(component, "localYaw"), 30.0f, 1e-2f);
    // The variable starts as no rotation, with w at 1. Had the child's world turn of 120 degrees
    // been written, w would be 0.5.
    EXPECT_EQ(ValueOf<FsmQuaternion>(component, "untouched").w, 1.0f);
    EXPECT_EQ(ValueOf<FsmFloat>(component, "untouchedYaw"), -1.0f);
    EXPECT_EQ(ActiveState(component), "Done") << "a getter that does not repeat finishes, target or not";
}

TEST_F(TransformActionsTest, SmoothLookAtTurnsAShareEachFrameSendsWithinItsToleranceAndKeepsItsAimOnItsOwnSpot)
{
    // speed 5 at 0.02 s: a tenth of the remaining turn each frame, 90 x 0.9^n degrees left.
    PlacedAt("Target", Vector3(10, 0, 0));
    SE::GameObject* turner = PlacedAt("Turner", Vector3(0, 0, 0));
    StateKitFSM* component = Running(turner,
                                     {{{"type", "SmoothLookAt"}, {"gameObject", OwnTarget()}, {"targetObject", "@Target"},
                                       {"finishTolerance", 1}, {"finishEvent", "facing"}}},
                                     Json::array(), {Transition("facing", "Done")});
    // After 30 frames about 3.8 degrees are left, still outside the tolerance of 1, so the event
    // must not have been sent.
    RunFrames(30);
    EXPECT_NEAR(Yaw(turner), 90.0f - 90.0f * std::pow(0.9f, 30.0f), 0.05f);
    EXPECT_EQ(ActiveState(component), "Run");
    // The rest drops below 1 degree at about the 43rd frame, so 60 in all are enough to reach
    // "Done".
    RunFrames(30);
    EXPECT_EQ(ActiveState(component), "Done");

    // Its look point where it stands gives no direction: it keeps the rotation it had.
    SE::GameObject* still = PlacedAt("Still", Vector3(3, 0, 3), 40.0f);
    // The point is straight above the object, 7 units up. Once the height is left out there is
    // nothing between them to face, and the yaw of 40 must survive all five frames.
    Running(still, {{{"type", "SmoothLookAt"}, {"gameObject", OwnTarget()}, {"targetPosition", {3, 7, 3}}}});
    RunFrames(5);
    EXPECT_NEAR(Yaw(still), 40.0f, 1e-3f);
}
}
