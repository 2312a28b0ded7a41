#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "Runtime/core/math/SaturatingInt.h"

TEST(SaturatingInt32, TruncatesTowardZeroAndHoldsAtTheEndsOfTheRange)
{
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
