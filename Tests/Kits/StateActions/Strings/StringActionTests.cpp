// String and conversion actions in stored machines: building, formatting, parts, lengths,
// replacing, comparing and watching text; conversions with their roundings and formats; and the
// platform errors that end a machine's pass while the variable keeps its value.
#include <cstdint>
#include <limits>

#include "Kits/StateActions/Strings/StringActions.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;

namespace StateActionsTests
{
namespace
{
// Fixture for the string tests. TextResult puts one action in a one-state machine, points the
// action's output field at a string variable, runs it and reads the variable back as UTF-8. The
// variable starts as "unset", so an action that writes nothing can't pass for one that stored the
// expected text.
class StringActionsTest : public StateActionsTest
{
protected:
    // The text in "result" after the action ran once with it as its result.
    std::string TextResult(Json action, const char* resultField = "storeResult")
    {
        // The action was passed by value, so adding the output field here leaves the caller's
        // table entry unchanged, and a failure message dumps the case as it was written.
        action[resultField] = Bound("result");
        return UTF8(ValueOf<FsmString>(RunInState({action}, {Var("result", "string", "unset")}), "result"));
    }
};
}

TEST_F(StringActionsTest, TextResults)
{
    // The entries leave out the output field, which TextResult adds. Inside "variables" the type
    // number goes with the value field in use: 0 with floatValue, 1 with intValue, 4 with
    // stringValue. "{0,4}" pads "ab" on the left to four characters, and a doubled brace prints as
    // one. Replacing "aa" in "aaa" gives "ba", since matches are taken from the left and don't
    // overlap. Taking three from position 1 of "héllo" gives "éll", so positions count characters
    // and not UTF-8 bytes.
    struct Case
    {
        Json action;
        const char* result;
    } cases[] = {
        // The separator follows every part, the last one included; an empty slot adds nothing.
        {{{"type", "BuildString"}, {"stringParts", {"a", "b", "c"}}, {"separator", "-"}}, "a-b-c-"},
        {{{"type", "BuildString"}, {"stringParts", {"a", "b"}}, {"separator", ""}}, "ab"},
        {{{"type", "BuildString"}, {"stringParts", Json::array()}, {"separator", "-"}}, ""},
        {{{"type", "BuildString"}, {"stringParts", {nullptr, "b"}}, {"separator", "+"}}, "+b+"},
        {{{"type", "FormatString"}, {"format", "{0} of {1}"},
          {"variables", {{{"type", 1}, {"intValue", 3}}, {{"type", 1}, {"intValue", 5}}}}},
         "3 of 5"},
        {{{"type", "FormatString"}, {"format", "{0,4}|{{{1:F2}}}"},
          {"variables", {{{"type", 4}, {"stringValue", "ab"}}, {{"type", 0}, {"floatValue", 1.5}}}}},
         "  ab|{1.50}"},
        {{{"type", "GetStringLeft"}, {"stringVariable", "abcdef"}, {"charCount", 2}}, "ab"},
        {{{"type", "GetStringRight"}, {"stringVariable", "abcdef"}, {"charCount", 2}}, "ef"},
        {{{"type", "GetStringRight"}, {"stringVariable", "abcdef"}, {"charCount", 0}}, ""},
        {{{"type", "GetSubstring"}, {"stringVariable", "héllo"}}, "h"},
        {{{"type", "GetSubstring"}, {"stringVariable", "héllo"}, {"startIndex", 1}, {"length", 3}}, "éll"},
        {{{"type", "StringReplace"}, {"stringVariable", "aaa"}, {"replace", "aa"}, {"with", "b"}}, "ba"},
        {{{"type", "StringReplace"}, {"stringVariable", "a.b.c"}, {"replace", "."}, {"with", nullptr}}, "abc"},
        {{{"type", "ConvertBoolToString"}, {"boolVariable", true}}, "True"},
        {{{"type", "ConvertBoolToString"}, {"boolVariable", false}}, "False"},
        {{{"type", "ConvertIntToString"}, {"intVariable", -42}, {"format", ""}}, "-42"},
        {{{"type", "ConvertIntToString"}, {"intVariable", 42}, {"format", "D4"}}, "0042"},
        {{{"type", "ConvertFloatToString"}, {"floatVariable", 0.1}, {"format", NoneValue()}}, "0.1"},
        {{{"type", "ConvertFloatToString"}, {"floatVariable", 2.5}, {"format", "F2"}}, "2.50"},
    };
    for (const Case& test : cases)
    {
        // The conversions write their text to stringVariable. The string actions that take a text
        // read it from that same field, so their output must go to storeResult, or the binding
        // would replace the input under test. Searching backwards from position 0 makes rfind a
        // plain prefix check.
        const char* field = std::string(test.action["type"]).rfind("Convert", 0) == 0 ? "stringVariable" : "storeResult";
        EXPECT_EQ(TextResult(test.action, field), test.result) << test.action.dump();
    }
}

TEST_F(StringActionsTest, AResetBuildStringJoinsItsPartsWithNoSeparator)
{
    // Created without a machine, so the fields hold what Reset gives them and not values read from
    // a stored action. That is why Reset and OnEnter are called by hand, in that order.
    auto* build = ScriptNew<Actions::BuildString>();
    build->Reset();
    // Stops the test here on a null separator, which the next line would dereference.
    ASSERT_NE(build->separator, nullptr);
    EXPECT_EQ(UTF8(build->separator->value), "");
    (*build->stringParts)[0] = FsmString::op_Implicit(Text("a"));
    (*build->stringParts)[2] = FsmString::op_Implicit(Text("c"));
    // Slots 0 and 2 were filled and slot 1 is as Reset left it, so Reset must provide at least
    // three slots and the untouched one must add nothing: "a" and "c" join to "ac".
    build->storeResult = FsmString::op_Implicit(Text("unset"));
    build->OnEnter();
    EXPECT_EQ(UTF8(build->storeResult->value), "ac");
    EXPECT_TRUE(build->finished);
}

TEST_F(StringActionsTest, ComparesSearchesAndLengths)
{
    // StringCompare is expected to be case sensitive: "Abc" and "abc" differ. StringContains needs
    // the letters in order, so "cb" isn't found in "abc".
    struct Case
    {
        Json action;
        bool result;
    } cases[] = {
        {{{"type", "StringCompare"}, {"stringVariable", "Abc"}, {"compareTo", "abc"}}, false},
        {{{"type", "StringCompare"}, {"stringVariable", "abc"}, {"compareTo", "abc"}}, true},
        {{{"type", "StringContains"}, {"stringVariable", "abc"}, {"containsString", ""}}, true},
        {{{"type", "StringContains"}, {"stringVariable", "abc"}, {"containsString", "bc"}}, true},
        {{{"type", "StringContains"}, {"stringVariable", "abc"}, {"containsString", "cb"}}, false},
    };
    for (const Case& test : cases)
    {
        Json action = test.action;
        action["storeResult"] = Bound("result");
        // The variable starts as the opposite of the expected answer. When false is expected it
        // starts true, so an action that stores nothing fails in either direction.
        StateKitFSM* component = RunInState({action}, {Var("result", "bool", !test.result)});
        EXPECT_EQ(ValueOf<FsmBool>(component, "result"), test.result) << test.action.dump();
    }
    // The length is in characters: "héllo" counts 5, though the accented letter takes two bytes in
    // UTF-8 and the byte count would be 6.
    StateKitFSM* length = RunInState({{{"type", "GetStringLength"}, {"stringVariable", "héllo"},
                                       {"storeResult", Bound("length")}}},
                                     {Var("length", "int", 0)});
    EXPECT_EQ(ValueOf<FsmInt>(length, "length"), 5);
}

TEST_F(StringActionsTest, AMalformedFormatIsTheActionsErrorAndFinishesIt)
{
    // Two values fill indexes 0 and 1, so "{2}" points past the end and formatting fails.
    // everyFrame is on to show that the failure finishes an action that would otherwise run again
    // in the next frame.
    StateKitFSM* component = AddMachine(
        NewGameObject("Format"),
        Machine("format", {State("Run", {{{"type", "FormatString"}, {"format", "{2}"}, {"everyFrame", true},
                                          {"variables", {{{"type", 1}, {"intValue", 3}}, {{"type", 1}, {"intValue", 5}}}},
                                          {"storeResult", Bound("result")}}})},
                {Var("result", "string", "kept")}));
    EnableMachineLogs();
    // The second frame matters: an action still running would fail again there and leave a second
    // error, which the count of one below would catch.
    RunFrames(2);
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "result")), "kept");
    EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Run", 0)->finished);
    const std::vector<std::string> errors = ConsoleTexts('E');
    ASSERT_EQ(errors.size(), 1u);
    // The report starts with the action's name, then the platform's message. Only the start of the
    // message is matched, so text after it may vary.
    EXPECT_NE(errors[0].find("FormatString : Index (zero based) must be greater than or equal to zero"),
              std::string::npos)
        << errors[0];
}

TEST_F(StringActionsTest, StringChangedKeepsReportingAChangeFromItsEntryValue)
{
    // The watched field must be bound to "text" and not given as a literal, because the test
    // changes the variable from outside while the state is active.
    StateKitFSM* component = AddMachine(
        NewGameObject("Watch"),
        Machine("watch", {State("Watch", {{{"type", "StringChanged"}, {"stringVariable", Bound("text")},
                                           {"changedEvent", "changed"}, {"storeResult", Bound("seen")}}},
                                {Transition("changed", "Changed")}),
                          State("Changed", Json::array())},
                {Var("text", "string", "a"), Var("seen", "bool", false)}));
    // The first frame runs with the value the state was entered with, "a". Nothing differs from it
    // yet, so no change may be reported.
    RunFrame();
    EXPECT_FALSE(ValueOf<FsmBool>(component, "seen"));
    // Writes straight into the machine's variable, with no action involved. The next frame must
    // see "b" against "a", store true and send the event that leads to "Changed".
    static_cast<FsmString*>(Variable(component, "text"))->value = Text("b");
    RunFrame();
    EXPECT_TRUE(ValueOf<FsmBool>(component, "seen"));
    EXPECT_EQ(ActiveState(component), "Changed");
}

TEST_F(StringActionsTest, FloatToIntRoundsDownUpOrToTheNearestAwayFromZero)
{
    // The nearest column sends halves away from zero: 2.5 gives 3 and -0.5 gives -1, where
    // rounding halves to even would give 2 and 0. 0.49999997 is the float just below one half;
    // adding 0.5 and rounding down in float arithmetic would give 1, but 0 is expected. 3e9 is
    // above the int range and must stop at the largest int in each mode.
    struct Case
    {
        float value;
        int32_t down, up, nearest;
    } cases[] = {{1.5f, 1, 2, 2},          {-1.5f, -2, -1, -2}, {2.5f, 2, 3, 3},
                 {0.49999997f, 0, 1, 0},   {-0.5f, -1, 0, -1},  {3e9f, std::numeric_limits<int32_t>::max(),
                                                                   std::numeric_limits<int32_t>::max(),
                                                                   std::numeric_limits<int32_t>::max()}};
    for (const Case& test : cases)
    {
        // The order is the action's own numbering of its modes, 0 down, 1 up and 2 nearest,
        // because the loop counter is both the index here and the stored "rounding" value.
        const int32_t expected[] = {test.down, test.up, test.nearest};
        for (int32_t rounding = 0; rounding < 3; ++rounding)
        {
            // The result starts at 99, which no case expects, so a conversion that stores nothing
            // is noticed.
            StateKitFSM* component = RunInState({{{"type", "ConvertFloatToInt"}, {"floatVariable", test.value},
                                                  {"intVariable", Bound("result")}, {"rounding", rounding}}},
                                                {Var("result", "int", 99)});
            EXPECT_EQ(ValueOf<FsmInt>(component, "result"), expected[rounding]) << test.value << " " << rounding;
        }
    }
}

TEST_F(StringActionsTest, OtherConversions)
{
    // Six conversions share one state and each has its own variable, so one frame runs them in
    // list order without one disturbing another. Where a start value could hide a missing write it
    // differs from the result: "truncated" starts at 5 because 0 is expected.
    StateKitFSM* component = RunInState(
        {{{"type", "ConvertBoolToColor"}, {"boolVariable", false}, {"colorVariable", Bound("color")}},
         {{"type", "ConvertBoolToFloat"}, {"boolVariable", true}, {"floatVariable", Bound("number")}},
         {{"type", "ConvertBoolToInt"}, {"boolVariable", true}, {"intVariable", Bound("whole")}, {"trueValue", 7}},
         {{"type", "ConvertIntToFloat"}, {"intVariable", 16777217}, {"floatVariable", Bound("rounded")}},
         {{"type", "ConvertStringToInt"}, {"stringVariable", " -12 "}, {"intVariable", Bound("parsed")}},
         {{"type", "SetIntFromFloat"}, {"floatValue", -0.5}, {"intVariable", Bound("truncated")}}},
        {Var("color", "color", {1, 1, 1, 1}), Var("number", "float", 0.0), Var("whole", "int", 0),
         Var("rounded", "float", 0.0), Var("parsed", "int", 0), Var("truncated", "int", 5)});
    // The colour starts white, so a sum of 0 shows that false wrote black over it. The alpha stays
    // at 1, which keeps the black opaque.
    const RevazErevav::Color color = ValueOf<FsmColor>(component, "color");
    EXPECT_EQ(color.r + color.g + color.b, 0.0f);
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "number"), 1.0f);
    EXPECT_EQ(ValueOf<FsmInt>(component, "whole"), 7);
    // 16777217 is 2^24 + 1, the first whole number a float can't hold, and it rounds to 16777216.
    EXPECT_EQ(ValueOf<FsmFloat>(component, "rounded"), 16777216.0f);
    // Spaces around the number are accepted when it is parsed.
    EXPECT_EQ(ValueOf<FsmInt>(component, "parsed"), -12);
    // SetIntFromFloat cuts towards zero, so -0.5 becomes 0, where ConvertFloatToInt gives -1 for
    // both down and nearest.
    EXPECT_EQ(ValueOf<FsmInt>(component, "truncated"), 0);
}

TEST_F(StringActionsTest, APlatformErrorEndsThePassWithOneReportAndTheMachineGoesOn)
{
    // The numbers sit at or far past a limit. From 2 for 5 would end at 7 in a text of 3, and 4
    // characters are asked of 3. With INT32_MIN, the length minus the count would be 2147483651,
    // which doesn't fit an int, and a range error is still expected. "1.5" is no whole number,
    // while 2147483648 is one, just above the largest int, so the two parse failures have
    // different exceptions.
    struct Case
    {
        Json failing;
        const char* exception;
    } cases[] = {
        {{{"type", "GetSubstring"}, {"stringVariable", "abc"}, {"startIndex", 2}, {"length", 5},
          {"storeResult", Bound("text")}},
         "ArgumentOutOfRangeException"},
        {{{"type", "GetStringLeft"}, {"stringVariable", "abc"}, {"charCount", 4}, {"storeResult", Bound("text")}},
         "ArgumentOutOfRangeException"},
        {{{"type", "GetStringRight"}, {"stringVariable", "abc"}, {"charCount", INT32_MIN},
          {"storeResult", Bound("text")}},
         "ArgumentOutOfRangeException"},
        {{{"type", "StringReplace"}, {"stringVariable", "abc"}, {"replace", ""}, {"storeResult", Bound("text")}},
         "ArgumentException"},
        {{{"type", "ConvertStringToInt"}, {"stringVariable", "1.5"}, {"intVariable", Bound("number")}},
         "FormatException"},
        {{{"type", "ConvertStringToInt"}, {"stringVariable", "2147483648"}, {"intVariable", Bound("number")}},
         "OverflowException"},
    };
    for (const Case& test : cases)
    {
        // Errors of the previous case must go first, since the count below has to be this case's
        // alone.
        ClearConsole();
        // "Run" is entered in the first frame's update. The counter before the failing action runs
        // each frame; the marker after it is never entered, since the error ends the pass.
        StateKitFSM* component = AddMachine(
            NewGameObject("Failing"),
            Machine("failing",
                    {State("Start", {{{"type", "NextFrameEvent"}, {"sendEvent", "go"}}}, {Transition("go", "Run")}),
                     State("Run", {{{"type", "IntAdd"}, {"intVariable", Bound("count")}, {"add", 1}, {"everyFrame", true}},
                                   test.failing,
                                   {{"type", "SetBoolValue"}, {"boolVariable", Bound("marker")}, {"boolValue", true}}})},
                    {Var("count", "int", 0), Var("text", "string", "kept"), Var("number", "int", 7),
                     Var("marker", "bool", false)}));
        RunFrame();
        std::vector<std::string> errors = ConsoleTexts('E');
        ASSERT_EQ(errors.size(), 1u) << test.failing.dump();
        EXPECT_NE(errors[0].find(test.exception), std::string::npos) << errors[0];
        // Both possible output variables are checked for each case. The one the action is bound to
        // shows that the error left no partial result.
        EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "text")), "kept");
        EXPECT_EQ(ValueOf<FsmInt>(component, "number"), 7);
        EXPECT_FALSE(ValueOf<FsmBool>(component, "marker"));
        // The counter reached 1 on entry and must reach 2 here: an error ends the pass it happened
        // in but doesn't stop the machine or its repeating actions.
        RunFrame();
        EXPECT_EQ(ValueOf<FsmInt>(component, "count"), 2) << test.failing.dump();
        // The object stays in the scene, so its machine is switched off to keep it from running in
        // the next case's frames.
        component->set_enabled(false);
    }
}
}
