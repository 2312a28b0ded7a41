#include <gtest/gtest.h>

#include "Runtime/dynamics/PrimitiveColliderDimensions.h"

TEST(PrimitiveColliderDimensions, ScaleEntersTheDimensionsAbsoluteAndClamped)
{
    EXPECT_TRUE(CompareApproximately(ScaledBoxExtents(Vector3f(2, 2, 2), Vector3f(1, -3, 0.5f)),
                                     Vector3f(1, 3, 0.5f), 1e-6f));
    // A flat box stays valid: no floor under the extents.
    EXPECT_EQ(ScaledBoxExtents(Vector3f(1, 1, 1), Vector3f(1, 0, 1)).y, 0.0f);

    const struct
    {
        Vector3f scale;
        float radius;
    } spheres[] = {{Vector3f(1, 2, 3), 1.5f}, {Vector3f(0, 0, 0), 1e-5f}, {Vector3f(-4, 1, 1), 2.0f}};
    for (const auto& c : spheres)
        EXPECT_FLOAT_EQ(ScaledSphereRadius(0.5f, c.scale), c.radius);

    const struct
    {
        Vector3f scale;
        float radius;
        float height;
    } capsules[] = {
        // 1 - 2 x 1 is below the floor.
        {Vector3f(2, 1, 1), 1.0f, 1e-5f},
        {Vector3f(1, 3, 1), 0.5f, 2.0f},
        // The radius takes x and z whatever the direction.
        {Vector3f(3, 1, 1), 1.5f, 1e-5f},
    };
    for (const auto& c : capsules)
    {
        const CapsuleKitDimensions kit = ScaledCapsuleDimensions(0.5f, 1.0f, c.scale);
        EXPECT_FLOAT_EQ(kit.radius, c.radius);
        EXPECT_FLOAT_EQ(kit.height, c.height);
    }
}
