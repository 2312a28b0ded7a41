/*
 * Checks Assert and DebugAssert in both build kinds, chosen by NDEBUG: with it a failed Assert
 * logs and execution goes on, without it either macro ends the process.
 */
#include <gtest/gtest.h>

#include "Runtime/core/logging/Assert.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// The counter shows whether a macro evaluates its condition once, twice or not at all.
int CountingCondition(int& evaluations, bool result)
{
    ++evaluations;
    return result;
}
} // namespace

TEST(Assert, HoldingConditionPrintsNothing)
{
    ConsoleCapture console;
    int evaluations = 0;
    Assert(CountingCondition(evaluations, true));
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(console.Text(), "");
}

#ifdef NDEBUG
TEST(Assert, ReleaseBuildLogsTheConditionWithItsPositionAndGoesOn)
{
    ConsoleCapture console;
    // Holds the number of the following line, so the Assert must stay directly below.
    const int line = __LINE__ + 1;
    Assert(1 + 1 == 3);
    EXPECT_EQ(console.Text(), "Assertion failed: 1 + 1 == 3\n \n(Filename: " + std::string(__FILE__) +
                                  " Line: " + std::to_string(line) + ")\n\n");
    EXPECT_EQ(console.LastLevel(), 1);
}

TEST(Assert, ReleaseBuildDoesNotEvaluateDebugAssert)
{
    int evaluations = 0;
    DebugAssert(CountingCondition(evaluations, false));
    EXPECT_EQ(evaluations, 0);
}
#else
TEST(AssertDeathTest, DebugBuildStopsOnAFailedAssertion)
{
    // The entry goes to the console (standard output); the death itself is what counts here.
    EXPECT_DEATH(Assert(1 + 1 == 3), "");
    EXPECT_DEATH(DebugAssert(false), "");
}
#endif
