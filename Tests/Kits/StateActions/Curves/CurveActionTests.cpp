// The curve-driven families in stored machines (curves written into the machine as keys):
// calculations against the entry value, the idle first frame, completion with the last sample
// and the finish a frame later, looping curves, stretched and offset curves, the ramp of the
// deformation actions and its zero guards, the older AnimateFloat and sampling a curve.
#include <limits>

#include "Tests/Kits/StateActions/ActionFamilyTestSupport.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"
#include "Tools/MachineWriter/MachineWriter.h"

using namespace StateWorks::StateKit;

namespace StateActionsTests
{
namespace
{
constexpr float kLargest = std::numeric_limits<float>::max();

// A curve parameter through its keys (time, value, in and out tangent) and post-wrap mode.
Json Curve(Json keys, int postWrapMode = 1)
{
    return {{"curve", {{"keys", std::move(keys)}, {"postWrapMode", postWrapMode}}}};
}

// 0 to 1 over a second, held after its end.
Json Rising()
{
    return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

Json FlatZero()
{
    return Curve({{0, 0, 0, 0}, {1, 0, 0, 0}});
}

class CurveActionsTest : public StateActionsTest
{
protected:
    // The action over "x" (first `start`) in "Run"; its finishEvent "done" leads to "Done".
    StateKitFSM* AddCurve(Json action, float start)
    {
        action["finishEvent"] = "done";
        return AddMachine(NewGameObject("Curved"),
                          Machine("curve", {State("Run", {action}, {Transition("done", "Done")}), State("Done", Json::array())},
                                  {Var("x", "float", start)}));
    }
    float X(StateKitFSM* component) { return ValueOf<FsmFloat>(component, "x"); }
};
}

TEST_F(CurveActionsTest, AnAnimatedFloatCombinesTheCurveWithItsEntryValueAndFinishesAFrameAfterTheEnd)
{
    SetFrameTime(0.25f);
    StateKitFSM* added = AddCurve({{"type", "AnimateFloatV2"}, {"floatVariable", Bound("x")}, {"animCurve", Rising()},
                                   {"calculation", 2}},
                                  5.0f);
    StateKitFSM* divided = AddCurve({{"type", "AnimateFloatV2"}, {"floatVariable", Bound("x")}, {"animCurve", FlatZero()},
                                     {"calculation", 6}},
                                    5.0f);
    RunFrame();
    EXPECT_EQ(X(added), 5.0f);
    RunFrame();
    EXPECT_EQ(X(added), 5.25f);
    EXPECT_EQ(X(divided), kLargest);
    RunFrames(3);
    EXPECT_EQ(X(added), 6.0f);
    EXPECT_EQ(ActiveState(added), "Run");
    RunFrame();
    EXPECT_EQ(ActiveState(added), "Done");
    EXPECT_EQ(ActiveState(divided), "Done");
    EXPECT_EQ(X(added), 6.0f);
}

TEST_F(CurveActionsTest, ALoopingCurveNeverFinishesAndTheOlderFormSendsItsEventEveryFrameFromTheEnd)
{
    SetFrameTime(0.25f);
    StateKitFSM* pingPong = AddCurve({{"type", "AnimateFloatV2"}, {"floatVariable", Bound("x")},
                                      {"animCurve", Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}, 4)}, {"calculation", 1}},
                                     0.0f);
    RunFrames(20);
    EXPECT_EQ(ActiveState(pingPong), "Run");

    // The older form: a looping curve keeps the action running and sends its event on every
    // frame from its end time on (0.5 s: the second frame).
    TalliedEvents().clear();
    StateKitFSM* older = AddMachine(
        NewGameObject("Older"),
        Machine("older",
                State("Run", {{{"type", "AnimateFloat"}, {"animCurve", Curve({{0, 2, 0, 0}, {0.5, 4, 0, 0}}, 2)},
                               {"floatVariable", Bound("x")}, {"finishEvent", "done"}},
                              EventTallyAction()}),
                {Var("x", "float", 0.0)}));
    RunFrame();
    EXPECT_EQ(TallyCount("older", "done"), 0);
    RunFrames(3);
    EXPECT_EQ(TallyCount("older", "done"), 3);
    EXPECT_EQ(ActiveState(older), "Run");
    TalliedEvents().clear();
}

TEST_F(CurveActionsTest, CurvesStretchToTheDurationAndSkipTheirLeadIn)
{
    SetFrameTime(0.25f);
    // Keys from 0.5 to 2: the time starts at 0.5, so the first running frame samples 0.75.
    const Json late = Curve({{0.5, 0.5, 1, 1}, {2, 2, 1, 1}});
    StateKitFSM* skipped = AddCurve({{"type", "AnimateFloatV2"}, {"floatVariable", Bound("x")}, {"animCurve", late},
                                     {"calculation", 1}},
                                    0.0f);
    StateKitFSM* fromZero = AddCurve({{"type", "AnimateFloatV2"}, {"floatVariable", Bound("x")}, {"animCurve", late},
                                      {"calculation", 1}, {"ignoreCurveOffset", false}},
                                     9.0f);
    // A curve ending at 2 stretched to 4 seconds plays at half speed.
    StateKitFSM* stretched = AddCurve({{"type", "AnimateFloatV2"}, {"floatVariable", Bound("x")},
                                       {"animCurve", Curve({{0, 0, 1, 1}, {2, 2, 1, 1}})}, {"calculation", 1}, {"time", 4.0}},
                                      0.0f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(X(skipped), 0.75f);
    EXPECT_FLOAT_EQ(X(fromZero), 0.5f);
    EXPECT_FLOAT_EQ(X(stretched), 0.125f);
    RunFrames(6);
    EXPECT_EQ(ActiveState(skipped), "Done");
    EXPECT_EQ(ActiveState(fromZero), "Run");
    RunFrames(9);
    EXPECT_EQ(ActiveState(stretched), "Run");
    RunFrame();
    EXPECT_EQ(ActiveState(stretched), "Done");
    EXPECT_EQ(X(stretched), 2.0f);
}

// Keys that all sit at 0 stretched to a duration have no lead-in: the time starts at 0 (not
// 0 x 1 / 0) and the animation ends after the duration.
TEST_F(CurveActionsTest, ACurveEndingAtZeroStretchedToADurationStartsAtZero)
{
    SetFrameTime(0.25f);
    StateKitFSM* component = AddCurve({{"type", "AnimateFloatV2"}, {"floatVariable", Bound("x")},
                                       {"animCurve", Curve({{0, 3, 0, 0}})}, {"calculation", 1}, {"time", 0.5}},
                                      0.0f);
    RunFrames(2);
    EXPECT_EQ(X(component), 3.0f);
    RunFrames(2);
    EXPECT_EQ(ActiveState(component), "Done");
}

TEST_F(CurveActionsTest, ARampRisesByTheDistanceWhicheverWayItRunsAndTheCurveDeformsIt)
{
    SetFrameTime(0.25f);
    StateKitFSM* down = AddCurve({{"type", "CurveFloat"}, {"floatVariable", Bound("x")}, {"fromValue", 10.0}, {"toValue", 0.0},
                                  {"animCurve", FlatZero()}, {"calculation", 1}},
                                 0.0f);
    // A subtracted curve peaking at 2 halfway dips the ramp by 2 there.
    StateKitFSM* dipped = AddCurve({{"type", "CurveFloat"}, {"floatVariable", Bound("x")}, {"fromValue", 0.0}, {"toValue", 10.0},
                                    {"animCurve", Curve({{0, 0, 0, 0}, {0.5, 2, 0, 0}, {1, 0, 0, 0}})}, {"calculation", 2}},
                                   0.0f);
    // No curve: the bare ramp over one second.
    StateKitFSM* bare = AddCurve({{"type", "CurveFloat"}, {"floatVariable", Bound("x")}, {"fromValue", 2.0}, {"toValue", 6.0}}, 0.0f);
    RunFrames(3);
    EXPECT_EQ(X(dipped), 3.0f);
    EXPECT_EQ(X(bare), 4.0f);
    RunFrames(2);
    EXPECT_EQ(X(down), 20.0f);
    EXPECT_EQ(X(bare), 6.0f);
    RunFrame();
    EXPECT_EQ(ActiveState(down), "Done");
    EXPECT_EQ(ActiveState(bare), "Done");
}

TEST_F(CurveActionsTest, TheDeformationDivisionsStoreTheLargestFloatForAZeroDivisor)
{
    SetFrameTime(0.25f);
    // Dividing the curve by a ramp of nothing (equal ends).
    StateKitFSM* still = AddCurve({{"type", "CurveFloat"}, {"floatVariable", Bound("x")}, {"fromValue", 3.0}, {"toValue", 3.0},
                                   {"animCurve", Rising()}, {"calculation", 6}},
                                  0.0f);
    // A start of 0 is no zero divisor for the curve's value over the ramp: 0 + 0.25 / 2.5.
    StateKitFSM* fromZero = AddCurve({{"type", "CurveFloat"}, {"floatVariable", Bound("x")}, {"fromValue", 0.0},
                                      {"toValue", 10.0}, {"animCurve", Rising()}, {"calculation", 6}},
                                     0.0f);
    StateKitFSM* byZeroCurve = AddCurve({{"type", "CurveFloat"}, {"floatVariable", Bound("x")}, {"fromValue", 0.0},
                                         {"toValue", 10.0}, {"animCurve", FlatZero()}, {"calculation", 5}},
                                        0.0f);
    RunFrames(2);
    EXPECT_EQ(X(still), kLargest);
    EXPECT_FLOAT_EQ(X(fromZero), 0.1f);
    EXPECT_EQ(X(byZeroCurve), kLargest);
}

TEST_F(CurveActionsTest, VectorAndColourCurvesWorkPerComponentAndEmptyCurvesEndAfterASecond)
{
    SetFrameTime(0.25f);
    StateKitFSM* component = AddMachine(
        NewGameObject("Components"),
        Machine("curves",
                {State("Run",
                       {{{"type", "AnimateVector3"}, {"vectorVariable", Bound("v")}, {"curveY", Rising()}, {"calculationY", 1}},
                        {{"type", "CurveColor"}, {"colorVariable", Bound("c")}, {"fromValue", {0, 0, 0, 1}},
                         {"toValue", {1, 0, 0, 1}}, {"curveR", FlatZero()}, {"calculationR", 4}}},
                       {Transition("FINISHED", "Done")}),
                 State("Done", Json::array())},
                {Var("v", "vector3", {7, 7, 7}), Var("c", "color", {9, 9, 9, 9})}));
    RunFrames(3);
    const RevazErevav::Vector3 v = ValueOf<FsmVector3>(component, "v");
    EXPECT_EQ(v.x, 7.0f);
    EXPECT_EQ(v.y, 0.5f);
    EXPECT_EQ(ValueOf<FsmColor>(component, "c").r, 0.0f);
    EXPECT_EQ(ValueOf<FsmColor>(component, "c").g, 0.0f);
    RunFrames(4);
    EXPECT_EQ(ActiveState(component), "Done");
    EXPECT_EQ(ValueOf<FsmVector3>(component, "v").y, 1.0f);
}

// Stored data always holds a curve parameter: one never given is a curve without keys, read as 0.
TEST_F(CurveActionsTest, SamplingReadsTheCurveAndAnUngivenOneReadsZero)
{
    StateKitFSM* component = RunInState(
        {{{"type", "SampleCurve"}, {"curve", Curve({{0, 0, 2, 2}, {2, 4, 2, 2}})}, {"sampleAt", 1.5}, {"storeValue", Bound("s")}},
         {{"type", "SampleCurve"}, {"sampleAt", 1.0}, {"storeValue", Bound("unset")}}},
        {Var("s", "float", 0.0), Var("unset", "float", -1.0)});
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "s"), 3.0f);
    EXPECT_EQ(ValueOf<FsmFloat>(component, "unset"), 0.0f);
}
}

namespace StateActionsTests
{
TEST_F(CurveActionsTest, AMisshapenCurveStopsTheMachineWithItsPlace)
{
    for (const Json& curve : {Json{{"keys", 3}}, Json{{"keys", {{0, 1}}}}, Json{{"keys", Json::array()}, {"wrap", 1}}})
    {
        std::string error;
        const Json machine = Machine("bad", State("Run", {{{"type", "SampleCurve"}, {"curve", {{"curve", curve}}}}}));
        EXPECT_EQ(MachineWriter::BuildMachine(machine, nullptr, error), nullptr) << curve.dump();
        EXPECT_NE(error.find("(SampleCurve).curve.curve"), std::string::npos) << error;
    }
}
}
