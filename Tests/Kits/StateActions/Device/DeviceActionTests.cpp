// The device actions in stored machines through the player loop: the map projection, the shake
// threshold and the roll angle of accelerations the host's motion input reports.
#include "Runtime/handheld/MotionInput.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

namespace StateActionsTests
{
namespace
{
using StateWorks::StateKit::FsmFloat;
using StateWorks::StateKit::FsmInt;
using StateWorks::StateKit::StateKitFSM;

// Feeds the device actions chosen accelerations, one sample per frame, and reads the variables and
// the active state they lead to. The acceleration input is shared, so TearDown empties it and no
// sample reaches the next test.
class DeviceActionTest : public StateActionsTest
{
protected:
    void TearDown() override
    {
        GetAccelerationInput().Clear();
        StateActionsTest::TearDown();
    }

    // The next frame's acceleration, then the frame.
    void FrameWithAcceleration(Vector3f acceleration)
    {
        // Drops the previous sample, so the frame sees exactly one acceleration. The time is
        // raised before use: samples are stamped 1, 2, 3 and so on, never twice the same.
        GetAccelerationInput().Clear();
        AddAcceleration(acceleration, ++m_SampleTime);
        RunFrame();
    }

    double m_SampleTime = 0.0;
};

// Location 0, 0 is the middle of the world, so both projections give 0.5, 0.5. The variables start
// at -1, outside the unit square, so a value that was not written stands out.
TEST_F(DeviceActionTest, TheDefaultMapTakesTheWorldOntoTheUnitSquareEitherWay)
{
    for (int projection : {0, 1})
    {
        StateKitFSM* component = RunInState(
            {{{"type", "ProjectLocationToMap"}, {"GPSLocation", {0, 0, 0}}, {"mapProjection", projection},
              {"projectedX", Bound("x")}, {"projectedY", Bound("y")}}},
            {Var("x", "float", -1.0), Var("y", "float", -1.0)});
        EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "x"), 0.5f) << projection;
        EXPECT_NEAR(ValueOf<FsmFloat>(component, "y"), 0.5f, 1e-6f) << projection;
    }
    StateKitFSM* none = RunInState({{{"type", "ProjectLocationToMap"}, {"projectedX", Bound("x")}}},
                                   {Var("x", "float", -1.0)});
    EXPECT_EQ(ValueOf<FsmFloat>(none, "x"), -1.0f) << "no location: nothing written";
}

TEST_F(DeviceActionTest, AShakeIsLongerThanTheThresholdAndTheRollFollowsTheDevice)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Shaker"),
        Machine("shake", {State("Watch", {{{"type", "DeviceShakeEvent"}, {"sendEvent", "shaken"}},
                                          {{"type", "GetDeviceRoll"}, {"storeAngle", Bound("roll")}, {"smoothing", 0}}},
                                {Transition("shaken", "Shaken")}),
                          State("Shaken", {{{"type", "IntAdd"}, {"intVariable", Bound("shakes")}, {"add", 1}}})},
                {Var("roll", "float", 5.0), Var("shakes", "int", 0)}));
    // The roll starts at 5, so reading 0 shows that the angle was written. A length of 1 is far
    // below the shake threshold.
    FrameWithAcceleration(Vector3f(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(ValueOf<FsmFloat>(component, "roll"), 0.0f) << "level in landscape";
    FrameWithAcceleration(Vector3f(0.0f, -1.0f, 0.0f));
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "roll"), -90.0f);
    FrameWithAcceleration(Vector3f(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(ActiveState(component), "Watch") << "exactly the threshold is no shake";
    FrameWithAcceleration(Vector3f(3.01f, 0.0f, 0.0f));
    EXPECT_EQ(ActiveState(component), "Shaken");
}
} // namespace
} // namespace StateActionsTests
