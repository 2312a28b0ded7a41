// The particle system's values: the generator and its seed counter, min-max curves with their
// polynomial forms and integrals, min-max gradients in fixed point, and the space matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/MinMaxGradient.h"
#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleSpaceTransforms.h"

namespace particle_value_tests
{
namespace
{
// The keys go in as given, without sorting, so a caller lists them in rising time order.
AnimationCurve<float> CurveOf(std::initializer_list<Keyframe<float>> keys)
{
    AnimationCurve<float> curve;
    curve.m_Curve.assign(keys.begin(), keys.end());
    // The keys were written straight into m_Curve, so anything the curve cached about its former
    // keys has to be dropped before the first evaluation.
    curve.InvalidateCache();
    return curve;
}

// The slopes default to 0, so keys given without them have flat tangents: Key(0, 0) to Key(1, 1)
// eases in and out instead of running straight.
Keyframe<float> Key(float time, float value, float inSlope = 0.0f, float outSlope = 0.0f)
{
    Keyframe<float> key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

// Sets the mode and both constants but does not build the two-segment forms. Until the caller runs
// BuildTwoSegmentCurves, Evaluate ignores the random factor and gives the upper value.
MinMaxCurve ConstantsBetween(float lower, float upper)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxRandomBetweenConstants;
    SetConstantCurve(curve.minCurve, curve.minTwoSegment, lower);
    SetConstantCurve(curve.maxCurve, curve.maxTwoSegment, upper);
    return curve;
}
}  // namespace

TEST(ParticleRandom, SeedingFollowsTheMultiplierAndANewGeneratorIsSeededWithZero)
{
    ParticleRandom seeded;
    seeded.Seed(0);
    // Each word is the one before it times 1812433253, plus 1. Seed 0 therefore gives 0, then 0 *
    // 1812433253 + 1 = 1, then 1 * 1812433253 + 1 = 1812433254.
    EXPECT_EQ(seeded.x, 0u);
    EXPECT_EQ(seeded.y, 1u);
    EXPECT_EQ(seeded.z, 1812433254u);
    ParticleRandom fresh;
    EXPECT_EQ(fresh.w, seeded.w);
    EXPECT_EQ(fresh.Next(), seeded.Next());

    // A per-particle value keeps no state: the same seed and constant give the same value.
    EXPECT_EQ(ParticleRandomValue(1234u, 0x13371337u), ParticleRandomValue(1234u, 0x13371337u));
    // Neighbouring seeds must part, or particles whose seeds differ by one would share their
    // random values.
    EXPECT_NE(ParticleRandomValue(1234u, 0x13371337u), ParticleRandomValue(1235u, 0x13371337u));
    // 23 bits onto [0, 1]: both ends are reachable.
    EXPECT_EQ(ParticleRandomFloatOf(0x80000000u), 0.0f);
    // All of the low 23 bits are set here. The 0x80000000 above has just bit 31, which lies
    // outside them, and so gives exactly 0.
    EXPECT_NEAR(ParticleRandomFloatOf(0x7FFFFFu), 1.0f, 1e-6f);
    // The byte comes from bits 15 to 22, the top eight of the same 23 bits, so 0xFF shifted up by
    // 15 fills it completely.
    EXPECT_EQ(ParticleRandomByteOf(0xFFu << 15), 0xFFu);
}

// The counter is process-wide: a fresh process (the test re-run from scratch) makes the first call.
TEST(ParticleRandom, TheFirstGlobalSeedOfAProcessIs4920)
{
    // The style is a flag of the whole test program, so it is saved here and put back at the end
    // for the death tests that run later.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The "threadsafe" style starts the program again for the child. A merely forked child would
    // inherit the counter as earlier tests left it, and the first value could be past 4920.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The && fixes the order of the two calls, so 4920 has to come first and 4921 second. The
    // child reports through its exit code, 0 for a match, because its expectations would not reach
    // the parent.
    EXPECT_EXIT(std::exit(NextGlobalRandomSeed() == 4920u && NextGlobalRandomSeed() == 4921u ? 0 : 1),
                testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(MinMaxCurve, ModesEvaluateThroughTheTwoSegmentFormsOnlyOnceBuilt)
{
    MinMaxCurve curve;
    EXPECT_EQ(curve.minMaxState, kMinMaxConstant);
    EXPECT_EQ(curve.Evaluate(0.3f, 0.7f), 1.0f);
    curve.scalar = 3.0f;
    curve.minMaxState = kMinMaxCurve;
    // The default curve is 1 everywhere, so 1 * 3 = 3 whatever the time or the random factor.
    EXPECT_EQ(curve.Evaluate(0.8f, 0.2f), 3.0f) << "the default curve times the scalar";

    MinMaxCurve constants = ConstantsBetween(2.0f, 5.0f);
    EXPECT_EQ(constants.Evaluate(0.5f, 0.0f), 5.0f) << "forms never built: maxCurve times the scalar";
    ASSERT_TRUE(constants.BuildTwoSegmentCurves());
    EXPECT_EQ(constants.Evaluate(0.5f, 0.0f), 2.0f);
    EXPECT_EQ(constants.Evaluate(0.5f, 1.0f), 5.0f);
    // The random factor blends linearly between the constants: 2 + (5 - 2) * 0.5 = 3.5.
    // SampleFirstKeys follows the same rule below, with 2 + 3 * 0.25 = 2.75.
    EXPECT_EQ(constants.Evaluate(0.5f, 0.5f), 3.5f);
    EXPECT_EQ(constants.SampleFirstKeys().At(0.25f), 2.75f);
}

TEST(MinMaxCurve, ThreeKeysSplitAtTheMiddleKeyAndLongerCurvesFallBackToTheKeys)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurve;
    // The middle key arrives with slope 1 and leaves with slope -1, so the two segments differ
    // clearly on either side of 0.4 and a wrong choice of segment would show.
    curve.maxCurve = CurveOf({Key(0.0f, 0.0f, 0.0f, 2.0f), Key(0.4f, 1.0f, 1.0f, -1.0f), Key(1.0f, 3.0f, 4.0f, 0.0f)});
    ASSERT_TRUE(curve.BuildTwoSegmentCurves());
    const TwoSegmentCurve& form = curve.maxTwoSegment;
    EXPECT_EQ(form.splitTime, 0.4f);
    // The split time itself still belongs to the first segment. The second one takes its time from
    // the split, which is why 0.4 is subtracted below.
    EXPECT_EQ(form.Evaluate(0.4f), form.segments[0].Evaluate(0.4f));
    EXPECT_EQ(form.Evaluate(0.41f), form.segments[1].Evaluate(0.41f - 0.4f));
    for (float t : {0.1f, 0.4f, 0.41f, 0.9f})
        EXPECT_NEAR(curve.Evaluate(t, 0.0f), curve.maxCurve.Evaluate(t), 1e-5f) << t;

    // Neither curve fits two segments: four keys make three segments, and a first key at 0.1
    // leaves the start of the range without one.
    for (const AnimationCurve<float>& keyed : {CurveOf({Key(0, 0), Key(0.3f, 1), Key(0.6f, 0), Key(1, 1)}),
                                               CurveOf({Key(0.1f, 0), Key(1, 1)})})
    {
        curve.maxCurve = keyed;
        EXPECT_FALSE(curve.BuildTwoSegmentCurves());
        // The same object held a valid three-key form a moment ago. A failed build has to clear
        // the flag, or Evaluate would go on reading that stale form.
        EXPECT_FALSE(curve.twoSegmentValid);
        AnimationCurve<float> reference = keyed;
        EXPECT_EQ(curve.Evaluate(0.5f, 0.0f), reference.Evaluate(0.5f));
    }
}

TEST(MinMaxCurve, IntegralsOfAConstantInBothForms)
{
    MinMaxCurve two;
    two.scalar = 2.0f;
    two.minMaxState = kMinMaxCurve;
    ASSERT_TRUE(two.BuildTwoSegmentCurves());
    // Integrate and DoubleIntegrate rewrite the coefficients in place, so each works on its own
    // copy and the form inside the curve stays as built.
    TwoSegmentCurve integral = two.maxTwoSegment;
    integral.Integrate();
    EXPECT_EQ(integral.EvaluateIntegral(0.5f), 1.0f);
    TwoSegmentCurve doubleIntegral = two.maxTwoSegment;
    doubleIntegral.DoubleIntegrate();
    // The value is a constant 2, so its first integral is 2t and its second is t * t: 1 and 0.25
    // at t = 0.5. Over the whole range they reach 2 and 1, the maxima expected below.
    EXPECT_EQ(doubleIntegral.EvaluateDoubleIntegral(0.5f), 0.25f);
    const CurveRange range = two.GetIntegralRange();
    EXPECT_EQ(range.min, 0.0f);
    EXPECT_EQ(range.max, 2.0f);
    EXPECT_NEAR(two.GetDoubleIntegralRange().max, 1.0f, 1e-5f);

    EightSegmentCurve eight;
    eight.Build(two.maxCurve, 2.0f);
    eight.Integrate();
    EXPECT_EQ(eight.EvaluateIntegral(0.5f), 1.0f);
    EXPECT_EQ(eight.EvaluateIntegral(2.0f), 1.0f) << "beyond every segment";
    // The segments now hold the integral, so they are built afresh before being integrated twice.
    eight.Build(two.maxCurve, 2.0f);
    eight.DoubleIntegrate();
    EXPECT_EQ(eight.EvaluateDoubleIntegral(0.5f), 0.25f);
}

TEST(MinMaxCurve, ACurveWithoutKeysOrOfValuesThatAreNotNumbersRangesOverZero)
{
    struct Case
    {
        int16_t mode;
        std::vector<Keyframe<float>> keys;  // of maxCurve
        float otherCurve;  // the value of the other curve of a random mode
        CurveRange expected;
    };
    // A curve without keys, or with NaN values, counts as 0, and the scalar of 2 then applies:
    // another curve of 3 gives 0 to 6, and one of -1 gives -2 to 0.
    const Case cases[] = {
        {kMinMaxCurve, {}, 0.0f, {0.0f, 0.0f}},
        {kMinMaxRandomBetweenCurves, {}, 3.0f, {0.0f, 6.0f}},
        {kMinMaxRandomBetweenConstants, {}, -1.0f, {-2.0f, 0.0f}},
        {kMinMaxCurve, {Key(0.0f, NAN), Key(1.0f, NAN)}, 0.0f, {0.0f, 0.0f}},
        {kMinMaxRandomBetweenCurves, {Key(0.0f, NAN), Key(1.0f, NAN)}, 3.0f, {0.0f, 6.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << " with " << c.keys.size() << " keys");
        MinMaxCurve curve;
        curve.minMaxState = c.mode;
        curve.scalar = 2.0f;
        curve.maxCurve.m_Curve.assign(c.keys.begin(), c.keys.end());
        curve.maxCurve.InvalidateCache();
        SetConstantCurve(curve.minCurve, curve.minTwoSegment, c.otherCurve);
        const CurveRange range = curve.GetScalarRange();
        EXPECT_EQ(range.min, c.expected.min);
        EXPECT_EQ(range.max, c.expected.max);
    }
}

TEST(EightSegmentCurve, ConstantSegmentsLeadInAndTrailAndNineSegmentsAreTooMany)
{
    EightSegmentCurve form;
    // The first key is at 0.25 and the last at 0.75, so a flat segment of 2 leads in, the keyed
    // one follows, and a flat segment of 4 trails. The last end time, 1.01, lies past 1, which
    // keeps time 1 inside a segment.
    form.Build(CurveOf({Key(0.25f, 2.0f), Key(0.75f, 4.0f)}), 1.0f);
    ASSERT_EQ(form.segmentCount, 3);
    EXPECT_EQ(form.endTimes[0], 0.25f);
    EXPECT_EQ(form.segments[0].d, 2.0f);
    EXPECT_EQ(form.segments[0].c, 0.0f);
    EXPECT_EQ(form.endTimes[1], 0.75f);
    EXPECT_EQ(form.endTimes[2], 1.01f);
    EXPECT_EQ(form.segments[2].d, 4.0f);

    // Ten keys from 0 to 1 make nine segments with no lead-in or trail, one more than the form can
    // hold.
    AnimationCurve<float> tenKeys;
    for (int i = 0; i < 10; ++i)
        tenKeys.m_Curve.push_back(Key(i / 9.0f, static_cast<float>(i % 2)));
    EXPECT_FALSE(EightSegmentCurve::IsBuildable(tenKeys));
    MinMaxCurve curve;
    curve.maxCurve = tenKeys;
    EXPECT_FALSE(curve.IsEightSegmentBuildable());
    // Built anyway by a range query, it keeps the first eight segments.
    form.Build(tenKeys, 1.0f);
    EXPECT_EQ(form.segmentCount, EightSegmentCurve::kMaxSegments);
}

TEST(PolynomialCurves, CubicRootsAndTheValueRangeBetweenKeys)
{
    float roots[3];
    // The polynomial is (x - 1)(x - 2)(x - 3). The checks use the sum and the product, both 6, so
    // they do not depend on the order of the roots.
    ASSERT_EQ(SolveCubic(1.0f, -6.0f, 11.0f, -6.0f, roots), 3);
    float sum = roots[0] + roots[1] + roots[2];
    EXPECT_NEAR(sum, 6.0f, 1e-4f);
    EXPECT_NEAR(roots[0] * roots[1] * roots[2], 6.0f, 1e-3f);
    EXPECT_EQ(SolveCubic(1.0f, 0.0f, 0.0f, -8.0f, roots), 1);
    EXPECT_NEAR(roots[0], 2.0f, 1e-5f);
    // With leading coefficients of 0 the solver falls back to the lower degree: x * x = 4 has two
    // roots, 2x = 1 has one, and a bare constant has none.
    ASSERT_EQ(SolveCubic(0.0f, 1.0f, 0.0f, -4.0f, roots), 2);
    EXPECT_EQ(std::fabs(roots[0]), 2.0f);
    EXPECT_EQ(SolveCubic(0.0f, 0.0f, 2.0f, -1.0f, roots), 1);
    EXPECT_EQ(roots[0], 0.5f);
    EXPECT_EQ(SolveCubic(0.0f, 0.0f, 0.0f, 1.0f, roots), 0);
    EXPECT_EQ(SolveCubic(0.0f, 1.0f, 0.0f, 1.0f, roots), 0);

    // A hump from 0 up to 1 and back: its top lies between the keys.
    CurveRange range{INFINITY, -INFINITY};
    // The range is widened, not replaced, so it starts inverted at the infinities and the first
    // value sets both ends. These keys describe 4t(1 - t), which peaks at 1 when t = 0.5.
    GetCurveValueRange(range, CurveOf({Key(0.0f, 0.0f, 4.0f, 4.0f), Key(1.0f, 0.0f, -4.0f, -4.0f)}));
    EXPECT_EQ(range.min, 0.0f);
    EXPECT_NEAR(range.max, 1.0f, 1e-5f);
}

TEST(MinMaxGradient, ColoursInFixedPoint)
{
    MinMaxGradient gradient;
    gradient.minMaxState = kGradientRandomBetweenColors;
    // Red and blue rise while green and alpha fall, which shows the rounding: at factor 255 red
    // stops at 209, one short of 210, but green gets all the way to 0.
    gradient.minColor = ColorRGBA32(10, 200, 0, 255);
    gradient.maxColor = ColorRGBA32(210, 0, 255, 55);
    EXPECT_EQ(gradient.Evaluate(0.5f, 0), gradient.minColor);
    // min + floor((max - min) * 255 / 256) per channel, also where the difference is negative.
    EXPECT_EQ(gradient.Evaluate(0.5f, 255), ColorRGBA32(10 + 199, 200 - 200, 0 + 254, 255 - 200));

    gradient.minMaxState = kGradientOneGradient;
    gradient.maxGradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 0);
    gradient.maxGradient.m_Keys[1] = ColorRGBA32(255, 128, 0, 255);
    EXPECT_EQ(gradient.Evaluate(0.0f, 0), ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(gradient.Evaluate(1.0f, 0), ColorRGBA32(255, 128, 0, 255));
    // Half of 255 is 127.5 and comes out as 127, so the blend rounds down here.
    EXPECT_EQ(gradient.Evaluate(0.5f, 0), ColorRGBA32(127, 64, 0, 127));
    EXPECT_EQ(gradient.Evaluate(-3.0f, 0), gradient.Evaluate(0.0f, 0)) << "times outside [0, 1] are held";
    EXPECT_EQ(GradientTimeOf(NAN), 0u) << "a time that is not a number counts as 0";

    // Colour keys stored out of order: the time held to the last key lies before the pair the
    // search finds, and the colour stays between that pair's keys.
    GradientNEW unordered;
    // The first two keys share time 300, so the pair they form spans no time. There are no alpha
    // keys either, yet the expected alpha is 255.
    unordered.m_NumColorKeys = 3;
    unordered.m_NumAlphaKeys = 0;
    unordered.m_ColorTimes[0] = 300;
    unordered.m_ColorTimes[1] = 300;
    unordered.m_ColorTimes[2] = 50;
    unordered.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    unordered.m_Keys[1] = ColorRGBA32(10, 10, 10, 255);
    unordered.m_Keys[2] = ColorRGBA32(0, 0, 0, 255);
    EXPECT_EQ(EvaluateGradientKeys(unordered, 400), ColorRGBA32(10, 10, 10, 255));
    EXPECT_EQ(GradientTimeOf(INFINITY), 65535u);

    PackedGradient maxTable;
    PackedGradient minTable;
    gradient.BuildPackedGradients(maxTable, minTable);
    EXPECT_EQ(minTable.GetCount(), 0u) << "the lower table only in mode 3";
    EXPECT_EQ(maxTable.Evaluate(0), ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(maxTable.Evaluate(65535), ColorRGBA32(255, 128, 0, 255));

    // One colour key and one alpha key: white through the table.
    GradientNEW single;
    single.m_NumColorKeys = 1;
    single.m_NumAlphaKeys = 1;
    single.m_Keys[0] = ColorRGBA32(1, 2, 3, 4);
    PackedGradient table;
    table.Build(single);
    // The key's own colour, (1, 2, 3, 4), must not show through anywhere in the table.
    EXPECT_EQ(table.Evaluate(30000), ColorRGBA32(255, 255, 255, 255));

    EXPECT_EQ(GradientTimeOf(-1.0f), 0u);
    EXPECT_EQ(GradientTimeOf(2.0f), 65535u);
    EXPECT_EQ(GradientTimeOf(0.5f), 32768u);
}

TEST(ParticleSpaceTransforms, MatricesOnlyWhereTheSpacesDiffer)
{
    Matrix4x4f localToWorld;
    // A quarter turn about z plus a shift makes the matrix differ from both the identity and its
    // own inverse, so swapped outputs would be noticed.
    localToWorld.SetTR(Vector3f(1.0f, 2.0f, 3.0f), Quaternionf(0.0f, 0.0f, 0.70710677f, 0.70710677f));
    Matrix4x4f transform;
    Matrix4x4f inverse;
    // Both outputs are written even when the call returns false, so a caller may use them without
    // checking.
    EXPECT_FALSE(GetSpaceTransforms(true, true, localToWorld, transform, inverse));
    EXPECT_TRUE(transform.IsIdentity() && inverse.IsIdentity());
    ASSERT_TRUE(GetSpaceTransforms(true, false, localToWorld, transform, inverse));
    // The bytes are compared, so the matrix has to be passed through exactly, not recomputed to
    // something close.
    EXPECT_EQ(std::memcmp(transform.m_Data, localToWorld.m_Data, sizeof(transform.m_Data)), 0);
    ASSERT_TRUE(GetSpaceTransforms(false, true, localToWorld, transform, inverse));
    EXPECT_EQ(std::memcmp(inverse.m_Data, localToWorld.m_Data, sizeof(inverse.m_Data)), 0);
    // The object's own position, carried back from world to local space, lands on the origin.
    EXPECT_NEAR(transform.MultiplyPoint3(Vector3f(1.0f, 2.0f, 3.0f)).x, 0.0f, 1e-6f);

    // Maps [2, 6] onto [0, 1]: the scale is 1 / (6 - 2) = 0.25 and the offset is -2 * 0.25 = -0.5.
    const InverseLerpOffsetScale remap = CalculateInverseLerpOffsetScale(Vector2f{2.0f, 6.0f});
    EXPECT_EQ(remap.scale, 0.25f);
    EXPECT_EQ(2.0f * remap.scale + remap.offset, 0.0f);
    EXPECT_EQ(6.0f * remap.scale + remap.offset, 1.0f);
}
}
