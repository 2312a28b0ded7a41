/*
 * Checks how floats, integers and quaternions are packed into a bit vector and read back. Most
 * cases look at both sides: the stored codes or bit width, and the values after unpacking.
 * RawItems exposes the integer codes behind packed floats, so rounding and the handling of odd
 * values can be checked apart from the decoding arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/core/math/PackedBitVector.h"

namespace
{
std::vector<uint32_t> RawItems(const PackedBitVector& vector)
{
    std::vector<uint32_t> values(vector.m_NumItems);
    // Unpacks from a copy, leaving the vector under test as it was.
    PackedBitVector asInts = vector;
    asInts.UnpackInts(values.data());
    return values;
}

TEST(PackedBitVector, FloatsQuantiseOverTheirRange)
{
    const float values[3] = {0.0f, 0.5f, 1.0f};
    PackedBitVector packed;
    packed.PackFloats(values, 1, 4, 3, 2, false);
    EXPECT_EQ(packed.m_Range, 1.0f);
    EXPECT_EQ(packed.m_Start, 0.0f);
    // Two bits give codes 0 to 3. 0.5 * 3 = 1.5 truncates to 1, which reads back as 1/3.
    EXPECT_EQ(RawItems(packed), (std::vector<uint32_t>{0, 1, 3}));
    float out[3];
    packed.UnpackFloats(out, 1, 4, 0, -1);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 1.0f / 3.0f);
    EXPECT_EQ(out[2], 1.0f);

    // Widening adds the bits the range needs; a range of 0 needs none and reads the start.
    const float wide[2] = {0.0f, 4.0f};
    packed.PackFloats(wide, 1, 4, 2, 8, true);
    // A range of 4 adds 2 bits to the 8 asked for.
    EXPECT_EQ(packed.m_BitSize, 10);
    const float flat[2] = {2.5f, 2.5f};
    packed.PackFloats(flat, 1, 4, 2, 8, true);
    EXPECT_EQ(packed.m_BitSize, 0);
    packed.UnpackFloats(out, 1, 4, 0, -1);
    EXPECT_EQ(out[1], 2.5f);
    packed.PackFloats(flat, 1, 4, 2, 8, false);
    packed.UnpackFloats(out, 1, 4, 0, -1);
    EXPECT_EQ(out[0], 2.5f) << "no range: the start, not 0/0";

    // A value that is no number, or any value of an infinite range, stores 0.
    const float odd[3] = {std::nanf(""), 0.0f, 1.0f};
    packed.PackFloats(odd, 1, 4, 3, 2, false);
    // The value that is no number doesn't disturb the range, so 1.0 still gets the top code, 3.
    EXPECT_EQ(RawItems(packed), (std::vector<uint32_t>{0, 0, 3}));
    const float endless[2] = {-INFINITY, 1.0f};
    packed.PackFloats(endless, 1, 4, 2, 2, false);
    EXPECT_EQ(RawItems(packed), (std::vector<uint32_t>{0, 0}));
}

TEST(PackedBitVector, IntegersTakeTheBitsOfTheLargest)
{
    struct Case
    {
        std::vector<uint32_t> values;
        int bits;
    };
    // The width is the position of the highest set bit: 5 needs 3 bits, and 0x01000000 has bit 24
    // set and needs 25. Zero-width and empty vectors must still return the right number of items.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5}, 3},
        {{0, 0}, 0},
        {{}, 0},
        {{0x01000000u}, 25},
        {{0xFFFFFFFFu, 7}, 32},
    };
    for (const Case& c : cases)
    {
        PackedBitVector packed;
        packed.PackInts(c.values.data(), static_cast<int>(c.values.size()));
        EXPECT_EQ(packed.m_BitSize, c.bits);
        EXPECT_EQ(RawItems(packed), c.values);
        EXPECT_TRUE(packed.IsConsistent());
    }
    const uint16_t shorts[3] = {65535, 2, 0};
    PackedBitVector packed;
    packed.PackInts16(shorts, 3);
    uint16_t out[3];
    packed.UnpackInts16(out);
    EXPECT_EQ(out[0], 65535);
    EXPECT_EQ(out[1], 2);
}

TEST(PackedBitVector, QuaternionsTakeThirtyTwoBits)
{
    const Quaternionf values[2] = {Quaternionf(0, 0, 0, 1), Quaternionf(0.0f, -0.8f, 0.6f, 0.0f)};
    PackedBitVector packed;
    packed.PackQuats(values, 2);
    ASSERT_EQ(packed.m_Data.size(), 8u);
    uint32_t first;
    std::memcpy(&first, packed.m_Data.data(), 4);
    EXPECT_EQ(first & 7u, 3u);
    // The fields start at bits 3, 12 and 22, after a 3-bit header and widths of 9 and 10.
    EXPECT_EQ((first >> 3) & 511u, 255u);
    EXPECT_EQ((first >> 12) & 1023u, 511u);
    EXPECT_EQ((first >> 22) & 1023u, 511u);
    Quaternionf out[2];
    packed.UnpackQuats(out);
    EXPECT_NEAR(out[0].x, -0.002f, 1e-3f);
    EXPECT_NEAR(out[0].w, 1.0f, 1e-5f);
    // Here y is the largest and is rebuilt with its sign. z follows it and gets 9 bits, a step of
    // 2 / 511, about 0.0039, hence the tolerance.
    EXPECT_NEAR(out[1].y, -0.8f, 4e-3f);
    EXPECT_NEAR(out[1].z, 0.6f, 4e-3f);
}
}
