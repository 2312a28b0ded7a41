#include <gtest/gtest.h>

#include "Runtime/core/math/CompressedAnimationCurve.h"

namespace
{
TEST(CompressedAnimationCurve, KeysComeBackInHundredthsWithPackedValuesAndSlopes)
{
    QuaternionCurve source;
    source.path = "Root/Arm";
    source.curve.m_PreInfinity = 2;
    source.curve.m_PostInfinity = 1;
    for (float time : {0.0f, 0.5f, 1.25f})
    {
        Keyframe<Quaternionf> key(time, Quaternionf(0, 0, 0, 1));
        key.inSlope = Quaternionf(0.5f, 0, 0, 0);
        key.outSlope = Quaternionf(0.5f, 0, 0, 0);
        source.curve.m_Curve.push_back(key);
    }
    CompressedAnimationCurve compressed;
    compressed.CompressQuatCurve(source);
    std::vector<uint32_t> differences(3);
    compressed.m_Times.UnpackInts(differences.data());
    EXPECT_EQ(differences, (std::vector<uint32_t>{0, 50, 75}));
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 12u) << "equal slopes are stored once";

    QuaternionCurve decoded;
    compressed.DecompressQuatCurve(decoded);
    ASSERT_EQ(decoded.curve.m_Curve.size(), 3u);
    EXPECT_FLOAT_EQ(decoded.curve.m_Curve[1].time, 0.5f);
    EXPECT_FLOAT_EQ(decoded.curve.m_Curve[2].time, 1.25f);
    EXPECT_NEAR(decoded.curve.m_Curve[2].value.w, 1.0f, 1e-5f);
    EXPECT_EQ(decoded.curve.m_Curve[0].outSlope.x, decoded.curve.m_Curve[0].inSlope.x);
    EXPECT_EQ(decoded.curve.m_PreInfinity, 2);
    EXPECT_EQ(decoded.path, "Root/Arm");

    source.curve.m_Curve[1].outSlope = Quaternionf(0, 0, 0, 0);
    compressed.CompressQuatCurve(source);
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 24u);
    compressed.DecompressQuatCurve(decoded);
    EXPECT_EQ(decoded.curve.m_Curve[1].outSlope.x, 0.0f);
    EXPECT_EQ(decoded.curve.m_Curve[1].inSlope.x, 0.5f);
}
}
