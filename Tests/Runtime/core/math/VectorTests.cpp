#include <gtest/gtest.h>

#include "Runtime/core/math/Vector3.h"

TEST(Vector, OrthoNormalVectorFastAndOrthoNormalize)
{
    EXPECT_EQ(OrthoNormalVectorFast(Vector3f(0, 0, 1)), Vector3f(0, -1, 0));
    EXPECT_EQ(OrthoNormalVectorFast(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));

    struct Case
    {
        Vector3f a, b, expectedA, expectedB;
    };
    const Case cases[] = {
        {{3, 0, 0}, {1, 2, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {0, 5, 0}, {1, 0, 0}, {0, 1, 0}},  // zero a falls back to x
        {{2, 0, 0}, {4, 0, 0}, {1, 0, 0}, {0, 1, 0}},  // parallel b gets a perpendicular
    };
    for (const Case& c : cases)
    {
        Vector3f a = c.a, b = c.b;
        OrthoNormalize(a, b);
        EXPECT_TRUE(CompareApproximately(a, c.expectedA, 1e-6f));
        EXPECT_TRUE(CompareApproximately(b, c.expectedB, 1e-6f));
    }
}

TEST(Vector, MoveTowardsAndRotateTowards)
{
    EXPECT_EQ(MoveTowards(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 2.0f), Vector3f(1, 0, 0));
    EXPECT_TRUE(CompareApproximately(MoveTowards(Vector3f(0, 0, 0), Vector3f(4, 0, 0), 1.0f), Vector3f(1, 0, 0), 1e-6f));

    // A quarter turn limited to 45 degrees, length growing from 1 towards 3 by at most 1.
    Vector3f turned = RotateTowards(Vector3f(1, 0, 0), Vector3f(0, 3, 0), 3.1415927f / 4, 1.0f);
    EXPECT_TRUE(CompareApproximately(turned, Vector3f(1.4142135f, 1.4142135f, 0), 1e-5f));
    // Opposite vectors turn about a perpendicular axis.
    Vector3f opposite = RotateTowards(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 3.1415927f / 2, 0.0f);
    EXPECT_NEAR(Magnitude(opposite), 1.0f, 1e-6f);
    EXPECT_NEAR(opposite.x, 0.0f, 1e-6f);
    // A zero vector moves straight.
    EXPECT_EQ(RotateTowards(Vector3f(0, 0, 0), Vector3f(0, 0, 2), 1.0f, 0.5f), Vector3f(0, 0, 0.5f));
}

TEST(Vector, NormalizeRobust)
{
    float inverseLength;
    Vector3f v = NormalizeRobust(Vector3f(3e30f, 4e30f, 0), inverseLength);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_FLOAT_EQ(inverseLength, 0.2e-30f);

    v = NormalizeRobust(Vector3f(0, 0, -2), inverseLength);
    EXPECT_EQ(v, Vector3f(0, 0, -1));
    EXPECT_FLOAT_EQ(inverseLength, 0.5f);

    // Components below 1e-5 count as 0, so this is the zero vector.
    EXPECT_EQ(NormalizeRobust(Vector3f(1e-6f, 0, -1e-6f), inverseLength), Vector3f(0, 1, 0));
    EXPECT_EQ(inverseLength, 0.0f);
}
