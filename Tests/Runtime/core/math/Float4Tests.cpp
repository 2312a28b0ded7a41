// The vector-math layer against plain float arithmetic, bit for bit. The same expectations hold
// for whichever side the build compiles (SSE2, or the scalar side with -DBRAMBLETON_SIMD=OFF),
// so running them in both builds holds the two sides to each other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Runtime/core/math/Float4.h"

namespace
{
// Plain copy of a vector's four floats, so that the tests can index lanes; lane[0] is x.
struct Lanes
{
    float lane[4];
};

Lanes Read(simd::float4 v)
{
    Lanes lanes;
    simd::StoreUnaligned(lanes.lane, v);
    return lanes;
}

// Comparing bits is stricter than comparing floats: == would call -0 and +0 equal and a NaN
// unequal to itself. The memcpy reads the bits without breaking the aliasing rules.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The expected lanes go through Bits as well, so a wrong zero sign or a last-bit rounding
// difference fails. The text in what tells apart the many calls within one test.
void ExpectLaneBits(simd::float4 v, float x, float y, float z, float w, const char* what)
{
    const Lanes lanes = Read(v);
    const float expected[4] = {x, y, z, w};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Bits(lanes.lane[i]), Bits(expected[i])) << what << ", lane " << i;
}

const float kLaneNaN = std::numeric_limits<float>::quiet_NaN();
const float kLaneInfinity = std::numeric_limits<float>::infinity();
}

TEST(Float4, ArithmeticIsPlainFloatArithmeticPerLane)
{
    // The lanes pick out different cases. Lane 1 has zeros of opposite sign: the sum is +0, while
    // the difference and the product stay -0. In lane 2 the sum and the product overflow to
    // infinity. Lane 3 holds 0.1, which has no exact binary form, so rounding must agree too.
    const float a[4] = {1.5f, -0.0f, 3.0e38f, 0.1f};
    const float b[4] = {2.25f, 0.0f, 3.0e38f, 3.0f};
    const simd::float4 va = simd::LoadUnaligned(a);
    const simd::float4 vb = simd::LoadUnaligned(b);
    ExpectLaneBits(va + vb, a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3], "sum");
    ExpectLaneBits(va - vb, a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3] - b[3], "difference");
    ExpectLaneBits(va * vb, a[0] * b[0], a[1] * b[1], a[2] * b[2], a[3] * b[3], "product");
    ExpectLaneBits(va / vb, a[0] / b[0], a[1] / b[1], a[2] / b[2], a[3] / b[3], "quotient");
    ExpectLaneBits(simd::Sqrt(vb), std::sqrt(b[0]), std::sqrt(b[1]), std::sqrt(b[2]), std::sqrt(b[3]), "root");
    EXPECT_EQ(Bits(simd::GetX(va)), Bits(a[0]));
}

TEST(Float4, MinimumAndMaximumGiveTheSecondOperandForNaNAndEqualLanes)
{
    // Equal lanes (+0 and -0) and unordered ones (NaN on either side) take the second operand.
    const simd::float4 a = simd::Set(1.0f, 0.0f, kLaneNaN, 2.0f);
    // Against a, lane 0 is an ordinary pair, lane 1 is +0 with -0, lane 2 has the NaN first and
    // lane 3 has it second.
    const simd::float4 b = simd::Set(2.0f, -0.0f, 5.0f, kLaneNaN);
    const Lanes minimum = Read(simd::Min(a, b));
    const Lanes maximum = Read(simd::Max(a, b));
    EXPECT_EQ(minimum.lane[0], 1.0f);
    // Needs the bits, since a float comparison could not tell which of the two zeros was returned.
    EXPECT_EQ(Bits(minimum.lane[1]), Bits(-0.0f));
    EXPECT_EQ(minimum.lane[2], 5.0f);
    EXPECT_TRUE(std::isnan(minimum.lane[3]));
    EXPECT_EQ(maximum.lane[0], 2.0f);
    EXPECT_EQ(Bits(maximum.lane[1]), Bits(-0.0f));
    EXPECT_EQ(maximum.lane[2], 5.0f);
    EXPECT_TRUE(std::isnan(maximum.lane[3]));
}

TEST(Float4, ComparisonsGiveWholeLaneMasksAndSignBits)
{
    const simd::float4 a = simd::Set(1.0f, 3.0f, kLaneNaN, -0.0f);
    const simd::float4 b = simd::Set(2.0f, 3.0f, 1.0f, 0.0f);
    // Packs a mask into four bits, lane 0 lowest. Each lane must be all zeros or all ones; a
    // half-set lane would mix bits of both inputs in a bitwise select. Given that, the lowest bit
    // can stand for the whole lane.
    const auto maskBits = [](simd::float4 mask) {
        const Lanes lanes = Read(mask);
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_TRUE(Bits(lanes.lane[i]) == 0u || Bits(lanes.lane[i]) == 0xFFFFFFFFu) << "lane " << i;
            bits |= (Bits(lanes.lane[i]) & 1u) << i;
        }
        return bits;
    };
    // Only 1 < 2 holds: 3 against 3, NaN against 1 and -0 against +0 are all not less.
    EXPECT_EQ(maskBits(simd::Less(a, b)), 0b0001u);
    EXPECT_EQ(maskBits(simd::Greater(b, a)), 0b0001u);
    EXPECT_EQ(maskBits(simd::Equal(a, b)), 0b1010u) << "NaN equals nothing, -0 equals +0";
    // The sign bit is read, not the comparison with zero, so -0 counts as negative: lanes 0 and 2
    // give 0b0101.
    EXPECT_EQ(simd::SignBits(simd::Set(-1.0f, 2.0f, -0.0f, kLaneInfinity)), 0b0101);
    // An all-ones lane has its sign bit set, so SignBits also turns a comparison mask into an
    // integer.
    EXPECT_EQ(simd::SignBits(simd::Less(a, b)), 0b0001);
}

TEST(Float4, BitwiseOperationsSelectionAndLaneMoves)
{
    const simd::float4 v = simd::Set(1.0f, -2.0f, 3.0f, -4.0f);
    // Only the sign bit is set in each lane, so Xor with it negates and clearing it gives the
    // magnitude.
    const simd::float4 sign = simd::Splat(-0.0f);
    ExpectLaneBits(simd::Xor(v, sign), -1.0f, 2.0f, -3.0f, 4.0f, "negated");
    // The first operand is the one inverted: this is ~sign & v, and swapped operands would give
    // another result.
    ExpectLaneBits(simd::AndNot(sign, v), 1.0f, 2.0f, 3.0f, 4.0f, "magnitudes");
    ExpectLaneBits(simd::And(v, simd::XyzMask()), 1.0f, -2.0f, 3.0f, 0.0f, "xyz");
    ExpectLaneBits(simd::Or(simd::And(v, simd::XyzMask()), simd::Set(0.0f, 0.0f, 0.0f, 7.0f)), 1.0f, -2.0f, 3.0f,
                   7.0f, "w set");
    const simd::float4 mask = simd::FromBits(0xFFFFFFFFu, 0u, 0xFFFFFFFFu, 0u);
    ExpectLaneBits(simd::Select(mask, v, simd::Splat(9.0f)), 1.0f, 9.0f, 3.0f, 9.0f, "selected");
    ExpectLaneBits(simd::Swizzle<3, 2, 1, 0>(v), -4.0f, 3.0f, -2.0f, 1.0f, "reversed");
    // The first two indices pick from the first vector, the last two from the second: v[0], v[3],
    // then lanes 1 and 2 of (5, 6, 7, 8).
    ExpectLaneBits(simd::Shuffle<0, 3, 1, 2>(v, simd::Set(5.0f, 6.0f, 7.0f, 8.0f)), 1.0f, -4.0f, 6.0f, 7.0f,
                   "shuffled");

    simd::float4 a = simd::Set(0, 1, 2, 3), b = simd::Set(4, 5, 6, 7), c = simd::Set(8, 9, 10, 11),
                 d = simd::Set(12, 13, 14, 15);
    // Works in place on all four arguments: a ends up with the first lane of each, 0, 4, 8, 12.
    simd::Transpose(a, b, c, d);
    ExpectLaneBits(a, 0, 4, 8, 12, "row 0");
    ExpectLaneBits(b, 1, 5, 9, 13, "row 1");
    ExpectLaneBits(c, 2, 6, 10, 14, "row 2");
    ExpectLaneBits(d, 3, 7, 11, 15, "row 3");
}

TEST(Float4, LoadsAndStoresOfThreeFloatsTouchOnlyThose)
{
    // The alignment is required here, as Load, unlike LoadUnaligned, expects a 16-byte boundary.
    alignas(16) float aligned[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    ExpectLaneBits(simd::Load(aligned), 1.0f, 2.0f, 3.0f, 4.0f, "aligned load");
    // A three-float value at the very end of its storage: nothing past it is read or written.
    float packed[5] = {-1.0f, 5.0f, 6.0f, 7.0f, -1.0f};
    ExpectLaneBits(simd::Load3(packed + 1), 5.0f, 6.0f, 7.0f, 0.0f, "three floats");
    // The fourth lane, 11, must be dropped: packed[4] sits right behind the three floats and has
    // to stay -1.
    simd::Store3(packed + 1, simd::Set(8.0f, 9.0f, 10.0f, 11.0f));
    EXPECT_EQ(packed[0], -1.0f);
    EXPECT_EQ(packed[1], 8.0f);
    EXPECT_EQ(packed[3], 10.0f);
    EXPECT_EQ(packed[4], -1.0f);
    alignas(16) float stored[4] = {};
    simd::Store(stored, simd::Splat(2.5f));
    EXPECT_EQ(stored[3], 2.5f);
}
