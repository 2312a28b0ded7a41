// The script side's float-to-integer conversions: which values fit, and the two answers for
// those that do not (held at the ends, or the most negative integer).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "ScriptEngine/Values/Int32Conversion.h"

namespace ScriptEngineTests
{
namespace script_int32_conversion_tests
{
namespace SE = RevazErevav;

TEST(ScriptInt32Conversion, FitsSaturatesOrGivesTheMostNegative)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        bool fits;
        int32_t saturated;
        int32_t orMinimum;
    } cases[] = {{-3.7, true, -3, -3},
                 {2147483647.75, true, INT32_MAX, INT32_MAX},
                 {2147483648.0, false, INT32_MAX, INT32_MIN},
                 {-2147483648.0, true, INT32_MIN, INT32_MIN},
                 {-2147483648.75, true, INT32_MIN, INT32_MIN},
                 {-2147483649.0, false, INT32_MIN, INT32_MIN},
                 {1e10, false, INT32_MAX, INT32_MIN},
                 {infinity, false, INT32_MAX, INT32_MIN},
                 {-infinity, false, INT32_MIN, INT32_MIN},
                 {std::numeric_limits<double>::quiet_NaN(), false, 0, INT32_MIN}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(SE::FitsInt32(c.value), c.fits) << c.value;
        EXPECT_EQ(SE::SaturatingInt32(c.value), c.saturated) << c.value;
        EXPECT_EQ(SE::Int32OrMinimum(c.value), c.orMinimum) << c.value;
    }
    // A float reaches the same tests exactly: the largest below 2^31 fits, 2^31 does not.
    EXPECT_TRUE(SE::FitsInt32(2147483520.0f));
    EXPECT_FALSE(SE::FitsInt32(2147483648.0f));
}
}
}
