// The blends in stored machines: the timed float, vector and colour blends (their first value,
// their middle, the exact end on the update the time passes, then event and finish), the smoothed
// mode, and the colour ramp and vector blend by position and amount.
#include <limits>

#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
// Fixture for blends that run over time. The tests see a blend's end from outside, as the move
// from "Run" to "Done", and set the frame time themselves so that each frame's value can be worked
// out.
class InterpolationActionsTest : public StateActionsTest
{
protected:
    // The action in "Run"; its finishEvent "done" leads to "Done".
    StateKitFSM* AddTimed(Json action, Json variables)
    {
        // The action is taken by value, so this addition does not reach the caller's Json.
        action["finishEvent"] = "done";
        return AddMachine(NewGameObject("Blender"),
                          Machine("blend", {State("Run", {action}, {Transition("done", "Done")}), State("Done", Json::array())},
                                  std::move(variables)));
    }
};

// Four colours whose red equals their index, so the red of a result reads directly as the position
// in the list: 1.25 lies a quarter of the way from the second colour to the third. Alpha is 1
// throughout.
Json Colours()
{
    return Json::array({Json::array({0, 0, 0, 1}), Json::array({1, 0, 0, 1}), Json::array({2, 0, 0, 1}),
                        Json::array({3, 0, 0, 1})});
}
}

TEST_F(InterpolationActionsTest, AFloatBlendWritesItsStartHalfwayAtHalfTimeAndTheEndOnceTimePasses)
{
    // Quarter seconds have an exact float form, so the elapsed time adds up without rounding and
    // the checks can use EXPECT_EQ.
    SetFrameTime(0.25f);
    StateKitFSM* linear = AddTimed({{"type", "FloatInterpolate"}, {"fromFloat", 0.0}, {"toFloat", 10.0}, {"time", 2.0},
                                    {"storeResult", Bound("x")}},
                                   {Var("x", "float", -1.0)});
    StateKitFSM* smooth = AddTimed({{"type", "FloatInterpolate"}, {"mode", 1}, {"fromFloat", 0.0}, {"toFloat", 10.0},
                                    {"time", 2.0}, {"storeResult", Bound("x")}},
                                   {Var("x", "float", -1.0)});
    RunFrame();
    // The first update already counts its frame: 0.25 of 2 seconds is an eighth of the way, so 10
    // / 8 = 1.25 and not the start value.
    EXPECT_EQ(ValueOf<FsmFloat>(linear, "x"), 1.25f);
    RunFrame();
    // A quarter of the time smoothed: 3/16 - 2/64 of the way.
    EXPECT_EQ(ValueOf<FsmFloat>(smooth, "x"), 1.5625f);
    RunFrames(2);
    EXPECT_EQ(ValueOf<FsmFloat>(linear, "x"), 5.0f);
    // Eight frames make exactly 2 seconds. The value has reached its end, but the machine stays in
    // "Run", because the time must be passed and not just met.
    RunFrames(4);
    EXPECT_EQ(ValueOf<FsmFloat>(linear, "x"), 10.0f);
    EXPECT_EQ(ActiveState(linear), "Run");
    // At 2.25 seconds the time is passed: the value stays at 10 instead of running on to 11.25,
    // and the finish event moves both machines on.
    RunFrame();
    EXPECT_EQ(ValueOf<FsmFloat>(linear, "x"), 10.0f);
    EXPECT_EQ(ActiveState(linear), "Done");
    EXPECT_EQ(ActiveState(smooth), "Done");
}

TEST_F(InterpolationActionsTest, AVectorBlendAndAColourListEndLikeTheFloatBlend)
{
    SetFrameTime(0.25f);
    StateKitFSM* vector = AddTimed({{"type", "Vector3Interpolate"}, {"mode", 1}, {"fromVector", {0, 0, 0}},
                                    {"toVector", {4, -4, 8}}, {"time", 1.0}, {"storeResult", Bound("v")}},
                                   {Var("v", "vector3", {9, 9, 9})});
    // Four colours have three gaps, so 0.75 seconds gives each gap one frame of 0.25 and red goes
    // 1, 2, 3. The vector blend beside it lasts 1 second and ends one frame later.
    StateKitFSM* colours = AddTimed({{"type", "ColorInterpolate"}, {"colors", Colours()}, {"time", 0.75}, {"storeColor", Bound("c")}},
                                    {Var("c", "color", {9, 9, 9, 9})});
    RunFrame();
    EXPECT_EQ(ValueOf<FsmColor>(colours, "c").r, 1.0f);
    RunFrame();
    // Half of the time smoothed is still half, 3/4 - 2/8, so x is 4 * 0.5 = 2.
    EXPECT_EQ(ValueOf<FsmVector3>(vector, "v").x, 2.0f);
    EXPECT_EQ(ValueOf<FsmColor>(colours, "c").r, 2.0f);
    RunFrame();
    EXPECT_EQ(ValueOf<FsmColor>(colours, "c").r, 3.0f);
    EXPECT_EQ(ActiveState(colours), "Run");
    RunFrame();
    // The fourth frame brings the vector to exactly 1 second, its end value, while the colours are
    // already past their time and keep the last colour.
    EXPECT_EQ(ValueOf<FsmVector3>(vector, "v").z, 8.0f);
    EXPECT_EQ(ActiveState(vector), "Run");
    EXPECT_EQ(ActiveState(colours), "Done");
    EXPECT_EQ(ValueOf<FsmColor>(colours, "c").r, 3.0f);
    RunFrame();
    EXPECT_EQ(ActiveState(vector), "Done");
}

TEST_F(InterpolationActionsTest, AColourRampClampsItsPositionAndBlendsBetweenNeighbours)
{
    struct Case
    {
        double at;
        float red;
    } cases[] = {{1.25, 1.25f}, {7.0, 3.0f}, {-1.0, 0.0f}, {2.0, 2.0f}, {0.5, 0.5f}};
    // Positions past either end take the end colour, so 7 gives 3 and -1 gives 0. A whole position
    // such as 2 gives that colour unmixed. Each case runs in a machine of its own, with a variable
    // that starts at 9 in every channel.
    for (const Case& test : cases)
    {
        StateKitFSM* component = RunInState({{{"type", "ColorRamp"}, {"colors", Colours()}, {"sampleAt", test.at},
                                              {"storeColor", Bound("c")}}},
                                            {Var("c", "color", {9, 9, 9, 9})});
        EXPECT_EQ(ValueOf<FsmColor>(component, "c").r, test.red) << test.at;
        EXPECT_EQ(ValueOf<FsmColor>(component, "c").a, 1.0f) << test.at;
    }
}

// NaN fails every ordered comparison, and converting it to an integer is undefined in C++, so it
// cannot be left to an ordinary clamp before a colour is chosen. Both the ramp and the timed list
// must fall back to the first colour.
TEST_F(InterpolationActionsTest, AColourPositionThatIsNoNumberTakesTheFirstColour)
{
    // With everyFrame the ramp reads its position again in the next update, which is how the value
    // changed below reaches it.
    StateKitFSM* ramp = RunInState({{{"type", "ColorRamp"}, {"colors", Colours()}, {"sampleAt", Bound("p")},
                                     {"storeColor", Bound("c")}, {"everyFrame", true}}},
                                   {Var("p", "float", 2.0), Var("c", "color", {9, 9, 9, 9})});
    EXPECT_EQ(ValueOf<FsmColor>(ramp, "c").r, 2.0f);
    static_cast<FsmFloat*>(Variable(ramp, "p"))->value = std::numeric_limits<float>::quiet_NaN();
    RunFrame();
    EXPECT_EQ(ValueOf<FsmColor>(ramp, "c").r, 0.0f);

    // A list timed by a variable that became no number (a 0/0 computed by another action).
    SetFrameTime(0.25f);
    // The first frame runs with a real time of 1 second and gives red 0.25 * 3 = 0.75, so the 0
    // checked later has to be written by the update that sees NaN.
    StateKitFSM* timed = AddTimed({{"type", "ColorInterpolate"}, {"colors", Colours()}, {"time", Bound("t")},
                                   {"storeColor", Bound("c")}},
                                  {Var("t", "float", 1.0), Var("c", "color", {9, 9, 9, 9})});
    RunFrame();
    static_cast<FsmFloat*>(Variable(timed, "t"))->value = std::numeric_limits<float>::quiet_NaN();
    RunFrame();
    EXPECT_EQ(ValueOf<FsmColor>(timed, "c").r, 0.0f);
    // The elapsed time cannot pass NaN, so the blend does not finish and no event is sent.
    EXPECT_EQ(ActiveState(timed), "Run");
}

TEST_F(InterpolationActionsTest, AVectorBlendClampsItsAmountAndFollowsItsInputsEveryFrame)
{
    // The amount 1.5 is held at 1, so y is the target's 4 and not 6. No everyFrame is given, yet
    // the change to 0.25 below must show in the next frame, as z = 6 * 0.25 = 1.5.
    StateKitFSM* component = RunInState(
        {{{"type", "Vector3Lerp"}, {"fromVector", Bound("a")}, {"toVector", {2, 4, 6}}, {"amount", Bound("t")},
          {"storeResult", Bound("v")}}},
        {Var("a", "vector3", {0, 0, 0}), Var("t", "float", 1.5), Var("v", "vector3", {0, 0, 0})});
    EXPECT_EQ(ValueOf<FsmVector3>(component, "v").y, 4.0f);
    static_cast<FsmFloat*>(Variable(component, "t"))->value = 0.25f;
    RunFrame();
    EXPECT_EQ(ValueOf<FsmVector3>(component, "v").z, 1.5f);
}
}
