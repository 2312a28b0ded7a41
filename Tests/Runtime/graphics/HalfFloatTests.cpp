// Table-driven half floats: rounding to nearest with ties away from zero, the slow path
// for zero, denormals, overflow and NaN, and exact half-to-float.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "Runtime/graphics/blitter/HalfTables.h"

namespace half_float_tests
{
TEST(HalfFloat, FloatToHalfRoundsTiesAwayFromZero)
{
    const struct
    {
        float value;
        uint16_t half;
    } cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.1f, 0x2E66},
        {1.00048828125f, 0x3C01},
        {65504.0f, 0x7BFF},
        {65519.99f, 0x7BFF},
        {65520.0f, 0x7C00},
        {std::ldexp(1.0f, -14), 0x0400},
        {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(1.0f, -25), 0x0001},
        {3 * std::ldexp(1.0f, -25), 0x0002},
        {std::ldexp(1.0f, -26), 0x0000},
        {1e-10f, 0x0000},
        {-std::ldexp(1.0f, -24), 0x8001},
        {-std::ldexp(1.0f, -26), 0x0000},
        {-0.0f, 0x0000},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {std::bit_cast<float>(0x7FC00000u), 0x7E00},
        {-1e10f, 0xFC00},
        {std::ldexp(2047.0f, -25), 0x0400}, // the largest denormal rounds up to the smallest normal
    };
    for (const auto& c : cases)
        EXPECT_EQ(HalfFloat::FloatToHalf(c.value), c.half) << c.value;

    // A NaN whose payload lives only in the low mantissa bits stays a NaN.
    const uint16_t quietLow = HalfFloat::FloatToHalf(std::bit_cast<float>(0x7F800001u));
    EXPECT_EQ(quietLow & 0x7C00, 0x7C00);
    EXPECT_NE(quietLow & 0x3FF, 0);
}

TEST(HalfFloat, HalfToFloatIsExact)
{
    EXPECT_EQ(HalfFloat::HalfToFloat(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(std::bit_cast<uint32_t>(HalfFloat::HalfToFloat(0x8000)), 0x80000000u);
    EXPECT_EQ(std::bit_cast<uint32_t>(HalfFloat::HalfToFloat(0x7C01)), 0x7F802000u);
    EXPECT_EQ(HalfFloat::HalfToFloat(0x3C00), 1.0f);
    EXPECT_EQ(HalfFloat::HalfToFloat(0x03FF), 1023.0f * std::ldexp(1.0f, -24));
    EXPECT_EQ(HalfFloat::HalfToFloat(0xFBFF), -65504.0f);
}

TEST(HalfFloat, EveryHalfSurvivesTheRoundTrip)
{
    for (uint32_t h = 0; h < 65536; ++h)
    {
        const uint16_t half = static_cast<uint16_t>(h);
        const float value = HalfFloat::HalfToFloat(half);
        if (std::isnan(value))
            continue;
        const uint16_t expected = half == 0x8000 ? 0x0000 : half; // negative zero becomes positive zero
        ASSERT_EQ(HalfFloat::FloatToHalf(value), expected) << std::hex << h;
    }
}
} // namespace half_float_tests
