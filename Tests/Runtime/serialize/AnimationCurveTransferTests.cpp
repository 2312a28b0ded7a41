/*
 * Pins how a float AnimationCurve is serialized. One curve is written, compared with hand-built
 * bytes and read back over a curve that has already been used. The type tree generated for the
 * same class is then checked by path, and a key count larger than its data must fail the read.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/serialize/AnimationCurveTransfer.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Support/ConsoleCapture.h"

TEST(AnimationCurveTransferTests, KeysThenWrapModesAsGoldenBytes)
{
    AnimationCurve<float> curve;
    Keyframe<float> key(0.5f, 2.0f);
    key.inSlope = -1.0f;
    key.outSlope = 3.0f;
    curve.AddKey(key);
    curve.m_PreInfinity = kCurveWrapRepeat;

    Bytes expected;
    AppendValue<int32_t>(expected, 1);
    // The two constructor arguments come first, then inSlope and outSlope: four 4-byte floats,
    // which is the 16-byte Keyframe the type tree test expects.
    for (float value : {0.5f, 2.0f, -1.0f, 3.0f})
        AppendValue(expected, value);
    AppendValue<int32_t>(expected, kCurveWrapRepeat);
    AppendValue<int32_t>(expected, kCurveWrapClamp);
    EXPECT_EQ(WriteValue(curve), expected);

    // Reading over a curve that already cached a segment replaces the keys and the cache.
    AnimationCurve<float> readBack;
    readBack.AddKey(Keyframe<float>(0.0f, 7.0f));
    readBack.AddKey(Keyframe<float>(1.0f, 7.0f));
    // This call fills the cache with 7, so a cache that outlived the read would show up as 7
    // instead of 2 in the last check.
    EXPECT_FLOAT_EQ(readBack.Evaluate(0.5f), 7.0f);
    const ReadResult result = ReadValue(expected, readBack);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.endPosition, expected.size());
    ASSERT_EQ(readBack.GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(readBack.GetKey(0).outSlope, 3.0f);
    EXPECT_EQ(readBack.m_PreInfinity, kCurveWrapRepeat);
    EXPECT_FLOAT_EQ(readBack.Evaluate(0.5f), 2.0f);
}

TEST(AnimationCurveTransferTests, TypeTreeIsVersionTwoWithAKeyframeVector)
{
    AnimationCurve<float> curve;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    transfer.Transfer(curve, "curve");

    EXPECT_EQ(std::string(tree.m_Type.c_str()), "AnimationCurve");
    EXPECT_EQ(tree.m_Version, 2);
    const TypeTree* data = TypeTree::FindChildByPath(tree, "m_Curve.Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data->m_Type.c_str()), "Keyframe");
    EXPECT_EQ(data->m_ByteSize, 16);
    EXPECT_EQ(std::string(TypeTree::FindChildByPath(tree, "m_PostInfinity")->m_Type.c_str()), "int");
}

TEST(AnimationCurveTransferTests, KeyCountBeyondTheDataIsRefused)
{
    Bytes bytes;
    // 1000 keys of 16 bytes would need 16000 bytes, but only four follow the count.
    AppendValue<int32_t>(bytes, 1000);
    AppendValue<int32_t>(bytes, 0);
    ConsoleCapture console;
    AnimationCurve<float> curve;
    EXPECT_TRUE(ReadValue(bytes, curve).failed);
    EXPECT_EQ(curve.GetKeyCount(), 0);
}
