// The polynomial forms of keyed float curves that the particle modules evaluate without a key
// search: the two-segment form (up to three keys spanning [0, 1]) and the eight-segment form
// (any curve of at most eight segments over [0, 1]), each integrable once or twice so that
// velocities turn into displacements in closed form; with the cubic solver and the value ranges
// the bounds estimates need. Uses the animation curve's segment coefficients.
#pragma once

#include <cstdint>

#include "Runtime/core/math/AnimationCurve.h"

// One cubic ((a u + b) u + c) u + d.
struct CurveSegment
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    float Evaluate(float u) const { return ((a * u + b) * u + c) * u + d; }
};

// A (min, max) pair that ExtendRange widens value by value.
struct CurveRange
{
    float min;
    float max;
};

// Real roots of a x^3 + b x^2 + c x + d: a near 0 solves the quadratic in single precision,
// otherwise Cardano in double precision. Returns how many roots it wrote (0 to 3).
int SolveCubic(float a, float b, float c, float d, float roots[3]);

inline void ExtendRange(CurveRange& range, float value)
{
    if (value < range.min)
        range.min = value;
    if (value > range.max)
        range.max = value;
}

// The segment between keys i and i + 1 as the curve's own evaluation cache builds it (time
// offset 0): a cubic in u = t - time(i); a stepped segment is the constant value(i).
CurveSegment CurveSegmentBetweenKeys(const AnimationCurve<float>& curve, int i);

// Widens the range by the values the curve takes between its first and last key.
void GetCurveValueRange(CurveRange& range, const AnimationCurve<float>& curve);

class TwoSegmentCurve
{
public:
    CurveSegment segments[2];
    float splitTime = 1.0f;
    // Set by DoubleIntegrate: the integral of segment 0 over [0, splitTime].
    float segment0Integral = 0.0f;

    // At most three keys; with two or three, the first within 0.0001 of 0 and the last of 1.
    static bool IsBuildable(const AnimationCurve<float>& curve);
    // False (and the form kept) when the curve is not buildable.
    bool Build(const AnimationCurve<float>& curve, float scale);

    float Evaluate(float t) const
    {
        return t <= splitTime ? segments[0].Evaluate(t) : segments[1].Evaluate(t - splitTime);
    }

    // Turns each segment into its integral from the segment's start.
    void Integrate();
    // Turns each segment into its double integral and remembers segment 0's integral.
    void DoubleIntegrate();
    // On an integrated form: the integral from 0 to t.
    float EvaluateIntegral(float t) const;
    // On a double-integrated form: the double integral from 0 to t.
    float EvaluateDoubleIntegral(float t) const;
    // On an integrated form: the range of the integral over [0, 1], starting from (0, 0).
    CurveRange GetIntegralRange() const;
    // On a double-integrated form: the range over 20 samples 0.05 apart, starting from (0, 0).
    CurveRange GetDoubleIntegralRange() const;
};

// Replaces the curve's keys by (0, value) and (1, value) with flat slopes and builds the
// two-segment form from it with scale 1.
void SetConstantCurve(AnimationCurve<float>& curve, TwoSegmentCurve& form, float value);

class EightSegmentCurve
{
public:
    static constexpr int kMaxSegments = 8;
    // The last segment reaches past 1 so that t = 1 always finds one.
    static constexpr float kLastSegmentEnd = 1.01f;

    CurveSegment segments[kMaxSegments];
    // Integral (and double integral) of everything before each segment's start.
    float integralCache[kMaxSegments] = {};
    float doubleIntegralCache[kMaxSegments] = {};
    float endTimes[kMaxSegments] = {};
    int32_t segmentCount = 1;

    // (keys - 1) + (1 when the first key is not at 0) + (1 when the last is not at 1) <= 8.
    static bool IsBuildable(const AnimationCurve<float>& curve);
    // Constant segments lead in before the first key and trail after the last; segments past
    // the eighth are not kept (callers test IsBuildable first).
    void Build(const AnimationCurve<float>& curve, float scale);

    float SegmentStart(int i) const { return i == 0 ? 0.0f : endTimes[i - 1]; }

    void Integrate();
    void DoubleIntegrate();
    // 1 for a t beyond every segment.
    float EvaluateIntegral(float t) const;
    float EvaluateDoubleIntegral(float t) const;
    CurveRange GetIntegralRange() const;
    CurveRange GetDoubleIntegralRange() const;

private:
    // Each segment's integral over its whole length, from the coefficients as they stand.
    void FillIntegralCache();
};
