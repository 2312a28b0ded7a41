// Value array blending: clip blends with and without a default, layers applied in override and
// additive modes over written and unwritten values, reference subtraction and scaled deltas.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ValueBlending.h"

namespace value_blending_tests
{
using namespace dozidad;

// Arrays of one float, one int, one position, one rotation and one scale, all masked.
class Arrays
{
public:
    Arrays() : m_Allocator(8192)
    {
        const uint32_t types[] = {kFloatType, kInt32Type, kPositionType, kQuaternionType, kScaleType};
        for (uint32_t i = 0; i < 5; ++i)
            m_Entries[i] = ValueConstant{i + 1, 0, types[i], 0};
        m_Mask = CreateValueArrayMask(m_Entries, 5, m_Allocator);
        SetValueArrayMask(*m_Mask, true);
    }

    ValueArray& Make(float f, int32_t i, float p, float4 q = float4{0, 0, 0, 1})
    {
        ValueArray* values = CreateValueArray(m_Entries, 5, m_Allocator);
        values->m_FloatValues[0] = f;
        values->m_IntValues[0] = i;
        values->m_PositionValues[0] = float4{p, 2 * p, 0, 0};
        values->m_QuaternionValues[0] = q;
        values->m_ScaleValues[0] = float4{p, p, p, 1};
        return *values;
    }
    ValueArrayMask& Mask(bool flag)
    {
        ValueArrayMask* mask = CreateValueArrayMask(m_Entries, 5, m_Allocator);
        SetValueArrayMask(*mask, flag);
        return *mask;
    }

    memory::ChainedAllocator m_Allocator;
    ValueConstant m_Entries[5];
    ValueArrayMask* m_Mask = nullptr;
};

float4 AxisY(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    return float4{0, std::sin(half), 0, std::cos(half)};
}

TEST(ValueBlending, BlendValueArraysWeighsClipsAndTheDefaultTakesTheRest)
{
    Arrays a;
    const ValueArray* clips[3] = {&a.Make(1, 10, 1), &a.Make(2, 20, 2), &a.Make(3, 30, 3)};
    const float weights[3] = {0.1f, 0.3f, 0.2f};
    ValueArray& defaults = a.Make(10, 0, 10);
    ValueArray& out = a.Make(0, 0, 0);
    BlendValueArrays(&defaults, out, clips, weights, 3, *a.m_Mask);
    EXPECT_NEAR(out.m_FloatValues[0], 0.1f + 0.6f + 0.6f + 4.0f, 1e-5f) << "0.4 of the default";
    EXPECT_NEAR(out.m_PositionValues[0].y, 2 * (0.1f + 0.6f + 0.6f + 4.0f), 1e-5f);
    EXPECT_NEAR(out.m_ScaleValues[0].x, 0.1f + 0.6f + 0.6f + 4.0f, 1e-5f);
    EXPECT_EQ(out.m_IntValues[0], 20) << "the int of the heaviest clip";
    BlendValueArrays(nullptr, out, clips, weights, 3, *a.m_Mask);
    EXPECT_NEAR(out.m_FloatValues[0], 1.3f, 1e-5f) << "without a default: not renormalised";

    const float equal[2] = {0.4f, 0.4f};
    BlendValueArrays(nullptr, out, clips, equal, 2, *a.m_Mask);
    EXPECT_EQ(out.m_IntValues[0], 10) << "equal weights: the first";

    // Rotations of opposite sign are the same rotation: the blend aligns them instead of
    // cancelling through zero.
    const float4 q = AxisY(40.0f);
    const ValueArray* rotations[2] = {&a.Make(0, 0, 0, q), &a.Make(0, 0, 0, float4{-q.x, -q.y, -q.z, -q.w})};
    const float halves[2] = {0.5f, 0.5f};
    BlendValueArrays(nullptr, out, rotations, halves, 2, *a.m_Mask);
    EXPECT_NEAR(std::fabs(out.m_QuaternionValues[0].y), q.y, 1e-5f);
    EXPECT_NEAR(std::fabs(out.m_QuaternionValues[0].w), q.w, 1e-5f);
    // Two rotations blend to the normalised middle.
    const ValueArray* turns[2] = {&a.Make(0, 0, 0, AxisY(0.0f)), &a.Make(0, 0, 0, AxisY(90.0f))};
    BlendValueArrays(nullptr, out, turns, halves, 2, *a.m_Mask);
    EXPECT_NEAR(out.m_QuaternionValues[0].y, AxisY(45.0f).y, 1e-5f);
    EXPECT_NEAR(out.m_QuaternionValues[0].w, AxisY(45.0f).w, 1e-5f);

    // Unmasked values are left alone.
    ValueArray& untouched = a.Make(7, 7, 7);
    BlendValueArrays(nullptr, untouched, clips, weights, 3, a.Mask(false));
    EXPECT_EQ(untouched.m_FloatValues[0], 7.0f);
    EXPECT_EQ(untouched.m_IntValues[0], 7);
}

TEST(ValueBlending, LayersOverrideOrAddOverWrittenAndUnwrittenValues)
{
    Arrays a;
    ValueArray& defaults = a.Make(0.25f, 1, 0.25f);
    ValueArray& layer = a.Make(0.75f, 2, 0.75f, AxisY(90.0f));
    const struct
    {
        const char* what;
        bool additive;
        bool written;
        float weight;
        float expected;
        int32_t expectedInt;
    } cases[] = {
        {"override on an unwritten value", false, false, 0.3f, 0.4f, 1},
        {"override on a written value", false, true, 0.3f, 0.575f, 3},
        {"override at full weight", false, true, 1.0f, 0.75f, 2},
        {"additive", true, true, 1.0f, 1.25f, 2},
        {"ints keep the base at 0.5", false, true, 0.5f, 0.625f, 3},
        {"ints switch above 0.5", false, true, 0.51f, 0.5f + 0.51f * 0.25f, 2},
    };
    for (const auto& c : cases)
    {
        ValueArray& out = a.Make(0.5f, 3, 0.5f);
        ValueArrayMask& notWritten = a.Mask(!c.written);
        BlendValueArrayIntoLayer(defaults, layer, *a.m_Mask, c.additive, out, notWritten, c.weight);
        EXPECT_NEAR(out.m_FloatValues[0], c.expected, 1e-5f) << c.what;
        EXPECT_NEAR(out.m_PositionValues[0].x, c.expected, 1e-5f) << c.what;
        EXPECT_NEAR(out.m_ScaleValues[0].z, c.expected, 1e-5f) << c.what;
        EXPECT_EQ(out.m_IntValues[0], c.expectedInt) << c.what;
        EXPECT_FALSE(notWritten.m_FloatValues[0]) << c.what << ": written now";
    }
    // Additive rotation: the layer's rotation scaled by the weight, composed onto the base.
    ValueArray& out = a.Make(0, 0, 0, AxisY(10.0f));
    ValueArrayMask& notWritten = a.Mask(false);
    BlendValueArrayIntoLayer(defaults, layer, *a.m_Mask, true, out, notWritten, 1.0f);
    EXPECT_NEAR(out.m_QuaternionValues[0].y, AxisY(100.0f).y, 1e-5f);
    EXPECT_NEAR(out.m_QuaternionValues[0].w, AxisY(100.0f).w, 1e-5f);
}

TEST(ValueBlending, ReferenceSubtractionAndScaledDeltasUndoEachOther)
{
    Arrays a;
    ValueArray& reference = a.Make(1.0f, 5, 1.0f, AxisY(30.0f));
    ValueArray& values = a.Make(3.0f, 7, 4.0f, AxisY(50.0f));
    SubtractReferenceValues(reference, values, *a.m_Mask);
    EXPECT_EQ(values.m_FloatValues[0], 2.0f);
    EXPECT_EQ(values.m_PositionValues[0].x, 3.0f);
    EXPECT_EQ(values.m_IntValues[0], 7) << "ints untouched";
    EXPECT_NEAR(values.m_QuaternionValues[0].y, AxisY(20.0f).y, 1e-5f);

    // output moves by (a - b) w: a loop correction of half the start-stop difference.
    ValueArray& start = a.Make(1.0f, 0, 1.0f, AxisY(0.0f));
    ValueArray& stop = a.Make(3.0f, 0, 2.0f, AxisY(40.0f));
    ValueArray& out = a.Make(10.0f, 9, 10.0f, AxisY(40.0f));
    AddScaledValueDeltas(start, stop, out, *a.m_Mask, 0.5f);
    EXPECT_NEAR(out.m_FloatValues[0], 9.0f, 1e-5f);
    EXPECT_NEAR(out.m_PositionValues[0].y, 19.0f, 1e-5f);
    EXPECT_EQ(out.m_IntValues[0], 9);
    // Scaling a rotation's vector part by w is the cheap stand-in for w times its angle:
    // about half of -40 degrees, onto 40.
    const float degrees = 2.0f * std::atan2(out.m_QuaternionValues[0].y, out.m_QuaternionValues[0].w) * 180.0f /
                          3.14159265f;
    EXPECT_NEAR(degrees, 20.0f, 1.0f);
    EXPECT_NEAR(out.m_QuaternionValues[0].x * out.m_QuaternionValues[0].x +
                    out.m_QuaternionValues[0].y * out.m_QuaternionValues[0].y +
                    out.m_QuaternionValues[0].w * out.m_QuaternionValues[0].w,
                1.0f, 1e-5f);
}
}
