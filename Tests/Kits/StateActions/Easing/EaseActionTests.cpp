// The easing family in stored machines: the frames of one ease (the idle first update, the eased
// values, the exact end value, the finish one frame later), reversing, delay, speed, real time, the zero
// duration and a type without a curve; and the twenty-eight curves against the table worked out
// from their formulas.
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "Kits/StateActions/Easing/EaseFsmAction.h"
#include "ScriptEngine/Time.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"
#include "Tests/Support/TestPaths.h"

using namespace StateWorks::StateKit;
using StateWorks::StateKit::Actions::EaseFsmAction;

namespace StateActionsTests
{
namespace
{
class EaseActionsTest : public StateActionsTest
{
protected:
    // An EaseFloat from 0 to 10 into "x" (first -1) in state "Run"; its finishEvent "done" leads
    // to "Done".
    StateKitFSM* AddEase(Json fields)
    {
        Json action = {{"type", "EaseFloat"}, {"fromValue", 0.0},  {"toValue", 10.0},
                       {"floatVariable", Bound("x")}, {"finishEvent", "done"}};
        for (auto& [key, value] : fields.items())
            action[key] = value;
        return AddMachine(NewGameObject("Easer"),
                          Machine("ease", {State("Run", {action}, {Transition("done", "Done")}), State("Done", Json::array())},
                                  {Var("x", "float", -1.0)}));
    }

    float X(StateKitFSM* component) { return ValueOf<FsmFloat>(component, "x"); }

    // Frames until the variable first holds the value (at most the limit); -1 when it never does.
    int FramesUntil(StateKitFSM* component, float value, int limit)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            RunFrame();
            if (X(component) == value)
                return frame;
        }
        return -1;
    }
};

// The operation an ease type selects, as the easing actions bind it.
class EasingTable : public EaseFsmAction
{
public:
    using EaseFsmAction::EasingOf;
};
}

TEST_F(EaseActionsTest, ALinearEaseWaitsAFrameRunsASecondWritesTheEndAndFinishesAFrameLater)
{
    SetFrameTime(1.0f / 60.0f);
    StateKitFSM* component = AddEase({{"time", 1.0}});
    RunFrame();
    EXPECT_EQ(X(component), -1.0f);
    RunFrame();
    EXPECT_FLOAT_EQ(X(component), 0.16666667f);
    // Sixty single-precision steps of 1/60 s sum to just under a second: the sixty-first running
    // frame, after the idle first one, is the one on which a second has passed.
    EXPECT_EQ(FramesUntil(component, 10.0f, 100) + 2, 62);
    EXPECT_EQ(ActiveState(component), "Run");
    RunFrame();
    EXPECT_EQ(ActiveState(component), "Done");
    EXPECT_EQ(X(component), 10.0f);
}

TEST_F(EaseActionsTest, AReversedEaseRunsFromTheEndDownAndEndsExactlyOnTheStart)
{
    StateKitFSM* component = AddEase({{"fromValue", 3.0}, {"toValue", 7.0}, {"reverse", true}, {"time", 0.5}});
    RunFrames(2);
    EXPECT_NEAR(X(component), 7.0f - 4.0f * 0.04f, 1e-5f);
    EXPECT_GT(FramesUntil(component, 3.0f, 40), 0);
    RunFrame();
    EXPECT_EQ(ActiveState(component), "Done");
    EXPECT_EQ(X(component), 3.0f);
}

TEST_F(EaseActionsTest, TheDelayStartsTheEaseOnTheUpdateAfterTheOneThatDroveItBelowZero)
{
    SetFrameTime(0.125f);
    StateKitFSM* component = AddEase({{"time", 1.0}, {"delay", 0.5}});
    // 0.5 counts down through 0 at the fourth update and below it at the fifth.
    RunFrames(5);
    EXPECT_EQ(X(component), -1.0f);
    RunFrame();
    EXPECT_EQ(X(component), 1.25f);
}

// With the game's time stopped an ease in game time never leaves its delay, while one in real
// time runs its second of real time and ends on its end value.
TEST_F(EaseActionsTest, ARealTimeEaseRunsWhileGameTimeStandsStill)
{
    SetFrameTime(0.25f);
    RevazErevav::Time::set_timeScale(0.0f);
    StateKitFSM* gameTime = AddEase({{"time", 1.0}});
    StateKitFSM* realTime = AddEase({{"time", 1.0}, {"realTime", true}});
    // The clock is read again as the delay ends: the first running frame adds nothing.
    RunFrames(3);
    EXPECT_EQ(X(realTime), 0.0f);
    RunFrame();
    EXPECT_FLOAT_EQ(X(realTime), 2.5f);
    RunFrames(4);
    EXPECT_EQ(ActiveState(realTime), "Done");
    EXPECT_EQ(X(realTime), 10.0f);
    EXPECT_EQ(X(gameTime), -1.0f);
    EXPECT_EQ(ActiveState(gameTime), "Run");
}

TEST_F(EaseActionsTest, SpeedScalesEaseTimeAndAZeroDurationOrNoCurveStillEnds)
{
    // Speed 2 over a one-second ease: 25 frames of 0.02 s after the idle one.
    StateKitFSM* fast = AddEase({{"time", 1.0}, {"speed", 2.0}});
    // A zero duration that no time reaches (speed 0) ends on its first running frame.
    StateKitFSM* zero = AddEase({{"time", 0.0}, {"speed", 0.0}});
    // punch and numbers past it have no curve: the first entry runs linear.
    StateKitFSM* punch = AddEase({{"time", 1.0}, {"easeType", 28}});
    StateKitFSM* beyond = AddEase({{"time", 1.0}, {"easeType", 40}});
    RunFrames(2);
    EXPECT_EQ(X(zero), 10.0f);
    EXPECT_FLOAT_EQ(X(punch), 0.2f);
    EXPECT_FLOAT_EQ(X(beyond), 0.2f);
    EXPECT_FLOAT_EQ(X(fast), 0.4f);
    RunFrame();
    EXPECT_EQ(ActiveState(zero), "Done");
    RunFrames(22);
    EXPECT_LT(X(fast), 10.0f);
    RunFrames(2);
    EXPECT_EQ(X(fast), 10.0f);
    RunFrame();
    EXPECT_EQ(ActiveState(fast), "Done");
}

// NaN would write NaN into the variable every frame (time, speed) or never start the ease
// (delay), holding the state for good: a NaN time is a zero one, a NaN speed or delay none.
TEST_F(EaseActionsTest, ANaNTimeEndsAtOnceAndANaNSpeedOrDelayCountsAsNone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* field;
        float afterTwoFrames;
    } cases[] = {{"time", 10.0f}, {"speed", 0.2f}, {"delay", 0.2f}};
    for (const Case& test : cases)
    {
        Json fields = {{"time", 1.0}};
        fields[test.field] = nan;
        StateKitFSM* component = AddEase(fields);
        RunFrames(2);
        EXPECT_FLOAT_EQ(X(component), test.afterTwoFrames) << test.field;
        RunFrames(60);
        EXPECT_EQ(ActiveState(component), "Done") << test.field;
        EXPECT_EQ(X(component), 10.0f) << test.field;
    }
}

TEST_F(EaseActionsTest, AnOvershootingColourIsWrittenAsItIsAndEndsOnTheTargetColour)
{
    SetFrameTime(0.05f);
    StateKitFSM* component = AddMachine(
        NewGameObject("Colour"),
        Machine("ease",
                {State("Run",
                       {{{"type", "EaseColor"}, {"fromValue", {1, 0, 0, 1}}, {"toValue", {0, 0, 1, 1}},
                         {"colorVariable", Bound("c")}, {"time", 1.0}, {"easeType", 25}, {"finishEvent", "done"}}},
                       {Transition("done", "Done")}),
                 State("Done", Json::array())},
                {Var("c", "color", {0, 0, 0, 0})}));
    float largestBlue = 0.0f;
    for (int frame = 0; frame < 30 && ActiveState(component) == "Run"; ++frame)
    {
        RunFrame();
        largestBlue = std::fmax(largestBlue, ValueOf<FsmColor>(component, "c").b);
    }
    EXPECT_GT(largestBlue, 1.0f);
    EXPECT_EQ(ActiveState(component), "Done");
    const RevazErevav::Color end = ValueOf<FsmColor>(component, "c");
    EXPECT_EQ(end.r, 0.0f);
    EXPECT_EQ(end.g, 0.0f);
    EXPECT_EQ(end.b, 1.0f);
    EXPECT_EQ(end.a, 1.0f);
}

// The end value is read once more at completion: a change during the ease moves only the value
// written then. A None variable still times the event, and each entry starts again from the start.
TEST_F(EaseActionsTest, AChangedEndCountsAtCompletionAndEachEntryStartsAgain)
{
    auto machine = [](Json variable) {
        return Machine("ease",
                       {State("Run",
                              {{{"type", "EaseFloat"}, {"fromValue", 0.0}, {"toValue", Bound("to")},
                                {"floatVariable", variable}, {"time", 0.1}, {"finishEvent", "done"}}},
                              {Transition("done", "Done")}),
                        State("Done", Json::array(), {Transition("again", "Run")})},
                       {Var("x", "float", -1.0), Var("to", "float", 10.0)});
    };
    StateKitFSM* timer = AddMachine(NewGameObject("Timer"), machine(NoneValue()));
    StateKitFSM* component = AddMachine(NewGameObject("Easer"), machine(Bound("x")));
    RunFrames(2);
    EXPECT_FLOAT_EQ(X(component), 2.0f);
    static_cast<FsmFloat*>(Variable(component, "to"))->value = 20.0f;
    RunFrame();
    EXPECT_FLOAT_EQ(X(component), 4.0f) << "the running frames keep the end of the entry";
    RunFrames(10);
    EXPECT_EQ(ActiveState(component), "Done");
    EXPECT_EQ(X(component), 20.0f);
    EXPECT_EQ(ActiveState(timer), "Done");
    EXPECT_EQ(ValueOf<FsmFloat>(timer, "x"), -1.0f);

    component->SendEvent(Text("again"));
    RunFrame();
    EXPECT_EQ(X(component), 20.0f) << "the first update after entry writes nothing";
    RunFrame();
    EXPECT_FLOAT_EQ(X(component), 4.0f);
}

TEST_F(EaseActionsTest, VectorAndRectangleEasesMoveEveryComponent)
{
    SetFrameTime(0.25f);
    StateKitFSM* component = RunInState(
        {{{"type", "EaseVector3"}, {"fromValue", {-2, 0, 4}}, {"toValue", {2, 8, 0}}, {"vector3Variable", Bound("v")}},
         {{"type", "EaseRect"}, {"fromValue", {0, 0, 1, 1}}, {"toValue", {4, 8, 5, 9}}, {"rectVariable", Bound("r")}}},
        {Var("v", "vector3", {0, 0, 0}), Var("r", "rect", {0, 0, 0, 0})}, 3);
    const RevazErevav::Vector3 v = ValueOf<FsmVector3>(component, "v");
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 4.0f);
    EXPECT_EQ(v.z, 2.0f);
    const RevazErevav::Rect r = ValueOf<FsmRect>(component, "r");
    EXPECT_EQ(r.get_x(), 2.0f);
    EXPECT_EQ(r.get_y(), 4.0f);
    EXPECT_EQ(r.get_width(), 3.0f);
    EXPECT_EQ(r.get_height(), 5.0f);
}

TEST(EasingCurvesTest, EveryCurveMatchesTheTableWorkedOutFromItsFormula)
{
    std::ifstream input(TestsSourceDirectory() / "Kits" / "StateActions" / "Fixtures" / "Easings.txt");
    const float times[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.3f};
    std::string line;
    int rows = 0;
    while (std::getline(input, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int32_t type = -1;
        std::string name;
        fields >> type >> name;
        EaseFsmAction::EasingFunction ease = EasingTable::EasingOf(type);
        ASSERT_NE(ease, nullptr) << name;
        for (float t : times)
        {
            std::string text;
            fields >> text;
            const float expected = std::strtof(text.c_str(), nullptr);
            const float actual = ease(0.0f, 1.0f, t);
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(actual)) << name << " at " << t;
            else
                EXPECT_NEAR(actual, expected, 2e-6f * std::fmax(1.0f, std::fabs(expected))) << name << " at " << t;
        }
        ++rows;
    }
    EXPECT_EQ(rows, 28);
    EXPECT_EQ(EasingTable::EasingOf(28), nullptr);
    EXPECT_EQ(EasingTable::EasingOf(-1), nullptr);
    // bounce exactly at the first boundary takes the second row: v = 1/2.75 - 1.5/2.75 squared.
    const float boundary = 0.36363637f;
    const float v = boundary - 0.54545456f;
    EXPECT_EQ(EasingTable::EasingOf(23)(0.0f, 1.0f, boundary), 7.5625f * v * v + 0.75f);
    // elastic gives its ends exactly.
    EXPECT_EQ(EasingTable::EasingOf(27)(2.0f, 5.0f, 0.0f), 2.0f);
    EXPECT_EQ(EasingTable::EasingOf(27)(2.0f, 5.0f, 1.0f), 5.0f);
}
}
