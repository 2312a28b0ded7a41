// Vector3, set-value, rectangle, colour and object-compare actions in stored machines: results in
// place, the operator table, the filters across frames, turning toward a direction, and the
// parameters left None that keep a component.
#include <cmath>
#include <limits>

#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;
using RevazErevav::Vector3;

namespace StateActionsTests
{
namespace
{
class VectorActionsTest : public StateActionsTest
{
protected:
    // "v" after the frames of a state running the action on it.
    Vector3 VectorAfter(Json action, Json start, int frames = 1)
    {
        // The action came in by value, so binding it here leaves the caller's JSON as it was, and
        // a table row can still be printed without the added key.
        action["vector3Variable"] = Bound("v");
        return ValueOf<FsmVector3>(RunInState({action}, {Var("v", "vector3", std::move(start))}, frames), "v");
    }
};

// The tolerance is absolute, 1e-5 per component, which absorbs float rounding in results such as
// 3/5 or 10 * 0.02. The calls sit in loops, so what is printed on failure to tell the rows apart.
void ExpectVector(const Vector3& actual, float x, float y, float z, const std::string& what)
{
    EXPECT_NEAR(actual.x, x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, z, 1e-5f) << what;
}
}

TEST_F(VectorActionsTest, InPlaceResults)
{
    // Worked rows: (3, 4, 0) has length 5, so a limit of 5 leaves it and a limit of 2.5 halves it
    // to (1.5, 2, 0). Normalizing (0, 3, 4) divides by 5, while a zero or nearly zero vector must
    // give zero and not a unit vector. The per-second rows rest on a frame of 0.02 s: 10 * 0.02 =
    // 0.2 and 50 * 0.02 = 1.
    struct Case
    {
        Json action;
        Json start;
        float x, y, z;
    } cases[] = {
        {{{"type", "Vector3ClampMagnitude"}, {"maxLength", 5.0}}, {3, 4, 0}, 3, 4, 0},
        {{{"type", "Vector3ClampMagnitude"}, {"maxLength", 2.5}}, {3, 4, 0}, 1.5f, 2, 0},
        {{{"type", "Vector3Normalize"}}, {0, 0, 0}, 0, 0, 0},
        {{{"type", "Vector3Normalize"}}, {0.000001, 0, 0}, 0, 0, 0},
        {{{"type", "Vector3Normalize"}}, {0, 3, 4}, 0, 0.6f, 0.8f},
        {{{"type", "Vector3Invert"}}, {1, -2, 3}, -1, 2, -3},
        {{{"type", "Vector3Multiply"}, {"multiplyBy", 2.0}}, {1, 2, 3}, 2, 4, 6},
        {{{"type", "Vector3Add"}, {"addVector", {1, 1, 1}}}, {1, 2, 3}, 2, 3, 4},
        {{{"type", "Vector3Add"}, {"addVector", {10, 0, 0}}, {"perSecond", true}}, {0, 0, 0}, 0.2f, 0, 0},
        {{{"type", "Vector3AddXYZ"}, {"addY", 10.0}, {"perSecond", true}}, {0, 0, 0}, 0, 0.2f, 0},
        {{{"type", "Vector3Subtract"}, {"subtractVector", {1, 2, 3}}}, {1, 1, 1}, 0, -1, -2},
        {{{"type", "Vector3PerSecond"}}, {50, 0, 0}, 1, 0, 0},
        {{{"type", "SetVector3Value"}, {"vector3Value", {7, 8, 9}}}, {0, 0, 0}, 7, 8, 9},
        // Only the components given replace the start (the variable, or vector3Value when given).
        {{{"type", "SetVector3XYZ"}, {"vector3Value", NoneValue()}, {"y", 5.0}}, {1, 2, 3}, 1, 5, 3},
        {{{"type", "SetVector3XYZ"}, {"vector3Value", {4, 4, 4}}, {"z", 0.0}}, {1, 2, 3}, 4, 4, 0},
    };
    for (const Case& test : cases)
    {
        const Vector3 result = VectorAfter(test.action, test.start);
        ExpectVector(result, test.x, test.y, test.z, test.action.dump());
    }
}

TEST_F(VectorActionsTest, OperatorTable)
{
    // Worked rows by operation number: 0 gives 4 + 10 + 18 = 32; 1 is the cross product; 2 is the
    // distance over a difference of (3, 4, 0), so 5; 3 is an angle in degrees, which is 90 for a
    // zero vector too; 4 projects (1, 1, 0) onto the x axis; 5 mirrors (1, -1, 0) at the plane
    // whose normal is y. Operation 12 lies past the table and must write neither result.
    struct Case
    {
        Json a, b;
        int32_t operation;
        // What both variables hold afterwards. A result the operation does not produce is listed
        // with its start value, -7 for the vector components or -1 for the float.
        float x, y, z, number;
    } cases[] = {
        // Float results leave the vector result alone and the other way round.
        {{1, 2, 3}, {4, 5, 6}, 0, -7, -7, -7, 32},       {{1, 0, 0}, {0, 1, 0}, 1, 0, 0, 1, -1},
        {{1, 1, 0}, {4, 5, 0}, 2, -7, -7, -7, 5},        {{1, 0, 0}, {0, 1, 0}, 3, -7, -7, -7, 90},
        {{2, 0, 0}, {0, 0, 0}, 3, -7, -7, -7, 90},       {{1, 1, 0}, {2, 0, 0}, 4, 1, 0, 0, -1},
        {{1, -1, 0}, {0, 1, 0}, 5, 1, 1, 0, -1},         {{1, 2, 3}, {1, 1, 1}, 6, 2, 3, 4, -1},
        {{1, 2, 3}, {1, 1, 1}, 7, 0, 1, 2, -1},          {{1, 2, 3}, {2, 2, 2}, 8, 2, 4, 6, -1},
        {{1, 2, 3}, {2, 2, 2}, 9, 0.5f, 1, 1.5f, -1},    {{1, 5, 3}, {2, 2, 2}, 10, 1, 2, 2, -1},
        {{1, 5, 3}, {2, 2, 2}, 11, 2, 5, 3, -1},         {{1, 5, 3}, {2, 2, 2}, 12, -7, -7, -7, -1},
    };
    for (const Case& test : cases)
    {
        // Both results are bound in every row, so an operation that wrote to the wrong one would
        // overwrite a start value and fail.
        StateKitFSM* component =
            RunInState({{{"type", "Vector3Operator"}, {"vector1", test.a}, {"vector2", test.b},
                         {"operation", test.operation}, {"storeVector3Result", Bound("v")}, {"storeFloatResult", Bound("f")}}},
                       {Var("v", "vector3", {-7, -7, -7}), Var("f", "float", -1.0)});
        ExpectVector(ValueOf<FsmVector3>(component, "v"), test.x, test.y, test.z, std::to_string(test.operation));
        EXPECT_NEAR(ValueOf<FsmFloat>(component, "f"), test.number, 1e-4f) << test.operation;
    }
}

TEST_F(VectorActionsTest, FiltersPrimeOnEntryAndFilterEachFrame)
{
    // A constant input of the low-pass filter's memory stays; the high-pass filter's first output
    // for an unchanged input is zero.
    ExpectVector(VectorAfter({{"type", "Vector3LowPassFilter"}}, {10, 0, 0}, 3), 10, 0, 0, "low pass");
    // With the memory primed on the same (10, 0, 0), the rule traced at the outputs below gives
    // 0.9 * (10 - 10) = 0.
    ExpectVector(VectorAfter({{"type", "Vector3HighPassFilter"}}, {10, 0, 0}, 1), 0, 0, 0, "high pass");

    // A step: the filter primes on 0 at entry, a later action then puts the input at (10, 0, 0),
    // and "out" takes the filter's output of each frame (the first one's included).
    struct Case
    {
        const char* type;
        // The memory is the filter's own last output, 0 at first. Low pass is 0.9 * last + 0.1 *
        // 10: 1, then 0.9 + 1 = 1.9, then 1.71 + 1 = 2.71, then 3.439. High pass is 0.9 * (10 -
        // last): 9, then 0.9, then 0.9 * 9.1 = 8.19, then 0.9 * 1.81 = 1.629, so it swings up and
        // down instead of fading.
        float outputs[4];
    } cases[] = {
        {"Vector3LowPassFilter", {1.0f, 1.9f, 2.71f, 3.439f}},
        {"Vector3HighPassFilter", {9.0f, 0.9f, 8.19f, 1.629f}},
    };
    for (const Case& test : cases)
    {
        // The order of the three actions matters: the filter rewrites v in place, the second
        // action copies that result to out, and the third puts v back to 10 as the next frame's
        // input. With the last two swapped, out would read 10 instead of the filtered value.
        StateKitFSM* component = RunInState(
            {{{"type", test.type}, {"vector3Variable", Bound("v")}},
             {{"type", "SetVector3Value"}, {"vector3Variable", Bound("out")}, {"vector3Value", Bound("v")},
              {"everyFrame", true}},
             {{"type", "SetVector3Value"}, {"vector3Variable", Bound("v")}, {"vector3Value", {10, 0, 0}},
              {"everyFrame", true}}},
            {Var("v", "vector3", {0, 0, 0}), Var("out", "vector3", {-1, -1, -1})}, 0);
        // The state was entered without running a frame, so frame 0 is the first one after priming
        // and its output can be checked on its own.
        for (int frame = 0; frame < 4; ++frame)
        {
            RunFrame();
            ExpectVector(ValueOf<FsmVector3>(component, "out"), test.outputs[frame], 0, 0,
                         std::string(test.type) + " frame " + std::to_string(frame));
        }
    }
}

TEST_F(VectorActionsTest, RotateTowardsTurnsAtMostItsSpeedEachFrame)
{
    // The frame time has to be set before the state runs. The expected turn of 6 degrees in 1/60 s
    // is a speed of 360 degrees per second, which the action uses by default because the JSON
    // gives none.
    SetFrameTime(1.0f / 60.0f);
    StateKitFSM* component = RunInState({{{"type", "Vector3RotateTowards"}, {"currentDirection", Bound("v")},
                                          {"targetDirection", {0, 1, 0}}}},
                                        {Var("v", "vector3", {1, 0, 0})});
    const Vector3 turned = ValueOf<FsmVector3>(component, "v");
    // The target is 90 degrees away, so the speed limits the turn and the target is not reached.
    // 57.29578 turns the radians of atan2 into degrees.
    EXPECT_NEAR(std::atan2(turned.y, turned.x) * 57.29578f, 6.0f, 0.01f);
}

TEST_F(VectorActionsTest, PartsAndLengths)
{
    StateKitFSM* component = RunInState(
        {{{"type", "GetVector3XYZ"}, {"vector3Variable", {1, 2, 3}}, {"storeX", Bound("x")}, {"storeZ", Bound("z")}},
         {{"type", "GetVectorLength"}, {"vector3", {3, 4, 0}}, {"storeLength", Bound("length")}}},
        {Var("x", "float", 0.0), Var("z", "float", 0.0), Var("length", "float", 0.0)});
    EXPECT_EQ(ValueOf<FsmFloat>(component, "x"), 1.0f);
    EXPECT_EQ(ValueOf<FsmFloat>(component, "z"), 3.0f);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "length"), 5.0f);
}

TEST_F(VectorActionsTest, RectContainsTakesTheMinimumEdgesInsideAndTheMaximumEdgesOutside)
{
    // When given, x and y replace the point's own coordinates: (1, 2, 3) with y 20 falls outside,
    // and (20, 2, 3) with x 1 falls inside. The z of 3 in that last row plays no part.
    struct Case
    {
        Json point, x, y;
        bool inside;
    } cases[] = {
        {{0, 0, 0}, NoneValue(), NoneValue(), true},         {{10, 5, 0}, NoneValue(), NoneValue(), false},
        {{5, 10, 0}, NoneValue(), NoneValue(), false},       {{9.99, 9.99, 0}, NoneValue(), NoneValue(), true},
        {{1, 2, 3}, NoneValue(), 20.0, false},               {{20, 2, 3}, 1.0, NoneValue(), true},
    };
    for (const Case& test : cases)
    {
        StateKitFSM* component = AddMachine(
            NewGameObject("Rect"),
            Machine("rect",
                    {State("Run",
                           {{{"type", "RectContains"}, {"rectangle", {0, 0, 10, 10}}, {"point", test.point}, {"x", test.x},
                             {"y", test.y}, {"trueEvent", "in"}, {"falseEvent", "out"}, {"storeResult", Bound("inside")}}},
                           {Transition("in", "In"), Transition("out", "Out")}),
                     State("In", Json::array()), State("Out", Json::array())},
                    {Var("inside", "bool", !test.inside)}));
        RunFrame();
        // The variable starts as the opposite of the expected answer, so an action that stored
        // nothing would fail here.
        EXPECT_EQ(ValueOf<FsmBool>(component, "inside"), test.inside) << test.point.dump();
        EXPECT_EQ(ActiveState(component), test.inside ? "In" : "Out") << test.point.dump();
    }
}

TEST_F(VectorActionsTest, RectanglesAndColoursApartAndTogether)
{
    // The actions run in list order, so the rectangle and the colours are read after they were
    // changed. Only width is given for area, so (1, 2, 3, 4) becomes (1, 2, 9, 4).
    StateKitFSM* component = RunInState(
        {{{"type", "SetRectFields"}, {"rectVariable", Bound("area")}, {"width", 9.0}},
         {{"type", "GetRectFields"}, {"rectVariable", Bound("area")}, {"storeX", Bound("x")}, {"storeWidth", Bound("w")},
          {"storeHeight", Bound("h")}},
         {{"type", "SetColorRGBA"}, {"colorVariable", Bound("kept")}, {"red", NoneValue()}, {"green", NoneValue()},
          {"blue", NoneValue()}, {"alpha", NoneValue()}},
         {{"type", "SetColorRGBA"}, {"colorVariable", Bound("bright")}, {"red", NoneValue()}, {"green", NoneValue()},
          {"blue", NoneValue()}, {"alpha", 2.0}},
         {{"type", "GetColorRGBA"}, {"color", Bound("bright")}, {"storeAlpha", Bound("alpha")}, {"storeRed", Bound("red")}},
         {{"type", "SetColorValue"}, {"colorVariable", Bound("copy")}, {"color", Bound("kept")}}},
        {Var("area", "rect", {1, 2, 3, 4}), Var("x", "float", 0.0), Var("w", "float", 0.0), Var("h", "float", 0.0),
         Var("kept", "color", {0.1, 0.2, 0.3, 0.4}), Var("bright", "color", {0.5, 0.5, 0.5, 1}),
         Var("alpha", "float", 0.0), Var("red", "float", 0.0), Var("copy", "color", {0, 0, 0, 0})});
    EXPECT_EQ(ValueOf<FsmFloat>(component, "x"), 1.0f);
    EXPECT_EQ(ValueOf<FsmFloat>(component, "w"), 9.0f);
    EXPECT_EQ(ValueOf<FsmFloat>(component, "h"), 4.0f);
    // An alpha above 1 is kept as given and not clamped.
    EXPECT_EQ(ValueOf<FsmFloat>(component, "alpha"), 2.0f);
    EXPECT_EQ(ValueOf<FsmFloat>(component, "red"), 0.5f);
    const RevazErevav::Color copy = ValueOf<FsmColor>(component, "copy");
    EXPECT_FLOAT_EQ(copy.r, 0.1f);
    EXPECT_FLOAT_EQ(copy.a, 0.4f);
}

TEST_F(VectorActionsTest, CopiesAndTheIntegerOfAFloat)
{
    // The fraction is cut off toward zero: -2.7 gives -2 where rounding down would give -3. Values
    // outside the int range end at the nearest limit; a plain C++ cast of 1e10 to int32_t would be
    // undefined.
    struct Case
    {
        double value;
        int32_t result;
    } truncations[] = {{2.7, 2},
                       {-2.7, -2},
                       {-0.5, 0},
                       {1e10, std::numeric_limits<int32_t>::max()},
                       {-1e10, std::numeric_limits<int32_t>::min()}};
    for (const Case& test : truncations)
    {
        // Starting from 99 makes the row that expects 0 fail if nothing is written.
        StateKitFSM* component = RunInState({{{"type", "SetIntFromFloat"}, {"intVariable", Bound("i")},
                                              {"floatValue", test.value}}},
                                            {Var("i", "int", 99)});
        EXPECT_EQ(ValueOf<FsmInt>(component, "i"), test.result) << test.value;
    }
    StateKitFSM* component = RunInState(
        {{{"type", "SetBoolValue"}, {"boolVariable", Bound("b")}, {"boolValue", true}},
         {{"type", "SetFloatValue"}, {"floatVariable", Bound("f")}, {"floatValue", 1.5}},
         {{"type", "SetIntValue"}, {"intVariable", Bound("i")}, {"intValue", 4}},
         {{"type", "SetStringValue"}, {"stringVariable", Bound("s")}, {"stringValue", "text"}},
         {{"type", "SetRectValue"}, {"rectVariable", Bound("r")}, {"rectValue", {1, 2, 3, 4}}}},
        {Var("b", "bool", false), Var("f", "float", 0.0), Var("i", "int", 0), Var("s", "string", ""),
         Var("r", "rect", {0, 0, 0, 0})});
    EXPECT_TRUE(ValueOf<FsmBool>(component, "b"));
    EXPECT_EQ(ValueOf<FsmFloat>(component, "f"), 1.5f);
    EXPECT_EQ(ValueOf<FsmInt>(component, "i"), 4);
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "s")), "text");
    EXPECT_EQ(ValueOf<FsmRect>(component, "r").get_height(), 4.0f);
}

TEST_F(VectorActionsTest, ObjectCompareUsesTheEnginesEquality)
{
    // The object must exist before the machine is built, since the variable a refers to it by
    // name.
    NewGameObject("Thing");
    // same starts false and different starts true, the opposite of what is expected, so both
    // comparisons have to write their result. none is declared without a value and plays the
    // missing object.
    StateKitFSM* component = RunInState(
        {{{"type", "ObjectCompare"}, {"objectVariable", Bound("a")}, {"compareTo", Bound("a")},
          {"storeResult", Bound("same")}},
         {{"type", "ObjectCompare"}, {"objectVariable", Bound("a")}, {"compareTo", Bound("none")},
          {"storeResult", Bound("different")}},
         {{"type", "SetObjectValue"}, {"objectVariable", Bound("copy")}, {"objectValue", Bound("a")}}},
        {Var("a", "object", "@Thing"), Var("none", "object"), Var("copy", "object"), Var("same", "bool", false),
         Var("different", "bool", true)});
    EXPECT_TRUE(ValueOf<FsmBool>(component, "same"));
    EXPECT_FALSE(ValueOf<FsmBool>(component, "different"));
    EXPECT_EQ(ValueOf<FsmObject>(component, "copy"), ValueOf<FsmObject>(component, "a"));
}
}
