// Value array blending: clip blends with and without a default, layers applied in override and
// additive modes over written and unwritten values, reference subtraction and scaled deltas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ValueBlending.h"

namespace value_blending_tests
{
using namespace dozidad;

// Arrays of one float, one int, one position, one rotation and one scale, all masked.
class Arrays
{
public:
    // Each type has one entry with index 0, the single slot of its group. Make and Mask build from
    // the same m_Entries, so arrays and masks agree slot for slot.
    Arrays() : m_Allocator(8192)
    {
        const uint32_t types[] = {kFloatType, kInt32Type, kPositionType, kQuaternionType, kScaleType};
        for (uint32_t i = 0; i < 5; ++i)
            m_Entries[i] = ValueConstant{i + 1, 0, types[i], 0};
        m_Mask = CreateValueArrayMask(m_Entries, 5, m_Allocator);
        SetValueArrayMask(*m_Mask, true);
    }

    // The reference points into m_Allocator's memory, so it is good for as long as this object
    // lives and callers do not free it. Position y is twice x, which lets a test tell the
    // components apart.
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
    // A mask of false has two uses below: as a blend mask it touches nothing, and as a not-written
    // mask it says that the whole output has been written.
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

// A quaternion holds the sine and cosine of half the angle, hence the division by 360: 90 degrees
// gives y = w = 0.7071.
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
    // The default's share of 0.4 is larger than the second clip's 0.3, yet its int 0 is not taken:
    // ints are chosen among the clips.
    EXPECT_EQ(out.m_IntValues[0], 20) << "the int of the heaviest clip";
    // The output still holds 5.3 from the blend before, and the sum has to start afresh: 0.1 + 0.6
    // + 0.6 = 1.3. Dividing by the weight sum of 0.6 would give 2.17.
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
    // Either sign is a right answer, hence the absolute values. Without the alignment, half of q
    // and half of -q would add up to zero, which cannot be normalised.
    EXPECT_NEAR(std::fabs(out.m_QuaternionValues[0].y), q.y, 1e-5f);
    EXPECT_NEAR(std::fabs(out.m_QuaternionValues[0].w), q.w, 1e-5f);
    // Two rotations blend to the normalised middle.
    const ValueArray* turns[2] = {&a.Make(0, 0, 0, AxisY(0.0f)), &a.Make(0, 0, 0, AxisY(90.0f))};
    BlendValueArrays(nullptr, out, turns, halves, 2, *a.m_Mask);
    // The plain weighted sum is y = 0.354 and w = 0.854, with length 0.924. Dividing by that
    // length gives 0.383 and 0.924, the sine and cosine of 22.5 degrees.
    EXPECT_NEAR(out.m_QuaternionValues[0].y, AxisY(45.0f).y, 1e-5f);
    EXPECT_NEAR(out.m_QuaternionValues[0].w, AxisY(45.0f).w, 1e-5f);

    // Unmasked values are left alone.
    ValueArray& untouched = a.Make(7, 7, 7);
    BlendValueArrays(nullptr, untouched, clips, weights, 3, a.Mask(false));
    EXPECT_EQ(untouched.m_FloatValues[0], 7.0f);
    EXPECT_EQ(untouched.m_IntValues[0], 7);
}

// Long arrays go through in blocks of values with a one-by-one tail: every value must come out
// bit for bit as it does blended alone, whatever its neighbours' masks, and an output that is
// also one of the inputs reads each value before it is overwritten.
TEST(ValueBlending, BlendValueArraysGivesEachValueWhatItGetsAlone)
{
    // Two blocks of four and a tail of three, so both ways through the blend are used.
    constexpr uint32_t kValues = 11;
    const uint32_t types[] = {kFloatType, kInt32Type, kPositionType, kQuaternionType, kScaleType};
    ValueConstant entries[5 * kValues];
    for (uint32_t v = 0; v < kValues; ++v)
    {
        // The entries interleave the types, and the index v gives each type's group slots 0 to 10.
        // The first five entries have index 0, so on their own they describe the one-value arrays
        // used for comparison.
        for (uint32_t t = 0; t < 5; ++t)
            entries[5 * v + t] = ValueConstant{5 * v + t + 1, 0, types[t], v};
    }
    memory::ChainedAllocator allocator(1 << 16);
    const auto fill = [](ValueArray& values, uint32_t v, uint32_t array) {
        // Differs for each pair of value and array used here, so a number taken from a neighbour
        // or from the wrong array shows in the result.
        const float f = 0.37f * static_cast<float>(v) + 1.3f * static_cast<float>(array) - 1.0f;
        values.m_FloatValues[v] = f;
        values.m_IntValues[v] = static_cast<int32_t>(10 * array + v);
        values.m_PositionValues[v] = float4{f, -2 * f, 0.1f * f, 1.0f};
        values.m_ScaleValues[v] = float4{1 + f, 1 - f, 1, 0};
        // Neighbours and arrays on either side of the sign, so the alignment flips per lane.
        const float4 q = AxisY(25.0f * static_cast<float>(v) + 70.0f * static_cast<float>(array));
        // The flips differ between arrays at the same value: v = 0 is negated in array 0 but not
        // in array 1, v = 2 in array 1 but not in array 0. The quaternions need not have unit
        // length, as the test asks for equal results and not for a particular rotation.
        const float sign = (v + array) % 3 == 0 ? -1.0f : 1.0f;
        values.m_QuaternionValues[v] = float4{0.1f * f * sign, q.y * sign, -0.07f * f * sign, q.w * sign};
    };
    ValueArray* longArrays[4];
    ValueArray* singles[kValues][4];
    for (uint32_t array = 0; array < 4; ++array)
    {
        longArrays[array] = CreateValueArray(entries, 5 * kValues, allocator);
        for (uint32_t v = 0; v < kValues; ++v)
        {
            fill(*longArrays[array], v, array);
            // The same value alone in a one-value array.
            ValueArray& alone = *CreateValueArray(entries, 5, allocator);
            // Copied from the long array and not computed again, so both blends start from the
            // same bits.
            alone.m_FloatValues[0] = longArrays[array]->m_FloatValues[v];
            alone.m_IntValues[0] = longArrays[array]->m_IntValues[v];
            alone.m_PositionValues[0] = longArrays[array]->m_PositionValues[v];
            alone.m_ScaleValues[0] = longArrays[array]->m_ScaleValues[v];
            alone.m_QuaternionValues[0] = longArrays[array]->m_QuaternionValues[v];
            singles[v][array] = &alone;
        }
    }
    ValueArrayMask* mask = CreateValueArrayMask(entries, 5 * kValues, allocator);
    ValueArrayMask* single = CreateValueArrayMask(entries, 5, allocator);
    SetValueArrayMask(*single, true);
    const auto same = [](const float4& a, const float4& b) {
        // Compares bytes, so even a difference in the last digit, or between 0 and -0, fails.
        return std::memcmp(&a, &b, sizeof(float4)) == 0;
    };

    const struct
    {
        const char* what;
        bool withDefault;
        float weights[3];
        uint32_t unmaskedEvery; // 0: all masked
    } cases[] = {
        {"three arrays", false, {0.2f, 0.5f, 0.3f}, 0},
        {"the default takes the rest", true, {0.1f, 0.3f, 0.2f}, 0},
        {"every third value unmasked", true, {0.3f, 0.1f, 0.4f}, 3},
        {"a whole block unmasked", false, {0.6f, 0.3f, 0.1f}, 1},
    };
    for (const auto& c : cases)
    {
        for (uint32_t v = 0; v < kValues; ++v)
        {
            // A setting of 3 leaves values 0, 3, 6 and 9 unmasked, which mixes masked and unmasked
            // values within a block. A setting of 1 is a case of its own: values 0 to 3, the whole
            // first block, are unmasked.
            const bool masked = c.unmaskedEvery == 0 || (c.unmaskedEvery == 1 ? v >= 4 : v % c.unmaskedEvery != 0);
            mask->m_FloatValues[v] = mask->m_IntValues[v] = mask->m_PositionValues[v] = masked;
            mask->m_QuaternionValues[v] = mask->m_ScaleValues[v] = masked;
        }
        // Output is the first input: the blend reads every array's value before storing it.
        ValueArray& out = *CreateValueArray(entries, 5 * kValues, allocator);
        // Filled like array 0, so singles[v][0] keeps a copy of what the blend overwrites. The
        // array is made anew for each case because the last blend changed it.
        for (uint32_t v = 0; v < kValues; ++v)
            fill(out, v, 0);
        const ValueArray* inputs[3] = {&out, longArrays[1], longArrays[2]};
        // Array 3 serves as the default and is not among the inputs. Its share is what the weights
        // leave, for example 1 - 0.6 = 0.4 in the second case.
        BlendValueArrays(c.withDefault ? longArrays[3] : nullptr, out, inputs, c.weights, 3, *mask);
        for (uint32_t v = 0; v < kValues; ++v)
        {
            ValueArray& alone = *CreateValueArray(entries, 5, allocator);
            const ValueArray* one[3] = {singles[v][0], singles[v][1], singles[v][2]};
            BlendValueArrays(c.withDefault ? singles[v][3] : nullptr, alone, one, c.weights, 3, *single);
            // An unmasked value must still be what the output held before, which is array 0's. The
            // float flag can speak for the other types because they were all set alike.
            const ValueArray& expected = mask->m_FloatValues[v] ? alone : *singles[v][0];
            SCOPED_TRACE(std::string(c.what) + ", value " + std::to_string(v));
            EXPECT_EQ(std::memcmp(&out.m_FloatValues[v], &expected.m_FloatValues[0], sizeof(float)), 0);
            EXPECT_EQ(out.m_IntValues[v], expected.m_IntValues[0]);
            EXPECT_TRUE(same(out.m_PositionValues[v], expected.m_PositionValues[0]));
            EXPECT_TRUE(same(out.m_ScaleValues[v], expected.m_ScaleValues[0]));
            EXPECT_TRUE(same(out.m_QuaternionValues[v], expected.m_QuaternionValues[0]));
        }
    }
}

// An override starts from the output where it has been written and from the default where it has
// not. At weight 0.3 the default gives 0.25 * 0.7 + 0.75 * 0.3 = 0.4, and the written 0.5 gives
// 0.575. An additive layer adds its weighted value, 0.5 + 0.75 = 1.25, for scales as well as for
// floats and positions.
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
        // Ints cannot be mixed. The layer's 2 is taken above weight 0.5; up to that the base
        // stays, which is the default's 1 when unwritten and the output's 3 when written.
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
        // The output and its flags are made anew for each case, because the call changes both.
        ValueArray& out = a.Make(0.5f, 3, 0.5f);
        ValueArrayMask& notWritten = a.Mask(!c.written);
        BlendValueArrayIntoLayer(defaults, layer, *a.m_Mask, c.additive, out, notWritten, c.weight);
        EXPECT_NEAR(out.m_FloatValues[0], c.expected, 1e-5f) << c.what;
        EXPECT_NEAR(out.m_PositionValues[0].x, c.expected, 1e-5f) << c.what;
        EXPECT_NEAR(out.m_ScaleValues[0].z, c.expected, 1e-5f) << c.what;
        EXPECT_EQ(out.m_IntValues[0], c.expectedInt) << c.what;
        // Clearing the flag makes a following layer blend onto this result and not onto the
        // default again.
        EXPECT_FALSE(notWritten.m_FloatValues[0]) << c.what << ": written now";
    }
    // Additive rotation: the layer's rotation scaled by the weight, composed onto the base.
    ValueArray& out = a.Make(0, 0, 0, AxisY(10.0f));
    // No flag is set, so the base counts as written and its 10 degrees take part: 10 + 90 = 100.
    ValueArrayMask& notWritten = a.Mask(false);
    BlendValueArrayIntoLayer(defaults, layer, *a.m_Mask, true, out, notWritten, 1.0f);
    EXPECT_NEAR(out.m_QuaternionValues[0].y, AxisY(100.0f).y, 1e-5f);
    EXPECT_NEAR(out.m_QuaternionValues[0].w, AxisY(100.0f).w, 1e-5f);
}

TEST(ValueBlending, ALayerGivesEachRotationWhatItGetsAlone)
{
    // Two whole blocks of four and three more.
    constexpr uint32_t kValues = 11;
    ValueConstant entries[kValues];
    for (uint32_t v = 0; v < kValues; ++v)
        entries[v] = ValueConstant{v + 1, 0, kQuaternionType, v};
    memory::ChainedAllocator allocator(1 << 16);
    // Rotations on either side of the sign, so the alignment flips from lane to lane.
    const auto rotation = [](uint32_t v, uint32_t array) {
        // The small x and z parts added below tilt the axis, so a mix-up in those components shows
        // as well.
        const float4 q = AxisY(35.0f * static_cast<float>(v) + 80.0f * static_cast<float>(array));
        const float sign = (v + array) % 3 == 0 ? -1.0f : 1.0f;
        return float4{0.05f * static_cast<float>(v) * sign, q.y * sign, -0.03f * sign, q.w * sign};
    };
    const auto make = [&](uint32_t count, uint32_t first, uint32_t array) {
        // The argument first chooses which rotations are made, not where they are stored: make(1,
        // v, 2) puts rotation v of array 2 into slot 0 of a one-value array.
        ValueArray& values = *CreateValueArray(entries, count, allocator);
        for (uint32_t v = 0; v < count; ++v)
            values.m_QuaternionValues[v] = rotation(first + v, array);
        return &values;
    };
    // Arrays 0, 1 and 2 are the default, the layer and the output, both here and in the one-value
    // calls below.
    const ValueArray& defaults = *make(kValues, 0, 0);
    const ValueArray& layer = *make(kValues, 0, 1);
    // The weights all lie below 1, so the base keeps a share and a wrong choice between default
    // and output changes the result.
    const struct
    {
        const char* what;
        float weight;
        uint32_t unmaskedEvery; // 0: all masked, 1: the first block unmasked
    } cases[] = {
        {"all masked", 0.5f, 0},
        {"every third value unmasked", 0.3f, 3},
        {"a whole block unmasked", 0.8f, 1},
    };
    for (const auto& c : cases)
    {
        ValueArray& out = *make(kValues, 0, 2);
        ValueArrayMask& mask = *CreateValueArrayMask(entries, kValues, allocator);
        ValueArrayMask& notWritten = *CreateValueArrayMask(entries, kValues, allocator);
        for (uint32_t v = 0; v < kValues; ++v)
        {
            mask.m_QuaternionValues[v] = c.unmaskedEvery == 0 || (c.unmaskedEvery == 1 ? v >= 4 : v % c.unmaskedEvery != 0);
            // Even values are unwritten and odd ones written, so neighbours in a block start from
            // different bases.
            notWritten.m_QuaternionValues[v] = v % 2 == 0;
        }
        // The blend works in place, so the starting rotations are saved to compare with the values
        // it must leave alone.
        float4 start[kValues];
        for (uint32_t v = 0; v < kValues; ++v)
            start[v] = out.m_QuaternionValues[v];
        BlendValueArrayIntoLayer(defaults, layer, mask, false, out, notWritten, c.weight);
        for (uint32_t v = 0; v < kValues; ++v)
        {
            SCOPED_TRACE(std::string(c.what) + ", value " + std::to_string(v));
            ValueArray& alone = *make(1, v, 2);
            ValueArrayMask& aloneMask = *CreateValueArrayMask(entries, 1, allocator);
            ValueArrayMask& aloneNotWritten = *CreateValueArrayMask(entries, 1, allocator);
            SetValueArrayMask(aloneMask, true);
            SetValueArrayMask(aloneNotWritten, v % 2 == 0);
            BlendValueArrayIntoLayer(*make(1, v, 0), *make(1, v, 1), aloneMask, false, alone, aloneNotWritten, c.weight);
            const float4& expected = mask.m_QuaternionValues[v] ? alone.m_QuaternionValues[0] : start[v];
            EXPECT_EQ(std::memcmp(&out.m_QuaternionValues[v], &expected, sizeof(float4)), 0);
            // A flag falls just where a rotation was blended in. Value 0 in the second case is
            // even and unmasked, so it must still count as unwritten.
            EXPECT_EQ(notWritten.m_QuaternionValues[v], v % 2 == 0 && !mask.m_QuaternionValues[v]);
        }
    }
}

// Subtraction takes the reference out of each masked value: 3 - 1 = 2 for the float, 4 - 1 = 3 for
// position x, and 50 degrees less 30 for the rotation.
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
    // The float becomes 10 + (1 - 3) * 0.5 = 9. Position y starts at 20, as Make doubles it, and
    // becomes 20 + (2 - 4) * 0.5 = 19.
    AddScaledValueDeltas(start, stop, out, *a.m_Mask, 0.5f);
    EXPECT_NEAR(out.m_FloatValues[0], 9.0f, 1e-5f);
    EXPECT_NEAR(out.m_PositionValues[0].y, 19.0f, 1e-5f);
    EXPECT_EQ(out.m_IntValues[0], 9);
    // Scaling a rotation's vector part by w is the cheap stand-in for w times its angle:
    // about half of -40 degrees, onto 40.
    const float degrees = 2.0f * std::atan2(out.m_QuaternionValues[0].y, out.m_QuaternionValues[0].w) * 180.0f /
                          3.14159265f;
    EXPECT_NEAR(degrees, 20.0f, 1.0f);
    // Scaling just the vector part changes a quaternion's length, so this checks that the result
    // is a unit rotation again.
    EXPECT_NEAR(out.m_QuaternionValues[0].x * out.m_QuaternionValues[0].x +
                    out.m_QuaternionValues[0].y * out.m_QuaternionValues[0].y +
                    out.m_QuaternionValues[0].w * out.m_QuaternionValues[0].w,
                1.0f, 1e-5f);
}
}
