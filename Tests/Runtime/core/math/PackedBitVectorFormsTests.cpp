// The packed forms of compressed rotation curves: quaternion headers and component codes,
// integer widths, float quantisation with values that are not numbers, key times in
// hundredths, and the invariants a stored curve must keep to be decoded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/core/math/CompressedAnimationCurve.h"

namespace
{
// The header and the three stored components of a packed quaternion.
std::vector<uint32_t> QuaternionCodes(const PackedBitVector& vector)
{
    // Builds the word from its bytes, lowest first, so the result doesn't depend on the host's
    // byte order. It covers the first quaternion only and needs at least four bytes in the vector.
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<uint32_t>(vector.m_Data[i]) << (8 * i);
    // The low two bits of the header give the index of the component left out, and bit 2 is set
    // when that component is negative: w = 1 gives 3, w = -1 gives 7.
    const uint32_t header = word & 7u;
    const int largest = static_cast<int>(header & 3u);
    std::vector<uint32_t> codes{header};
    int shift = 3;
    for (int i = 0; i < 4; ++i)
    {
        if (i == largest)
            continue;
        // The component after the largest, wrapping from w to x, gets 9 bits and the other two get
        // 10, so that 3 + 9 + 10 + 10 fills 32 bits.
        const int bits = i == (largest + 1) % 4 ? 9 : 10;
        codes.push_back((word >> shift) & ((1u << bits) - 1u));
        shift += bits;
    }
    return codes;
}

TEST(PackedQuaternions, StoreTheLargestComponentsIndexAndTheOthersQuantised)
{
    struct Case
    {
        Quaternionf value;
        std::vector<uint32_t> codes;
        Quaternionf decoded;
    };
    // Components map from -1..1 to the full code range and truncate. 0 gives 0.5 * 511 = 255.5,
    // stored as 255, which reads back as 255 / 511 * 2 - 1 = -0.0019569. The component left out is
    // rebuilt from unit length, hence 0.9999971 instead of 1.
    const Case cases[] = {
        {Quaternionf(0, 0, 0, 1), {3, 255, 511, 511}, Quaternionf(-0.0019569f, -0.0009775f, -0.0009775f, 0.9999971f)},
        {Quaternionf(0, 0, 0, -1), {7, 255, 511, 511}, Quaternionf(-0.0019569f, -0.0009775f, -0.0009775f, -0.9999971f)},
        // A tie keeps the earlier component.
        {Quaternionf(0.5f, 0.5f, 0.5f, 0.5f), {0, 383, 767, 767}, Quaternionf(0.5019507f, 0.4990215f, 0.4995112f, 0.4995112f)},
    };
    for (const Case& c : cases)
    {
        PackedBitVector vector;
        vector.EncodeQuaternions(&c.value, 1);
        // Stops here on a wrong size, because QuaternionCodes reads four bytes unchecked.
        ASSERT_EQ(vector.m_Data.size(), 4u);
        EXPECT_EQ(QuaternionCodes(vector), c.codes);
        Quaternionf decoded;
        vector.DecodeQuaternions(&decoded);
        EXPECT_NEAR(decoded.x, c.decoded.x, 1e-6f);
        EXPECT_NEAR(decoded.y, c.decoded.y, 1e-6f);
        EXPECT_NEAR(decoded.z, c.decoded.z, 1e-6f);
        EXPECT_NEAR(decoded.w, c.decoded.w, 1e-6f);
    }
}

TEST(PackedIntegers, TakeTheBitsOfTheLargestValue)
{
    PackedBitVector zeros;
    const uint32_t none[] = {0, 0, 0};
    zeros.EncodeIntegers(none, 3);
    EXPECT_EQ(zeros.m_BitSize, 0);
    EXPECT_TRUE(zeros.m_Data.empty());
    // Zeros take no bits and store no data, so the decoder has to write them itself. The nines
    // show that it does.
    uint32_t decoded[3] = {9, 9, 9};
    zeros.DecodeIntegers(decoded);
    EXPECT_EQ(decoded[2], 0u);

    PackedBitVector wide;
    const uint32_t values[] = {1, 0xFFFFFFFFu};
    // Full width is the edge case: a mask built by shifting a 32-bit one by 32 would be undefined.
    // Two items of 32 bits make 8 bytes.
    wide.EncodeIntegers(values, 2);
    EXPECT_EQ(wide.m_BitSize, 32);
    EXPECT_EQ(wide.m_Data.size(), 8u);
    uint32_t back[2] = {};
    wide.DecodeIntegers(back);
    EXPECT_EQ(back[1], 0xFFFFFFFFu);
}

TEST(PackedFloats, QuantiseOverTheirRangeAndStoreNonNumbersAsTheStart)
{
    const float values[] = {0.0f, 1.0f, 0.5f, std::numeric_limits<float>::quiet_NaN()};
    PackedBitVector vector;
    // Four items of 6 bits fill 24 bits, or 3 bytes. The value that is not a number takes no part
    // in finding the minimum and maximum, so the start stays 0 and the range 1.
    vector.EncodeFloats(values, 4, 6);
    EXPECT_EQ(vector.m_Start, 0.0f);
    EXPECT_EQ(vector.m_Range, 1.0f);
    EXPECT_EQ(vector.m_Data.size(), 3u);
    float decoded[4] = {};
    vector.DecodeFloats(decoded);
    EXPECT_EQ(decoded[1], 1.0f);
    EXPECT_NEAR(decoded[2], 31.0f / 63.0f, 1e-6f) << "0.5 x 63 truncates to 31";
    EXPECT_EQ(decoded[3], 0.0f) << "not a number stores as 0";

    // An infinite slope makes the range infinite: every value stores as 0, none past its bits.
    const float infinite[] = {0.0f, std::numeric_limits<float>::infinity(), 2.0f};
    vector.EncodeFloats(infinite, 3, 6);
    for (uint8_t byte : vector.m_Data)
        EXPECT_EQ(byte, 0u);

    // With no values the minimum stays at plus infinity and the maximum at minus infinity, so
    // their difference is minus infinity. The vector is reused, so the empty data also shows that
    // the earlier contents are dropped.
    vector.EncodeFloats(nullptr, 0, 6);
    EXPECT_EQ(vector.m_Start, std::numeric_limits<float>::infinity());
    EXPECT_EQ(vector.m_Range, -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(vector.m_Data.empty());
}

// Each key has the same rotation, so curves built here differ only in their key times.
AnimationCurve<Quaternionf> CurveAt(std::initializer_list<float> times)
{
    AnimationCurve<Quaternionf> curve;
    for (float time : times)
        curve.m_Curve.push_back(Keyframe<Quaternionf>(time, Quaternionf(0, 0, 0, 1)));
    return curve;
}

TEST(CompressedRotationCurves, KeepKeyTimesInHundredthsFromTheEarliestKey)
{
    struct Case
    {
        std::vector<float> times;
        std::vector<uint32_t> stored; // the running hundredths
        std::vector<float> back;
    };
    // Times truncate to hundredths: 0.126 becomes 12 and reads back as 0.12. A late first key
    // keeps its offset, as with 50, but a negative one moves to 0 and shifts the rest, so -0.5 and
    // 1.0 come back as 0 and 1.5.
    const Case cases[] = {
        {{0.126f}, {12}, {0.12f}},
        {{0.5f, 1.0f, 1.7f}, {50, 100, 170}, {0.5f, 1.0f, 1.7f}},
        {{-0.5f, 1.0f}, {0, 150}, {0.0f, 1.5f}},
        {{}, {}, {}},
    };
    for (const Case& c : cases)
    {
        AnimationCurve<Quaternionf> source;
        for (float time : c.times)
            source.m_Curve.push_back(Keyframe<Quaternionf>(time, Quaternionf(0, 0, 0, 1)));
        CompressedAnimationCurve compressed;
        compressed.CompressQuatCurve(source, "hip");
        std::vector<uint32_t> differences(c.times.size());
        compressed.m_Times.DecodeIntegers(differences.data());
        // The stored items are differences between keys. The loop turns them into running sums in
        // place: 50, 50, 70 becomes 50, 100, 170.
        uint32_t sum = 0;
        for (uint32_t& difference : differences)
            difference = (sum += difference);
        EXPECT_EQ(differences, c.stored);
        // Starts with a key at time 9, which decoding must replace, even when the stored curve is
        // empty.
        AnimationCurve<Quaternionf> decoded = CurveAt({9.0f});
        std::string path;
        ASSERT_TRUE(compressed.DecompressQuatCurve(decoded, path));
        ASSERT_EQ(decoded.m_Curve.size(), c.back.size());
        for (size_t i = 0; i < c.back.size(); ++i)
            EXPECT_EQ(decoded.m_Curve[i].time, c.back[i]);
        EXPECT_EQ(path, "hip");
    }
}

TEST(CompressedRotationCurves, AStoredCurveBreakingItsCountsIsNotDecoded)
{
    CompressedAnimationCurve sound;
    sound.CompressQuatCurve(CurveAt({0.0f, 1.0f}), "hip");
    // The unbroken curve must pass first, so that each refusal below is due to the one change made
    // to it.
    ASSERT_TRUE(sound.IsConsistent());
    const auto times = [](CompressedAnimationCurve& c) { c.m_Times.m_NumItems = 3; };
    const auto slopes = [](CompressedAnimationCurve& c) { c.m_Slopes.m_NumItems = 5; };
    // Two rotations need 8 bytes, and this leaves 7.
    const auto values = [](CompressedAnimationCurve& c) { c.m_Values.m_Data.pop_back(); };
    // 40 bits per item is more than a 32-bit code can hold.
    const auto slopeBits = [](CompressedAnimationCurve& c) { c.m_Slopes.m_BitSize = 40; };
    // The unary plus turns each captureless lambda into a plain function pointer, which gives the
    // braced list a single element type.
    for (void (*breakIt)(CompressedAnimationCurve&) : {+times, +slopes, +values, +slopeBits})
    {
        CompressedAnimationCurve broken = sound;
        breakIt(broken);
        // Both outputs start with recognisable contents, because a refused decode must not change
        // either of them.
        AnimationCurve<Quaternionf> decoded = CurveAt({9.0f});
        std::string path = "kept";
        EXPECT_FALSE(broken.DecompressQuatCurve(decoded, path));
        EXPECT_EQ(decoded.m_Curve.size(), 1u) << "left untouched";
        EXPECT_EQ(path, "kept");
    }
}
}
