/*
 * Checks the conversion of floating-point values to int32, which drops the fraction and clamps at
 * the ends of the range, and FitsInt32, which tells whether clamping was needed. Values that are
 * not numbers become 0 and never count as fitting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "Runtime/core/math/SaturatingInt.h"

TEST(SaturatingInt32, TruncatesTowardZeroAndHoldsAtTheEndsOfTheRange)
{
    // 2147483520 is the largest float below 2^31, as floats there are 128 apart. The next one,
    // 2^31 itself, already clamps, while -2^31 is a valid int32.
    const struct
    {
        float value;
        int32_t expected;
    } cases[] = {{-3.7f, -3},
                 {3.7f, 3},
                 {2147483520.0f, 2147483520},
                 {2147483648.0f, INT32_MAX},
                 {1e10f, INT32_MAX},
                 {-2147483648.0f, INT32_MIN},
                 {-1e10f, INT32_MIN},
                 {std::numeric_limits<float>::infinity(), INT32_MAX},
                 {-std::numeric_limits<float>::infinity(), INT32_MIN},
                 {std::nanf(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SaturatingInt32(c.value), c.expected) << c.value;
}

// The edges of the range in doubles, which hold values between the floats there.
TEST(SaturatingInt32, FitsExactlyTheValuesWhoseTruncationIsAnInt32)
{
    // A value fits when it lies strictly between -2147483649 and 2147483648: 2147483647.75 still
    // truncates to INT32_MAX.
    const struct
    {
        double value;
        bool fits;
        int32_t saturated;
    } cases[] = {{2147483647.0, true, INT32_MAX},
                 {2147483647.75, true, INT32_MAX},
                 {2147483648.0, false, INT32_MAX},
                 {-2147483648.0, true, INT32_MIN},
                 {-2147483648.75, true, INT32_MIN},
                 {-2147483649.0, false, INT32_MIN},
                 {-0.0, true, 0},
                 {std::numeric_limits<double>::quiet_NaN(), false, 0},
                 {std::numeric_limits<double>::infinity(), false, INT32_MAX}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(FitsInt32(c.value), c.fits) << c.value;
        EXPECT_EQ(SaturatingInt32(c.value), c.saturated) << c.value;
    }
}
