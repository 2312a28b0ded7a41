/*
 * Checks two packed number formats: version text turned into a sortable 32-bit number, and floats
 * cut down to 16-bit halves. Both tests are tables of input and expected bits, with the edge cases
 * spelled out as rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/core/strings/HalfFloat.h"
#include "Runtime/core/strings/VersionNumber.h"

TEST(VersionNumber, PacksDigitsReleaseCodeAndBuild)
{
    struct Case
    {
        const char* text;
        uint32_t number;
    };
    // Read the hex digits as two for major, one for minor, one for patch, one for the release
    // letter and three for the build: 4.6.5f1 is 04 6 5 8 001. The letters d, a, b, f and p give
    // 2, 4, 6, 8 and A. A missing letter or an r counts as f; c and e give 0.
    const Case cases[] = {
        {"4.6.5f1", 0x04658001},
        {"4.6", 0x04608000},
        {"4.6.5p2", 0x0465A002},
        {"", 0},
        {"4", 0x04008000},
        {"4.", 0x04008000},
        {"4.6.", 0x04608000},
        {"4.6.5", 0x04658000},
        {"10.2.1a3", 0x10214003},
        {"5.0.0b12", 0x05006012},
        {"5.0.0B12", 0x05006012},
        {"3.5.7d345", 0x03572345},
        {"3.5.7f1234", 0x03578123},  // a fourth build digit is ignored
        {"4.6.5c1", 0x04650001},
        {"4.6.5e1", 0x04650001},
        {"4.6.5r3", 0x04658003},
        {"4.6f1", 0x04608001},
        {"19", 0x01000000},  // a second digit 9 is not part of the major
        {"18.1", 0x18108000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionStringToNumber(c.text), c.number) << c.text << " " << std::hex << VersionStringToNumber(c.text);
    // The release digit sits above the build digits, so plain integer comparison orders beta
    // before final before patch.
    EXPECT_LT(VersionStringToNumber("4.6.5b1"), VersionStringToNumber("4.6.5f1"));
    EXPECT_LT(VersionStringToNumber("4.6.5f1"), VersionStringToNumber("4.6.5p1"));
}

TEST(HalfFloat, TruncatingConversion)
{
    struct Case
    {
        float value;
        uint16_t half;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // Extra mantissa bits are dropped, not rounded: 65520 lies between 65504 and 65536 and stays
    // at 65504, or 0x7BFF. Denormal halves count in steps of 2^-24, so 2^-15 is 512 steps, or
    // 0x0200.
    const Case cases[] = {
        {1.0f, 0x3C00},
        {65520.0f, 0x7BFF},       // truncated; rounding would give infinity
        {65504.0f, 0x7BFF},
        {1e-8f, 0x0000},          // below the smallest denormal half
        {-0.0f, 0x8000},
        {-2.0f, 0xC000},
        {0.5f, 0x3800},
        {1e6f, 0x7C00},           // too large: infinity
        {-infinity, 0xFC00},
        {std::ldexp(1.0f, -24), 0x0001},  // smallest denormal half
        {std::ldexp(1.0f, -15), 0x0200},
        {std::ldexp(1.0f, -14), 0x0400},  // smallest normal half
        {1.0009765625f, 0x3C01},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToHalf(c.value), c.half) << c.value;

    const uint16_t nan = FloatToHalf(std::numeric_limits<float>::quiet_NaN());
    // A NaN needs all exponent bits set and a nonzero mantissa; a zero mantissa would mean
    // infinity. Which mantissa bits are set is left open.
    EXPECT_EQ(nan & 0x7C00, 0x7C00);
    EXPECT_NE(nan & 0x03FF, 0);
    EXPECT_TRUE(GetFloatToHalfTables().built);
}
