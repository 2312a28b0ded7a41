#include <gtest/gtest.h>

#include <cmath>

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
}
