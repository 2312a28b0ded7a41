#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/core/math/AnimationCurve.h"

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Keys (0, 0) and (1, 1) with flat slopes: the value is 3u^2 - 2u^3.
AnimationCurve<float> MakeEaseCurve(int scriptPostWrap = 8)
{
    AnimationCurve<float> curve;
    curve.AddKey(Keyframe<float>(0.0f, 0.0f));
    curve.AddKey(Keyframe<float>(1.0f, 1.0f));
    curve.SetPostInfinity(scriptPostWrap);
    return curve;
}
} // namespace

TEST(AnimationCurve, EvaluatesTheHermiteSegment)
{
    AnimationCurve<float> curve = MakeEaseCurve();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.EvaluateWithoutCache(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.EvaluateClamp(0.25f), 0.15625f);

    // Forward sampling across several segments agrees with the uncached form.
    AnimationCurve<float> wave;
    for (int i = 0; i < 8; ++i)
    {
        Keyframe<float> key(static_cast<float>(i), static_cast<float>(i % 2));
        key.inSlope = key.outSlope = i % 3 - 1.0f;
        wave.AddKey(key);
    }
    for (float t = 0.0f; t < 7.0f; t += 0.37f)
        EXPECT_NEAR(wave.Evaluate(t), wave.EvaluateWithoutCache(t), 1e-5f) << t;
    for (float t = 6.9f; t > 0.0f; t -= 1.3f)
        EXPECT_NEAR(wave.Evaluate(t), wave.EvaluateWithoutCache(t), 1e-5f) << t;
}

TEST(AnimationCurve, WrapModesAfterTheRange)
{
    struct Case
    {
        int scriptWrap;
        float time;
        float expectedTime; // where the ease curve is sampled instead
    };
    const Case cases[] = {
        {8, 5.0f, 1.0f},    // clamp
        {2, 1.0f, 0.0f},    // repeat: the end wraps to the start
        {2, 1.25f, 0.25f},  // repeat
        {2, 3.25f, 0.25f},  // repeat, later repetition
        {4, 1.25f, 0.75f},  // ping-pong
        {4, 2.25f, 0.25f},  // ping-pong, second bounce
    };
    for (const Case& c : cases)
    {
        AnimationCurve<float> curve = MakeEaseCurve(c.scriptWrap);
        AnimationCurve<float> reference = MakeEaseCurve();
        const float expected = reference.Evaluate(c.expectedTime);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), expected) << c.scriptWrap << " " << c.time;
        // The uncached form wraps only strictly outside the range: t = 1 is the last key.
        const float uncachedExpected = c.time == 1.0f ? 1.0f : expected;
        EXPECT_FLOAT_EQ(curve.EvaluateWithoutCache(c.time), uncachedExpected) << c.scriptWrap << " " << c.time;
    }

    // Before the range, with repeat.
    AnimationCurve<float> curve = MakeEaseCurve();
    curve.SetPreInfinity(2);
    EXPECT_FLOAT_EQ(curve.Evaluate(-0.75f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.WrapTime(-0.75f), 0.25f);
}

TEST(AnimationCurve, StoredKeysWithoutALengthStillWrapToAValue)
{
    // Stored data and script key arrays can hold keys that share one time or come out of
    // order; wrapping in no positive length must still give a key's value, not NaN.
    struct Case
    {
        float times[3];
        int count;
    };
    const Case cases[] = {
        {{1.0f, 1.0f}, 2},       // two keys at one time
        {{1.0f, 3.0f, 1.0f}, 3}, // out of order, first and last equal
        {{2.0f, 0.0f}, 2},       // reversed
    };
    for (const Case& c : cases)
        for (int scriptWrap : {2, 4})
        {
            AnimationCurve<float> curve;
            for (int i = 0; i < c.count; ++i)
                curve.m_Curve.push_back(Keyframe<float>(c.times[i], 5.0f + i));
            curve.SetPreInfinity(scriptWrap);
            curve.SetPostInfinity(scriptWrap);
            for (float t : {-4.5f, 0.5f, 1.0f, 7.25f})
            {
                EXPECT_TRUE(std::isfinite(curve.Evaluate(t))) << c.times[0] << " " << scriptWrap << " " << t;
                EXPECT_TRUE(std::isfinite(curve.EvaluateWithoutCache(t)))
                    << c.times[0] << " " << scriptWrap << " " << t;
            }
        }
}

TEST(AnimationCurve, CachesHoldTheSegmentOrTheClampedValue)
{
    AnimationCurve<float> curve = MakeEaseCurve(8);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 1.0f);
    EXPECT_EQ(curve.GetEvaluationCache().time, 1.0f);
    EXPECT_EQ(curve.GetEvaluationCache().timeEnd, kInfinity);
    // Changing the key behind the cache's back shows that t = 7 is served by the cache.
    curve.m_Curve[1].value = 2.0f;
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 1.0f);
    curve.InvalidateCache();
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 2.0f);

    // Repeat caches the segment in the time of the current repetition.
    curve = MakeEaseCurve(2);
    curve.Evaluate(3.25f);
    EXPECT_FLOAT_EQ(curve.GetEvaluationCache().time, 3.0f);
    EXPECT_FLOAT_EQ(curve.GetEvaluationCache().timeEnd, 4.0f);

    // Before the first key with clamp: the first value, cached from t - 1000.
    curve = MakeEaseCurve();
    EXPECT_EQ(curve.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(curve.GetEvaluationCache().time, -1003.0f);
    EXPECT_EQ(curve.EvaluateClamp(-3.0f), 0.0f);
    EXPECT_EQ(curve.EvaluateClamp(9.0f), 1.0f);
}

// A clamped end holds its key's value at any distance, infinite times included, and a cache
// made at minus infinity serves the times after it with that value too.
TEST(AnimationCurve, ClampedEndsHoldTheirValueAtInfiniteTimes)
{
    AnimationCurve<float> curve = MakeEaseCurve();
    EXPECT_EQ(curve.Evaluate(kInfinity), 1.0f);
    EXPECT_EQ(curve.Evaluate(-kInfinity), 0.0f);
    EXPECT_EQ(curve.Evaluate(-3.0f), 0.0f) << "after the cache made at minus infinity";
    EXPECT_EQ(curve.EvaluateClamp(kInfinity), 1.0f);
    EXPECT_EQ(curve.EvaluateClamp(-kInfinity), 0.0f);
    EXPECT_EQ(curve.EvaluateClamp(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurve, SteppedSegmentsHoldTheLeftValue)
{
    AnimationCurve<float> curve;
    Keyframe<float> left(0.0f, 3.0f);
    left.outSlope = kInfinity;
    curve.AddKey(left);
    curve.AddKey(Keyframe<float>(2.0f, 7.0f));
    for (float t : {0.0f, 0.5f, 1.99f})
    {
        EXPECT_EQ(curve.Evaluate(t), 3.0f);
        EXPECT_EQ(curve.EvaluateWithoutCache(t), 3.0f);
    }
    EXPECT_EQ(curve.Evaluate(2.0f), 7.0f);

    // Vector curves step per component, quaternion curves all at once.
    Keyframe<Vector3f> vectorLeft(0.0f, Vector3f(0, 0, 0)), vectorRight(1.0f, Vector3f(1, 1, 1));
    vectorLeft.outSlope = Vector3f(kInfinity, 0, 0);
    AnimationCurve<Vector3f> vectorCurve;
    vectorCurve.AddKey(vectorLeft);
    vectorCurve.AddKey(vectorRight);
    Vector3f v = vectorCurve.EvaluateClamp(0.5f);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_FLOAT_EQ(v.y, 0.5f);

    Keyframe<Quaternionf> quaternionLeft(0.0f, Quaternionf(0, 0, 0, 1));
    Keyframe<Quaternionf> quaternionRight(1.0f, Quaternionf(0, 1, 0, 0));
    quaternionRight.inSlope = Quaternionf(0, 0, kInfinity, 0);
    AnimationCurve<Quaternionf> quaternionCurve;
    quaternionCurve.AddKey(quaternionLeft);
    quaternionCurve.AddKey(quaternionRight);
    EXPECT_EQ(quaternionCurve.EvaluateClamp(0.5f), Quaternionf(0, 0, 0, 1));

    Vector3f value(5, 5, 5), slope(1, 1, 1);
    HandleSteppedValue(vectorLeft, vectorRight, value);
    HandleSteppedSlope(vectorLeft, vectorRight, slope);
    EXPECT_EQ(value, Vector3f(0, 5, 5));
    EXPECT_EQ(slope, Vector3f(kInfinity, 1, 1));
}

TEST(AnimationCurve, QuaternionClampIsNotNormalised)
{
    AnimationCurve<Quaternionf> curve;
    curve.AddKey(Keyframe<Quaternionf>(0.0f, Quaternionf(0, 0, 0, 1)));
    curve.AddKey(Keyframe<Quaternionf>(1.0f, Quaternionf(0, 1, 0, 0)));
    Quaternionf q = curve.EvaluateClamp(0.5f);
    EXPECT_FLOAT_EQ(q.y, 0.5f);
    EXPECT_FLOAT_EQ(q.w, 0.5f);
    EXPECT_LT(Magnitude(q), 0.99f);
}

TEST(AnimationCurve, KeysAndRanges)
{
    AnimationCurve<float> curve;
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
    EXPECT_EQ(curve.GetRange(), std::make_pair(kInfinity, -kInfinity));

    EXPECT_EQ(curve.AddKey(Keyframe<float>(1.0f, 4.0f)), 0);
    for (float t : {-5.0f, 1.0f, 9.0f})
        EXPECT_EQ(curve.Evaluate(t), 4.0f);
    EXPECT_EQ(curve.AddKey(Keyframe<float>(1.0f, 8.0f)), -1);
    EXPECT_EQ(curve.GetKeyCount(), 1);
    EXPECT_EQ(curve.AddKey(Keyframe<float>(0.0f, 0.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe<float>(3.0f, 0.0f)), 2);
    EXPECT_EQ(curve.AddKey(Keyframe<float>(2.0f, 0.0f)), 2);
    EXPECT_EQ(curve.AddKey(Keyframe<float>(std::nanf(""), 5.0f)), -1);
    EXPECT_EQ(curve.GetKeyCount(), 4);
    EXPECT_EQ(curve.GetRange(), std::make_pair(0.0f, 3.0f));
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);

    // Keys at 0, 1, 2, 3.
    struct Case
    {
        float time;
        int index;
    };
    for (const Case& c : {Case{0.0f, -1}, Case{0.5f, 0}, Case{1.0f, 0}, Case{2.5f, 2}, Case{3.0f, -1}})
        EXPECT_EQ(curve.FindIndex(c.time), c.index) << c.time;
    EXPECT_EQ(curve.FindIndexWithHint(0, 2.5f), 2);
    EXPECT_EQ(curve.FindIndexWithHint(3, 0.5f), 0);
}

TEST(AnimationCurve, WrapModeNumbersAndScaleTime)
{
    struct Case
    {
        int script;
        int stored;
        int readBack;
    };
    for (const Case& c : {Case{2, kCurveWrapRepeat, 2}, Case{4, kCurveWrapPingPong, 4}, Case{8, kCurveWrapClamp, 8},
                          Case{1, kCurveWrapClamp, 8}})
    {
        AnimationCurve<float> curve;
        curve.SetPostInfinity(c.script);
        curve.SetPreInfinity(c.script);
        EXPECT_EQ(curve.m_PostInfinity, c.stored);
        EXPECT_EQ(curve.m_PreInfinity, c.stored);
        EXPECT_EQ(curve.GetPostInfinity(), c.readBack);
        EXPECT_EQ(curve.GetPreInfinity(), c.readBack);
    }

    AnimationCurve<float> curve;
    Keyframe<float> key(1.0f, 0.0f);
    key.outSlope = 4.0f;
    curve.AddKey(key);
    curve.AddKey(Keyframe<float>(2.0f, 1.0f));
    const float before = curve.Evaluate(1.5f);
    curve.ScaleTime(2.0f);
    EXPECT_EQ(curve.GetKey(1).time, 4.0f);
    EXPECT_EQ(curve.GetKey(0).outSlope, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), before);
}
