// Grid cells and the vector helpers, called as the game's placement and camera code calls them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/Vector2Int.h"
#include "Game/Math/Vector2IntEqualityComparer.h"
#include "Game/Math/VectorHelper.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/ObjectModel.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ConsoleCapture.h"

namespace vector_helper_tests
{
using Corvane::Speck::VectorHelper;
using RevazErevav::Vector3;

// Checks the integer grid cells and the vector helpers mostly through their printed text: a test
// builds a value, runs one operation and compares the string that ToString gives. The test engine
// is started once for the suite, before the first test makes a script object. Parsing failures are
// told apart by the type name of the thrown script exception, and the validation helper by
// counting its messages in the captured console.
class VectorHelperTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }
};

std::string Text(const Vector2Int* vector)
{
    return Framework::Utf8(vector->ToString());
}

std::string Text(Vector3 vector)
{
    return Framework::Utf8(vector.ToString());
}

TEST_F(VectorHelperTest, CellsRoundAwayFromZeroAndComeBackFromTheirText)
{
    // Halves go away from zero: 0.5 becomes 1 and -0.5 becomes -1, where rounding halves to even
    // would print (0, 0).
    EXPECT_EQ(Text(ScriptNew<Vector2Int>(0.5f, -0.5f)), "(1, -1)");
    EXPECT_EQ(Text(ScriptNew<Vector2Int>(2.5f, -2.4f)), "(3, -2)");
    EXPECT_EQ(Text(Vector2Int::op_Multiply(ScriptNew<Vector2Int>(2, 3), 4)), "(8, 12)");
    EXPECT_EQ(Text(Vector2Int::op_Subtraction(Vector2Int::get_up(), Vector2Int::get_right())), "(-1, 1)");
    EXPECT_EQ(Text(Vector2Int::Parse(Framework::Text("(-1, 0)"))), "(-1, 0)");
    // Parse accepts text without parentheses, trims the blanks around a number and ignores a third
    // component.
    EXPECT_EQ(Text(Vector2Int::Parse(Framework::Text(" 7 ,8, 9"))), "(7, 8)");

    // `one` is a new object each time.
    Vector2Int* one = Vector2Int::get_one();
    one->x = 5;
    EXPECT_EQ(Vector2Int::get_one()->x, 1);

    // Empty cells: equal only to each other.
    EXPECT_TRUE(Vector2Int::op_Equality(nullptr, nullptr));
    EXPECT_FALSE(Vector2Int::op_Equality(nullptr, Vector2Int::get_zero()));
    EXPECT_TRUE(Vector2Int::op_Equality(Vector2Int::get_zero(), ScriptNew<Vector2Int>(0, 0)));
    EXPECT_FALSE(Vector2Int::get_zero()->Equals(nullptr));
    EXPECT_TRUE(Vector2Int::get_left()->Equals(ScriptNew<Vector2Int>(-1, 0)));

    // The two hashes differ: x ^ y against y * 29 + x * 13.
    auto* cell = ScriptNew<Vector2Int>(3, 5);
    // In bits 3 is 011 and 5 is 101, so the xor is 110, or 6. The comparer gives 5 * 29 + 3 * 13 =
    // 145 + 39 = 184.
    EXPECT_EQ(cell->GetHashCode(), 6);
    EXPECT_EQ(ScriptNew<Vector2IntEqualityComparer>()->GetHashCode(cell), 184);
    EXPECT_TRUE(ScriptNew<Vector2IntEqualityComparer>()->Equals(cell, ScriptNew<Vector2Int>(3, 5)));
}

TEST_F(VectorHelperTest, ParsingFailsLikeTheRuntimesIntegerParse)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // The first text has no comma, so there is no second part to index. The last holds a number
    // one above the largest 32-bit int.
    for (const Case c : {Case{"(3 4)", "IndexOutOfRangeException"}, Case{"(a, 4)", "FormatException"},
                         Case{"(3, 2147483648)", "OverflowException"}})
    {
        SCOPED_TRACE(c.text);
        try
        {
            Vector2Int::Parse(Framework::Text(c.text));
            ADD_FAILURE() << "parsed";
        }
        catch (const ScriptThrownException& thrown)
        {
            EXPECT_EQ(Framework::TypeNameOf(thrown.GetException()), c.error);
        }
    }
}

TEST_F(VectorHelperTest, SnappingRoundsEachAxisToItsGridOrLeavesIt)
{
    // x is 1.25 / 0.5 = 2.5 steps, rounded to 3, which gives 1.5; y is 1.48 steps, rounded to 1. A
    // grid of 0 leaves z at 5.
    EXPECT_EQ(Text(VectorHelper::SnapTo(Vector3(1.25f, 0.74f, 5), Vector3(0.5f, 0.5f, 0), Vector3(0, 0, 0))),
              "(1.5, 0.5, 5.0)");
    // The lower variant differs at the tie: 2.5 steps become 2, so x is 1.0.
    EXPECT_EQ(Text(VectorHelper::SnapToUseLower(Vector3(1.25f, 0.74f, 5), Vector3(0.5f, 0.5f, 0), Vector3(0, 0, 0))),
              "(1.0, 0.5, 5.0)");
    // d = (-0.5, -0.5, 0) rounds away from zero.
    EXPECT_EQ(Text(VectorHelper::SnapTo(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(0.5f, 0.5f, 0))),
              "(-0.5, -0.5, 0.0)");

    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("snapped"));
    object->get_transform()->set_position(Vector3(0.3f, 0.8f, 1.6f));
    // 0.3 is 0.6 steps and goes to 0.5, 0.8 is 1.6 steps and goes to 1.0, and z rounds to 2 on its
    // grid of 1.
    VectorHelper::SnapTransform(object->get_transform(), Vector3(0.5f, 0.5f, 1), Vector3(0, 0, 0));
    EXPECT_EQ(Text(object->get_transform()->get_position()), "(0.5, 1.0, 2.0)");
    RevazErevav::Object::DestroyImmediate(object);
}

TEST_F(VectorHelperTest, TextHasNineDecimalsAndInvalidVectorsAreReportedInDebugBuilds)
{
    EXPECT_EQ(Framework::Utf8(VectorHelper::GetString(RevazErevav::Vector2(1234.5f, -0.25f))),
              "(1,234.500000000, -0.250000000)");
    EXPECT_EQ(Framework::Utf8(VectorHelper::GetString3(Vector3(1, 2, 3))), "(1.000000000, 2.000000000, 3.000000000)");

    ConsoleCapture console;
    VectorHelper::ValidateVector3(Vector3(1, std::numeric_limits<float>::quiet_NaN(), 2));
    VectorHelper::ValidateVector3(Vector3(1, 2, 3));
    const std::string text = console.Text();
    // Validation reports in debug builds alone, so the expected count follows the build the test
    // runs in.
    const size_t reports = RevazErevav::Debug::get_isDebugBuild() ? 1 : 0;
    size_t found = 0;
    for (size_t at = text.find("Received a Vector3 with an invalid"); at != std::string::npos;
         at = text.find("Received a Vector3 with an invalid", at + 1))
        ++found;
    EXPECT_EQ(found, reports) << text;
    if (reports == 1)
    {
        EXPECT_NE(text.find("invalid y component!"), std::string::npos) << text;
    }
}
}
