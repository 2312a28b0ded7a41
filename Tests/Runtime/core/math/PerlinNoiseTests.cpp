#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/core/math/PerlinNoise.h"

namespace
{
TEST(PerlinNoise, ZeroOnTheLatticeMirroredAndContinuous)
{
    for (int x = -3; x <= 3; ++x)
        for (int y = 0; y <= 3; ++y)
            EXPECT_EQ(PerlinNoise2D(static_cast<float>(x), static_cast<float>(y)), 0.0f);
    float largest = 0.0f;
    for (float x = 0.05f; x < 4.0f; x += 0.37f)
    {
        for (float y = 0.1f; y < 3.0f; y += 0.41f)
        {
            const float value = PerlinNoise2D(x, y);
            EXPECT_EQ(PerlinNoise2D(-x, y), value);
            EXPECT_EQ(PerlinNoise2D(x, -y), value);
            EXPECT_LE(std::fabs(value), 1.0f);
            largest = std::max(largest, std::fabs(value));
        }
    }
    EXPECT_GT(largest, 0.1f) << "not flat";
    for (float y = 0.25f; y < 2.0f; y += 0.5f)
        EXPECT_NEAR(PerlinNoise2D(1.9999f, y), PerlinNoise2D(2.0001f, y), 1e-3f);
}

// Every float from 2^31 on is a whole number with its low 8 bits clear, so the noise there is
// the noise at 0 along that axis; infinity and NaN give the same finite value.
TEST(PerlinNoise, HugeInfiniteAndNaNCoordinatesActAsZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float y : {0.3f, 1.7f, 200.45f})
    {
        const float atZero = PerlinNoise2D(0.0f, y);
        for (const float huge : {2147483648.0f, 3.0e9f, 1.0e20f, 3.4e38f, inf, nan})
        {
            EXPECT_EQ(PerlinNoise2D(huge, y), atZero) << huge << ", " << y;
            EXPECT_EQ(PerlinNoise2D(-huge, y), atZero) << -huge << ", " << y;
            EXPECT_EQ(PerlinNoise2D(y, huge), PerlinNoise2D(y, 0.0f)) << y << ", " << huge;
        }
    }
    EXPECT_EQ(PerlinNoise2D(inf, nan), 0.0f);
    // Just below 2^31 the lattice still holds: whole numbers give 0.
    EXPECT_EQ(PerlinNoise2D(2147483520.0f, 16777216.0f), 0.0f);
}
}
