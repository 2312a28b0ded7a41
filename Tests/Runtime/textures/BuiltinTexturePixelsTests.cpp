/*
 * Checks the functions that compute built-in texture pixels, without a device: rotation pixels
 * must repeat from a fixed generator state, and attenuation, halo and dither values are compared
 * at chosen points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/textures/BuiltinTexturePixels.h"

TEST(BuiltinTexturePixels, TheRandomRotationTableStartsFromAFixedState)
{
    RandomRotationGenerator generator;
    RandomRotationGenerator copy;
    EXPECT_EQ(copy.Next(), 0x714AC516u);
    uint8_t first[4];
    NextRandomRotationPixel(generator, first);
    uint8_t again[4];
    RandomRotationGenerator second;
    NextRandomRotationPixel(second, again);
    EXPECT_EQ(std::vector<uint8_t>(first, first + 4), std::vector<uint8_t>(again, again + 4));
    EXPECT_EQ(first[0], first[3]) << "cos in red and alpha";
    EXPECT_NEAR(first[1] + first[2], 255, 1) << "-sin and sin around the middle";
}

TEST(BuiltinTexturePixels, AttenuationHaloAndDither)
{
    struct AttenuationCase
    {
        int column;
        uint16_t sixteen;
        uint8_t eight;
    };
    // Both widths hold the same falloff: at column 512, 4854 / 65535 is about 0.074, and 0.074 *
    // 255 rounds to 19. At the last column 7 / 65535 is too small for eight bits and becomes 0.
    for (const AttenuationCase& c : {AttenuationCase{0, 65535, 255}, AttenuationCase{512, 4854, 19},
                                     AttenuationCase{1023, 7, 0}})
    {
        EXPECT_EQ(LightAttenuation16(c.column, 1024), c.sixteen) << c.column;
        EXPECT_EQ(LightAttenuation8(c.column, 1024), c.eight) << c.column;
    }
    EXPECT_EQ(LightAttenuation(1.5f), 0.0f);

    EXPECT_EQ(HaloFalloffAlpha(32, 32, 64, 64), 255);
    EXPECT_EQ(HaloFalloffAlpha(0, 0, 64, 64), 0);
    EXPECT_EQ(HaloFalloffAlpha(63, 63, 64, 64), 0);

    for (int slice = 0; slice < 16; ++slice)
    {
        int opaque = 0;
        for (int y = 0; y < 4; ++y)
        {
            for (int x = 0; x < 4; ++x)
                opaque += DitherMaskAlpha(x, y, slice) == 255 ? 1 : 0;
        }
        // The count of 8 is skipped: slice 7 has 7 opaque texels, slice 8 has 9, and slice 15
        // reaches all 16.
        EXPECT_EQ(opaque, slice < 8 ? slice : slice + 1) << "slice " << slice;
    }
}
