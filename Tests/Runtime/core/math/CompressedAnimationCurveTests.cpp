/*
 * Packs a three-key quaternion curve, inspects the packed members, then unpacks it and compares
 * times, slopes, infinity mode and path. A second pass with one changed slope reuses the same
 * objects, so values left over from the first pass would show up.
 */
#include <gtest/gtest.h>

#include "Runtime/core/math/CompressedAnimationCurve.h"

namespace
{
TEST(CompressedAnimationCurve, KeysComeBackInHundredthsWithPackedValuesAndSlopes)
{
    AnimationCurve<Quaternionf> source;
    source.m_PreInfinity = 2;
    source.m_PostInfinity = 1;
    for (float time : {0.0f, 0.5f, 1.25f})
    {
        Keyframe<Quaternionf> key(time, Quaternionf(0, 0, 0, 1));
        key.inSlope = Quaternionf(0.5f, 0, 0, 0);
        key.outSlope = Quaternionf(0.5f, 0, 0, 0);
        source.m_Curve.push_back(key);
    }
    CompressedAnimationCurve compressed;
    compressed.CompressQuatCurve(source, "Root/Arm");
    // Sized in advance because UnpackInts gets only a bare pointer. The times 0, 50 and 125
    // hundredths are held as steps from the key before: 0, 50, 75.
    std::vector<uint32_t> differences(3);
    compressed.m_Times.UnpackInts(differences.data());
    EXPECT_EQ(differences, (std::vector<uint32_t>{0, 50, 75}));
    // Three keys of four components make 12 numbers.
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 12u) << "equal slopes are stored once";

    AnimationCurve<Quaternionf> decoded;
    std::string path;
    ASSERT_TRUE(compressed.DecompressQuatCurve(decoded, path));
    ASSERT_EQ(decoded.m_Curve.size(), 3u);
    EXPECT_FLOAT_EQ(decoded.m_Curve[1].time, 0.5f);
    EXPECT_FLOAT_EQ(decoded.m_Curve[2].time, 1.25f);
    EXPECT_NEAR(decoded.m_Curve[2].value.w, 1.0f, 1e-5f);
    EXPECT_EQ(decoded.m_Curve[0].outSlope.x, decoded.m_Curve[0].inSlope.x);
    EXPECT_EQ(decoded.m_PreInfinity, 2);
    EXPECT_EQ(path, "Root/Arm");

    // One differing component is enough for both slope sets to be stored: 2 * 3 * 4 = 24.
    source.m_Curve[1].outSlope = Quaternionf(0, 0, 0, 0);
    compressed.CompressQuatCurve(source, "Root/Arm");
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 24u);
    ASSERT_TRUE(compressed.DecompressQuatCurve(decoded, path));
    EXPECT_EQ(decoded.m_Curve[1].outSlope.x, 0.0f);
    EXPECT_EQ(decoded.m_Curve[1].inSlope.x, 0.5f);
}
}
