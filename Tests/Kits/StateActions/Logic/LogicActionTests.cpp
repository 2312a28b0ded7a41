// Bool, float and integer actions in stored machines: the results and branches of their tables,
// the change watches across frames, and the switches' parallel lists.
#include <cmath>
#include <limits>

#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;

namespace StateActionsTests
{
namespace
{
// Turns what an action does into something a test can compare. BranchOf maps the events an action
// sends to state names and returns the state the machine ends in, while Run keeps the machine so
// that its variables can be read afterwards. Both build a fresh object and machine per call from a
// JSON description, so rows of a table cannot influence each other. The tests mostly loop over
// local tables of inputs and expected results, and stream the inputs into the failure message
// because the loop shares one assertion.
class LogicActionsTest : public StateActionsTest
{
protected:
    // The state a machine is in after its first frame: its start state runs the action, and the
    // events "a" to "c" lead to the states "A" to "C".
    std::string BranchOf(const Json& action, Json variables = Json::array())
    {
        // The target states hold no actions and get no transitions here, so the first event that
        // arrives decides the result. A result of "Run" therefore means that no event with a
        // transition was sent.
        StateKitFSM* component =
            AddMachine(NewGameObject("Logic"),
                       Machine("logic",
                               {State("Run", {action}, {Transition("a", "A"), Transition("b", "B"), Transition("c", "C")}),
                                State("A", Json::array()), State("B", Json::array()), State("C", Json::array())},
                               std::move(variables)));
        RunFrame();
        // A machine that could not be made gives a name that no expected state has, so the
        // comparison fails with readable text instead of reading through a null pointer.
        return component != nullptr ? ActiveState(component) : "no machine";
    }

    // The machine after the given frames of a state that runs the actions over the variables.
    StateKitFSM* Run(Json actions, Json variables, int frames = 1)
    {
        // The single state gets no transitions, so events cannot move the machine away and the
        // actions stay readable in "Run" for as many frames as the caller asks.
        StateKitFSM* component = AddMachine(NewGameObject("Logic"), Machine("logic", {State("Run", std::move(actions))},
                                                                            std::move(variables)));
        RunFrames(frames);
        return component;
    }
};
}

TEST_F(LogicActionsTest, FloatCompareTakesTheToleranceAsInclusive)
{
    // The difference of the first row, 1.05f - 1.0f, is slightly under 0.05f in single precision.
    // The exact edge is the row 1, 1, 0: a difference of 0 against a tolerance of 0 still counts
    // as equal. With a tolerance of -1 equal inputs are neither within it nor less nor greater, so
    // no event goes out.
    struct Case
    {
        float a, b, tolerance;
        const char* state;
    } cases[] = {{1.0f, 1.05f, 0.05f, "A"}, {1.0f, 1.05f, 0.04f, "B"}, {2.0f, 1.0f, 0.0f, "C"},
                 {1.0f, 1.0f, 0.0f, "A"},   {1.0f, 1.0f, -1.0f, "Run"}};
    for (const Case& test : cases)
        EXPECT_EQ(BranchOf({{"type", "FloatCompare"}, {"float1", test.a}, {"float2", test.b},
                            {"tolerance", test.tolerance}, {"equal", "a"}, {"lessThan", "b"},
                            {"greaterThan", "c"}}),
                  test.state)
            << test.a << " " << test.b << " " << test.tolerance;
}

TEST_F(LogicActionsTest, SwitchesSendTheEventOfTheFirstMatchingEntry)
{
    // For the value 5 and the limits 3, 5, 10 the tests are 5 < 3, 5 < 5 and 5 < 10, so only the
    // third holds and "c" is sent: a limit itself is outside its entry. The value 20 is below none
    // of them. In the integer rows 2 occurs twice and the earlier index 1 wins. The text rows tell
    // "Go" from "go".
    struct Case
    {
        Json action;
        const char* state;
    } cases[] = {
        // Entry i of a float switch takes the values below it that no earlier entry took.
        {{{"type", "FloatSwitch"}, {"floatVariable", 5.0}, {"lessThan", {3.0, 5.0, 10.0}}, {"sendEvent", {"a", "b", "c"}}},
         "C"},
        {{{"type", "FloatSwitch"}, {"floatVariable", 20.0}, {"lessThan", {3.0, 5.0, 10.0}}, {"sendEvent", {"a", "b", "c"}}},
         "Run"},
        {{{"type", "FloatSwitch"}, {"floatVariable", NoneValue()}, {"lessThan", {3.0}}, {"sendEvent", {"a"}}}, "Run"},
        {{{"type", "IntSwitch"}, {"intVariable", 2}, {"compareTo", {1, 2, 2}}, {"sendEvent", {"a", "b", "c"}}}, "B"},
        {{{"type", "StringSwitch"}, {"stringVariable", "go"}, {"compareTo", {"Go", "go"}}, {"sendEvent", {"a", "b"}}},
         "B"},
        // The lists are parallel: a match without its event sends nothing and ends the search.
        {{{"type", "IntSwitch"}, {"intVariable", 2}, {"compareTo", {1, 2, 2}}, {"sendEvent", {"a"}}}, "Run"},
        {{{"type", "StringSwitch"}, {"stringVariable", "x"}, {"compareTo", {"x"}}, {"sendEvent", Json::array()}},
         "Run"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(BranchOf(test.action), test.state) << test.action.dump();
}

// The wrapped rows are ones that plain C++ int arithmetic leaves undefined: the largest value plus
// 1, the smallest minus 1, and the smallest divided by -1. An implementation has to get these
// results without relying on signed overflow.
TEST_F(LogicActionsTest, IntegerOperatorsWrapAndDivideTowardZeroWithZeroForAZeroDivisor)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // 65536 * 65536 is 2^32, whose low 32 bits are 0. -7 / 2 gives -3, not the -4 of a rounding
    // down. Operations 4 and 5 pick the smaller and the larger of 3 and -4.
    struct Case
    {
        int32_t a, b, operation, result;
    } cases[] = {{7, 2, 3, 3},         {-7, 2, 3, -3}, {7, 0, 3, 0},     {kMin, -1, 3, kMin}, {kMax, 1, 0, kMin},
                 {kMin, 1, 1, kMax},   {65536, 65536, 2, 0},             {3, -4, 4, -4},      {3, -4, 5, 3},
                 {3, 4, 9, 99}}; // an operation outside 0-5 stores nothing
    for (const Case& test : cases)
    {
        // The result starts at 99, a value that no computed row expects. That tells a stored 0, as
        // for 7 / 0, from a store that did not happen.
        StateKitFSM* component = Run({{{"type", "IntOperator"}, {"integer1", test.a}, {"integer2", test.b},
                                       {"operation", test.operation}, {"storeResult", Bound("result")}}},
                                     {Var("result", "int", 99)});
        EXPECT_EQ(ValueOf<FsmInt>(component, "result"), test.result) << test.a << " op" << test.operation << " " << test.b;
    }
}

TEST_F(LogicActionsTest, FloatArithmeticIsPlainSinglePrecision)
{
    // Each row leaves out the bound variable, which the loop adds. The per-second row adds 10 *
    // 0.02 = 0.2 to 1. It has no "everyFrame", so the sum is made once and ends at 1.2 although
    // the state is also updated in that frame. In the clamp rows 0 is below 5 and becomes 5
    // without being held to the maximum 1 afterwards, while 9 passes the minimum test and is cut
    // to 1.
    struct Case
    {
        Json action;
        float start, result;
    } cases[] = {
        {{{"type", "FloatAbs"}}, -0.0f, 0.0f},
        {{{"type", "FloatAdd"}, {"add", 10.0}, {"perSecond", true}}, 1.0f, 1.2f}, // a frame of 0.02 s
        {{{"type", "FloatSubtract"}, {"subtract", 0.5}}, 1.0f, 0.5f},
        {{{"type", "FloatMultiply"}, {"multiplyBy", 3.0}}, 2.0f, 6.0f},
        {{{"type", "FloatDivide"}, {"divideBy", 0.0}}, 1.0f, std::numeric_limits<float>::infinity()},
        // The minimum is tested first: with min above max a value below min becomes min.
        {{{"type", "FloatClamp"}, {"minValue", 5.0}, {"maxValue", 1.0}}, 0.0f, 5.0f},
        {{{"type", "FloatClamp"}, {"minValue", 5.0}, {"maxValue", 1.0}}, 9.0f, 1.0f},
    };
    for (Case& test : cases)
    {
        // Writing the binding into the row is why the loop takes its cases by non-const reference.
        test.action["floatVariable"] = Bound("x");
        StateKitFSM* component = Run({test.action}, {Var("x", "float", test.start)});
        const float result = ValueOf<FsmFloat>(component, "x");
        EXPECT_FLOAT_EQ(result, test.result) << test.action.dump();
        // -0.0f and 0.0f compare equal, so the check above would accept a negative zero from
        // FloatAbs. The sign bit is what tells them apart.
        EXPECT_FALSE(std::signbit(result) && test.result == 0.0f) << test.action.dump();
    }
    // 0 / 0 is kept out of the table because NaN equals nothing, itself included, and would fail
    // any equality check.
    StateKitFSM* nan = Run({{{"type", "FloatDivide"}, {"floatVariable", Bound("x")}, {"divideBy", 0.0}}},
                           {Var("x", "float", 0.0)});
    EXPECT_TRUE(std::isnan(ValueOf<FsmFloat>(nan, "x")));
    // The machine is still in its state after storing a NaN.
    EXPECT_EQ(ActiveState(nan), "Run");
}

// Zero and negative zero are equal in a comparison yet differ in the sign bit, so a tie between
// them reveals which operand was returned. std::min and std::max return the first of two equal
// arguments, so using them with the operands in this order would fail here.
TEST_F(LogicActionsTest, FloatOperatorMinAndMaxTakeTheSecondOnATie)
{
    for (int32_t operation : {4, 5})
    {
        // The result starts at 7, whose sign bit is clear, so an operation that stores nothing
        // fails as well.
        StateKitFSM* component =
            Run({{{"type", "FloatOperator"}, {"float1", Bound("x")}, {"float2", Bound("y")}, {"operation", operation},
                  {"storeResult", Bound("result")}}},
                {Var("x", "float", 0.0), Var("y", "float", -0.0), Var("result", "float", 7.0)});
        EXPECT_TRUE(std::signbit(ValueOf<FsmFloat>(component, "result"))) << operation;
    }
}

TEST_F(LogicActionsTest, EveryFrameRepeatsTheWorkAndAddsUp)
{
    // Each run of the list action adds 1 + 2 = 3 to the sum. Over three frames it runs four times,
    // which gives 12. The integer action has no "everyFrame" and shows the contrast within the
    // same state.
    StateKitFSM* component = Run({{{"type", "FloatAddMutiple"},
                                   {"floatVariables", {1.0, 2.0}},
                                   {"addTo", Bound("sum")},
                                   {"everyFrame", true}},
                                  {{"type", "IntAdd"}, {"intVariable", Bound("count")}, {"add", 1}}},
                                 {Var("sum", "float", 0.0), Var("count", "int", 0)}, 3);
    // The machine starts in the first frame's Start and updates in that frame too: one entry and
    // three updates. The integer add ran once and finished.
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "sum"), 12.0f);
    EXPECT_EQ(ValueOf<FsmInt>(component, "count"), 1);
}

TEST_F(LogicActionsTest, ClampsCompareAndSignTest)
{
    // The sign test puts zero on the positive side, and -0.0 with it, since -0.0 < 0 is false. The
    // value -1e-30 is still representable in single precision, so it is not lost to zero and
    // counts as negative. The third row leaves its other two events unset.
    struct Case
    {
        Json action;
        const char* state;
    } cases[] = {
        {{{"type", "IntCompare"}, {"integer1", 3}, {"integer2", 3}, {"equal", "a"}, {"lessThan", "b"}}, "A"},
        {{{"type", "IntCompare"}, {"integer1", 2}, {"integer2", 3}, {"equal", "a"}, {"lessThan", "b"}}, "B"},
        {{{"type", "IntCompare"}, {"integer1", 4}, {"integer2", 3}, {"greaterThan", "c"}}, "C"},
        {{{"type", "FloatSignTest"}, {"floatValue", 0.0}, {"isPositive", "a"}, {"isNegative", "b"}}, "A"},
        {{{"type", "FloatSignTest"}, {"floatValue", -0.0}, {"isPositive", "a"}, {"isNegative", "b"}}, "A"},
        {{{"type", "FloatSignTest"}, {"floatValue", -1e-30}, {"isPositive", "a"}, {"isNegative", "b"}}, "B"},
        {{{"type", "BoolTest"}, {"boolVariable", false}, {"isTrue", "a"}, {"isFalse", "b"}}, "B"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(BranchOf(test.action), test.state) << test.action.dump();

    // Same order of tests as for the float clamp: 0 is below the minimum and becomes 5, even
    // though 5 lies above the maximum of 1.
    StateKitFSM* low = Run({{{"type", "IntClamp"}, {"intVariable", Bound("x")}, {"minValue", 5}, {"maxValue", 1}}},
                           {Var("x", "int", 0)});
    EXPECT_EQ(ValueOf<FsmInt>(low, "x"), 5);
    StateKitFSM* high = Run({{{"type", "IntClamp"}, {"intVariable", Bound("x")}, {"minValue", 5}, {"maxValue", 1}}},
                            {Var("x", "int", 9)});
    EXPECT_EQ(ValueOf<FsmInt>(high, "x"), 1);
}

TEST_F(LogicActionsTest, BoolListsLeaveAnEmptyListAloneAndStopAtTheFirstDecidingEntry)
{
    // An empty list neither stores nor sends, even for "all" and "none", which plain logic would
    // call true of an empty list. With entries, the event goes out only when the stored result is
    // true: {true, false} under BoolAllTrue stores false and stays in "Run".
    struct Case
    {
        const char* type;
        Json entries;
        bool result;
        const char* state;
    } cases[] = {
        {"BoolAllTrue", Json::array(), true, "Run"},  {"BoolAnyTrue", Json::array(), true, "Run"},
        {"BoolNoneTrue", Json::array(), true, "Run"}, {"BoolAllTrue", {true, false}, false, "Run"},
        {"BoolAllTrue", {true, true}, true, "A"},     {"BoolAnyTrue", {false, false}, false, "Run"},
        {"BoolAnyTrue", {false, true}, true, "A"},    {"BoolNoneTrue", {false, false}, true, "A"},
        {"BoolNoneTrue", {false, true}, false, "Run"},
    };
    for (const Case& test : cases)
    {
        // The result variable starts true, so an untouched result reads true.
        StateKitFSM* component = AddMachine(
            NewGameObject("Bools"),
            Machine("bools",
                    {State("Run",
                           {{{"type", test.type}, {"boolVariables", test.entries}, {"sendEvent", "a"},
                             {"storeResult", Bound("result")}}},
                           {Transition("a", "A")}),
                     State("A", Json::array())},
                    {Var("result", "bool", true)}));
        RunFrame();
        EXPECT_EQ(ValueOf<FsmBool>(component, "result"), test.result) << test.type << " " << test.entries.dump();
        // The state separates the two ways the result can read true: {true, true} computes it and
        // moves to "A", while an empty list leaves the initial value and stays in "Run".
        EXPECT_EQ(ActiveState(component), test.state) << test.type << " " << test.entries.dump();
    }
}

TEST_F(LogicActionsTest, BoolOperatorTable)
{
    // The result starts false, so the rows that expect true show that a value was stored.
    // Operation 7 with two true inputs leaves the false as it was.
    struct Case
    {
        bool a, b;
        int32_t operation;
        bool result;
    } cases[] = {{true, true, 1, false}, {false, true, 1, true},  {true, false, 0, false}, {false, true, 2, true},
                 {true, true, 3, false}, {true, false, 3, true}, {true, true, 7, false}};
    for (const Case& test : cases)
    {
        StateKitFSM* component = Run({{{"type", "BoolOperator"}, {"bool1", test.a}, {"bool2", test.b},
                                       {"operation", test.operation}, {"storeResult", Bound("result")}}},
                                     {Var("result", "bool", false)});
        EXPECT_EQ(ValueOf<FsmBool>(component, "result"), test.result) << test.a << test.b << test.operation;
    }
}

TEST_F(LogicActionsTest, ChangeWatchesReportAgainstTheirReferenceValue)
{
    // Each frame: flip the watched variables first, then the watches look; the watches run in a
    // second state entered once, so their reference is the value at that entry.
    StateKitFSM* component = AddMachine(
        NewGameObject("Watch"),
        Machine("watch",
                {State("Start", {{{"type", "NextFrameEvent"}, {"sendEvent", "go"}}}, {Transition("go", "Watch")}),
                 State("Watch",
                       {{{"type", "BoolChanged"}, {"boolVariable", Bound("flag")}, {"storeResult", Bound("boolSeen")}},
                        {{"type", "IntChanged"}, {"intVariable", Bound("count")}, {"storeResult", Bound("intSeen")}},
                        {{"type", "FloatChanged"}, {"floatVariable", NoneValue()}}})},
                {Var("flag", "bool", false), Var("count", "int", 0), Var("boolSeen", "bool", false),
                 Var("intSeen", "bool", false)}));
    // The two frames take the machine through "Start" into "Watch" while the variables still hold
    // false and 0, which become the first reference values. The steps below depend on that entry
    // being over.
    RunFrames(2);
    ASSERT_EQ(ActiveState(component), "Watch");
    // These point at the machine's live variables, the same ones the watches are bound to, so a
    // write here is what the next frame compares.
    auto* flag = static_cast<FsmBool*>(Variable(component, "flag"));
    auto* count = static_cast<FsmInt*>(Variable(component, "count"));
    // The two watches treat their reference differently. The bool one keeps the value from the
    // entry: a flag that stays true goes on reporting true in steps two to four, and stops only
    // when it is false again. The integer one moves its reference on: 0 to 1 and 1 to 2 report
    // true, but a second frame at 2 reports false.
    struct Step
    {
        bool flag;
        int32_t count;
        bool boolSeen, intSeen;
    } steps[] = {{false, 0, false, false}, {true, 1, true, true}, {true, 2, true, true},
                 {true, 2, true, false},   {false, 2, false, false}};
    for (const Step& step : steps)
    {
        // Both values are written before the frame, so the watches see them in that same frame and
        // store their answer for the checks after it.
        flag->value = step.flag;
        count->value = step.count;
        RunFrame();
        EXPECT_EQ(ValueOf<FsmBool>(component, "boolSeen"), step.boolSeen) << step.flag << " " << step.count;
        EXPECT_EQ(ValueOf<FsmBool>(component, "intSeen"), step.intSeen) << step.flag << " " << step.count;
    }
}

TEST_F(LogicActionsTest, BoolFlipFlipsOnceAndAStateOfDisabledOrFinishedActionsFinishes)
{
    // No action here sends FINISHED. The transition is taken because the state's only action has
    // finished, which also ends any chance of a second flip.
    StateKitFSM* component = AddMachine(
        NewGameObject("Flip"),
        Machine("flip", {State("Run", {{{"type", "BoolFlip"}, {"boolVariable", Bound("flag")}}}, {Transition("FINISHED", "Done")}),
                         State("Done", Json::array())},
                {Var("flag", "bool", false)}));
    // More frames than needed, so that a repeated flip or a later change of state would show.
    RunFrames(3);
    EXPECT_TRUE(ValueOf<FsmBool>(component, "flag"));
    EXPECT_EQ(ActiveState(component), "Done");
}
}
