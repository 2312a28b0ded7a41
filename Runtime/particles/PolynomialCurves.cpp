/*
 * Turns keyframe curves into piecewise cubics that can be evaluated, integrated once or integrated
 * twice in closed form over normalized time, and finds the value ranges of the curves and their
 * integrals. Both forms follow the same path: Build copies and scales the cubic coefficients, then
 * Integrate or DoubleIntegrate rewrites those coefficients in place, and the matching Evaluate and
 * range methods read the result. Because the rewrite destroys the plain cubic, one of the two
 * integrations may be applied, once, per Build. Areas of earlier segments are measured before the
 * rewrite, since IntegralOverLength expects untouched coefficients.
 */
#include "Runtime/particles/PolynomialCurves.h"

#include <algorithm>
#include <cmath>

namespace polynomial_curves
{
constexpr float kKeyTimeTolerance = 0.0001f;
constexpr int kDoubleIntegralSamples = 20;
constexpr float kDoubleIntegralSampleStep = 0.05f;

// The integral of the cubic over [0, length], from its coefficients as they stand.
float IntegralOverLength(const CurveSegment& segment, float length)
{
    return length * (segment.d + length * (segment.c * 0.5f +
                                           length * (segment.b / 3.0f + length * segment.a * 0.25f)));
}

// The antiderivative of a u^3 + b u^2 + c u + d is a/4 u^4 + b/3 u^3 + c/2 u^2 + d u. The
// coefficients keep their slots and d is unchanged; IntegratedValue supplies the extra factor u.
void IntegrateSegment(CurveSegment& segment)
{
    segment.a *= 0.25f;
    segment.b /= 3.0f;
    segment.c *= 0.5f;
}

// Integrating twice divides a by 4*5, b by 3*4, c by 2*3 and d by 1*2. The common factor u^2 is
// left to DoubleIntegratedValue. A constant d = 2 becomes 1, giving u^2.
void DoubleIntegrateSegment(CurveSegment& segment)
{
    segment.a /= 20.0f;
    segment.b /= 12.0f;
    segment.c /= 6.0f;
    segment.d *= 0.5f;
}

// The integrated cubic u (d + u (c + u (b + a u))) and the double-integrated one's u^2 form.
float IntegratedValue(const CurveSegment& s, float u)
{
    return u * (s.d + u * (s.c + u * (s.b + s.a * u)));
}

float DoubleIntegratedValue(const CurveSegment& s, float u)
{
    return u * u * (s.d + u * (s.c + u * (s.b + s.a * u)));
}

// Integration is linear, so scaling the plain cubic also scales both of its integrals, and Build
// can do it once up front.
void ScaleSegment(CurveSegment& segment, float scale)
{
    segment.a *= scale;
    segment.b *= scale;
    segment.c *= scale;
    segment.d *= scale;
}

// Quadratic roots in double precision, written after `count` roots already found.
int AddQuadraticRoots(double a, double b, double c, float roots[3], int count)
{
    // The caller guarantees a is not 0 and leaves room for two entries after count. A zero
    // discriminant writes the same root twice, which is harmless when roots just extend a range.
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return count;
    const double root = std::sqrt(discriminant);
    roots[count++] = static_cast<float>((-b + root) / (2.0 * a));
    roots[count++] = static_cast<float>((-b - root) / (2.0 * a));
    return count;
}

// One real root of a x^3 + b x^2 + c x + d (a not 0): Cardano on the depressed cubic, in its
// trigonometric form when all three roots are real.
double OneCubicRoot(double a, double b, double c, double d)
{
    const double A = b / a;
    const double B = c / a;
    const double C = d / a;
    // Substituting x = y - A/3 removes the squared term and leaves y^3 + p y + q = 0; the final
    // return undoes the shift.
    const double p = B - A * A / 3.0;
    const double q = 2.0 * A * A * A / 27.0 - A * B / 3.0 + C;
    const double discriminant = q * q / 4.0 + p * p * p / 27.0;
    double y;
    if (discriminant < 0.0)
    {
        // A negative discriminant forces p below 0, so both square roots here are real. The clamp
        // keeps rounding from pushing the argument outside the domain of acos, which would yield
        // NaN. For x^3 - 6x^2 + 11x - 6, p = -1 and q = 0, so cosine is 0, y is 1 and the returned
        // root is 1 + 2 = 3.
        const double cosine = std::clamp(3.0 * q / (2.0 * p) * std::sqrt(-3.0 / p), -1.0, 1.0);
        y = 2.0 * std::sqrt(-p / 3.0) * std::cos(std::acos(cosine) / 3.0);
    }
    else
    {
        const double root = std::sqrt(discriminant);
        y = std::cbrt(-q / 2.0 + root) + std::cbrt(-q / 2.0 - root);
    }
    return y - A / 3.0;
}

// Roots u of the integrated segment's derivative whose time start + u lies in [start, end).
template <class Evaluate>
void ExtendByIntegralExtrema(CurveRange& range, const CurveSegment& s, float start, float end, Evaluate evaluate)
{
    float roots[3];
    const int count = SolveCubic(4.0f * s.a, 3.0f * s.b, 2.0f * s.c, s.d, roots);
    for (int i = 0; i < count; ++i)
    {
        const float time = start + roots[i];
        if (time >= start && time < end)
            ExtendRange(range, evaluate(time));
    }
    ExtendRange(range, evaluate(end));
}

template <class Evaluate>
CurveRange SampleDoubleIntegralRange(Evaluate evaluate)
{
    // Zero is included from the start because the double integral is 0 at t = 0. Twenty steps of
    // 0.05 then sample up to about t = 1, so the result is an approximation at that spacing,
    // without solving for the extrema.
    CurveRange range{0.0f, 0.0f};
    float t = kDoubleIntegralSampleStep;
    for (int i = 0; i < kDoubleIntegralSamples; ++i)
    {
        ExtendRange(range, evaluate(t));
        t += kDoubleIntegralSampleStep;
    }
    return range;
}
}  // namespace polynomial_curves

// Returns how many entries of roots were written, in no particular order and possibly with
// repeats. Leading coefficients near zero drop the problem to a quadratic or linear one, avoiding
// a division by a tiny number. If a, b and c all vanish the result is 0, even when d is 0 too and
// any value would solve it.
int SolveCubic(float a, float b, float c, float d, float roots[3])
{
    if (std::fabs(a) < 0.0001f)
    {
        if (std::fabs(b) < 0.00001f)
        {
            if (std::fabs(c) > 0.00001f)
            {
                roots[0] = -d / c;
                return 1;
            }
            return 0;
        }
        const float discriminant = c * c - 4.0f * b * d;
        if (discriminant < 0.0f)
            return 0;
        const float root = std::sqrt(discriminant);
        roots[0] = (root - c) / (2.0f * b);
        roots[1] = (-root - c) / (2.0f * b);
        return 2;
    }
    const double x0 = polynomial_curves::OneCubicRoot(a, b, c, d);
    roots[0] = static_cast<float>(x0);
    // Dividing the cubic by (x - x0) leaves a quadratic with these coefficients. Continuing with
    // x^3 - 6x^2 + 11x - 6 and x0 = 3, it is x^2 - 3x + 2, which adds the roots 2 and 1.
    const int count = polynomial_curves::AddQuadraticRoots(a, x0 * a + b, x0 * b + c + x0 * x0 * a, roots, 1);
    return count == 3 ? 3 : 1;
}

// Key i + 1 must exist. The resulting cubic is in time measured from key i, not in curve time.
CurveSegment CurveSegmentBetweenKeys(const AnimationCurve<float>& curve, int i)
{
    AnimationCurve<float>::Cache cache;
    curve.CalculateCacheData(cache, i, i + 1, 0.0f);
    return CurveSegment{cache.coefficients[0], cache.coefficients[1], cache.coefficients[2], cache.coefficients[3]};
}

// Widens the caller's range instead of resetting it, so several curves can be accumulated; an
// empty curve leaves it untouched. Segment ends are included as well as interior extrema, because
// a monotonic segment has its limits there.
void GetCurveValueRange(CurveRange& range, const AnimationCurve<float>& curve)
{
    const int count = curve.GetKeyCount();
    if (count == 0)
        return;
    ExtendRange(range, curve.GetKey(0).value);
    for (int i = 0; i + 1 < count; ++i)
    {
        const CurveSegment s = CurveSegmentBetweenKeys(curve, i);
        const float start = curve.GetKey(i).time;
        const float end = curve.GetKey(i + 1).time;
        // Extrema where the derivative 3a u^2 + 2b u + c vanishes inside the segment.
        const float qa = 3.0f * s.a;
        const float qb = 2.0f * s.b;
        float roots[2];
        int rootCount = 0;
        if (std::fabs(qa) < 0.00001f)
        {
            if (std::fabs(qb) > 0.00001f)
                roots[rootCount++] = -s.c / qb;
        }
        else
        {
            const float discriminant = qb * qb - 4.0f * qa * s.c;
            if (discriminant >= 0.0f)
            {
                const float root = std::sqrt(discriminant);
                roots[rootCount++] = (-qb + root) / (2.0f * qa);
                roots[rootCount++] = (-qb - root) / (2.0f * qa);
            }
        }
        for (int r = 0; r < rootCount; ++r)
            if (roots[r] >= 0.0f && start + roots[r] < end)
                ExtendRange(range, s.Evaluate(roots[r]));
        ExtendRange(range, s.Evaluate(end - start));
    }
}

// ---- Two-segment form

bool TwoSegmentCurve::IsBuildable(const AnimationCurve<float>& curve)
{
    const int count = curve.GetKeyCount();
    if (count > 3)
        return false;
    if (count < 2)
        return true;
    // Two segments leave no room for constant stretches before the first key or after the last, so
    // the keys must span 0 to 1. Curves with no key or one key are constant and pass at any time.
    return std::fabs(curve.GetKey(0).time) < polynomial_curves::kKeyTimeTolerance &&
           std::fabs(curve.GetKey(count - 1).time - 1.0f) < polynomial_curves::kKeyTimeTolerance;
}

bool TwoSegmentCurve::Build(const AnimationCurve<float>& curve, float scale)
{
    if (!IsBuildable(curve))
        return false;
    segments[0] = CurveSegment{};
    segments[1] = CurveSegment{};
    // With a split at 1, times in [0, 1] stay in the first segment and the second is evaluated at
    // length 0, contributing nothing to the integrals.
    splitTime = 1.0f;
    const int count = curve.GetKeyCount();
    if (count == 0)
        return true;
    if (count == 1)
    {
        segments[0].d = segments[1].d = curve.GetKey(0).value * scale;
        return true;
    }
    segments[0] = CurveSegmentBetweenKeys(curve, 0);
    if (count == 2)
        segments[1] = segments[0];
    else
    {
        segments[1] = CurveSegmentBetweenKeys(curve, 1);
        splitTime = curve.GetKey(1).time;
    }
    polynomial_curves::ScaleSegment(segments[0], scale);
    polynomial_curves::ScaleSegment(segments[1], scale);
    return true;
}

void TwoSegmentCurve::Integrate()
{
    polynomial_curves::IntegrateSegment(segments[0]);
    polynomial_curves::IntegrateSegment(segments[1]);
}

void TwoSegmentCurve::DoubleIntegrate()
{
    // Must precede the rewrite below, which would change the coefficients this area is computed
    // from.
    segment0Integral = polynomial_curves::IntegralOverLength(segments[0], splitTime);
    polynomial_curves::DoubleIntegrateSegment(segments[0]);
    polynomial_curves::DoubleIntegrateSegment(segments[1]);
}

// Requires Integrate first. Clamping lets both terms be added without a branch: before the split
// the second is 0, and after it the first stays at the full area of segment 0.
float TwoSegmentCurve::EvaluateIntegral(float t) const
{
    const float s0 = std::min(t, splitTime);
    const float s1 = std::max(t - splitTime, 0.0f);
    return polynomial_curves::IntegratedValue(segments[0], s0) + polynomial_curves::IntegratedValue(segments[1], s1);
}

float TwoSegmentCurve::EvaluateDoubleIntegral(float t) const
{
    const float s0 = std::min(t, splitTime);
    const float s1 = std::max(t - splitTime, 0.0f);
    // Past the split, the area gathered in segment 0 keeps accumulating linearly. For a constant 2
    // split at 0.5, segment0Integral is 1, and at t = 1 the sum is 0.25 + 0.25 + 0.5 * 1 = 1,
    // which matches t^2.
    return polynomial_curves::DoubleIntegratedValue(segments[0], s0) + polynomial_curves::DoubleIntegratedValue(segments[1], s1) +
           std::max(t - splitTime, 0.0f) * segment0Integral;
}

CurveRange TwoSegmentCurve::GetIntegralRange() const
{
    CurveRange range{0.0f, 0.0f};
    auto evaluate = [this](float t) { return EvaluateIntegral(t); };
    polynomial_curves::ExtendByIntegralExtrema(range, segments[0], 0.0f, splitTime, evaluate);
    polynomial_curves::ExtendByIntegralExtrema(range, segments[1], splitTime, 1.0f, evaluate);
    return range;
}

CurveRange TwoSegmentCurve::GetDoubleIntegralRange() const
{
    return polynomial_curves::SampleDoubleIntegralRange([this](float t) { return EvaluateDoubleIntegral(t); });
}

void SetConstantCurve(AnimationCurve<float>& curve, TwoSegmentCurve& form, float value)
{
    curve.m_Curve.clear();
    curve.m_Curve.push_back(Keyframe<float>(0.0f, value));
    curve.m_Curve.push_back(Keyframe<float>(1.0f, value));
    // The keys were edited directly through m_Curve, so the curve's cached data is invalidated
    // before Build reads it. Keys at 0 and 1 satisfy IsBuildable, so the result of Build needs no
    // check.
    curve.InvalidateCache();
    form.Build(curve, 1.0f);
}

// ---- Eight-segment form

bool EightSegmentCurve::IsBuildable(const AnimationCurve<float>& curve)
{
    const int count = curve.GetKeyCount();
    if (count == 0)
        return true;
    // One cubic per pair of neighbouring keys, plus a constant segment for each end that misses 0
    // or 1. Keys at 0.2, 0.5 and 0.9 need 2 + 1 + 1 = 4.
    const int segmentsNeeded = (count - 1) + (curve.GetKey(0).time != 0.0f ? 1 : 0) +
                               (curve.GetKey(count - 1).time != 1.0f ? 1 : 0);
    return segmentsNeeded <= kMaxSegments;
}

// Does not check IsBuildable itself; the limits on used keep writes inside the arrays, but a curve
// needing more segments is cut short, so callers should test first.
void EightSegmentCurve::Build(const AnimationCurve<float>& curve, float scale)
{
    for (int i = 0; i < kMaxSegments; ++i)
    {
        segments[i] = CurveSegment{};
        integralCache[i] = 0.0f;
        doubleIntegralCache[i] = 0.0f;
        endTimes[i] = 0.0f;
    }
    segmentCount = 1;
    endTimes[0] = kLastSegmentEnd;
    const int count = curve.GetKeyCount();
    if (count == 0)
        return;
    if (count == 1)
    {
        segments[0].d = curve.GetKey(0).value * scale;
        return;
    }
    int used = 0;
    const Keyframe<float>& first = curve.GetKey(0);
    const Keyframe<float>& last = curve.GetKey(count - 1);
    if (first.time != 0.0f)
    {
        segments[used].d = first.value;
        endTimes[used++] = first.time;
    }
    for (int i = 0; i + 1 < count && used < kMaxSegments; ++i)
    {
        segments[used] = CurveSegmentBetweenKeys(curve, i);
        endTimes[used++] = curve.GetKey(i + 1).time;
    }
    if (last.time != 1.0f && used < kMaxSegments)
    {
        segments[used].d = last.value;
        endTimes[used++] = last.time;
    }
    // The last segment is stretched to kLastSegmentEnd whichever branch wrote it. Keys at 0.2 and
    // 0.6 give end times 0.2, 0.6 and 0.6, and the third is replaced here. At least two keys exist
    // at this point, so used is at least 1.
    endTimes[used - 1] = kLastSegmentEnd;
    segmentCount = used;
    for (int i = 0; i < used; ++i)
        polynomial_curves::ScaleSegment(segments[i], scale);
}

// Stores in integralCache[i] the area of the segments before i. Needs the plain coefficients, so
// it runs before either rewrite.
void EightSegmentCurve::FillIntegralCache()
{
    integralCache[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
        integralCache[i + 1] = integralCache[i] + polynomial_curves::IntegralOverLength(segments[i], endTimes[i] - SegmentStart(i));
}

void EightSegmentCurve::Integrate()
{
    FillIntegralCache();
    for (int i = 0; i < segmentCount; ++i)
        polynomial_curves::IntegrateSegment(segments[i]);
}

void EightSegmentCurve::DoubleIntegrate()
{
    FillIntegralCache();
    for (int i = 0; i < segmentCount; ++i)
        polynomial_curves::DoubleIntegrateSegment(segments[i]);
    doubleIntegralCache[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
    {
        const float length = std::max(endTimes[i] - SegmentStart(i), 0.0f);
        const CurveSegment& s = segments[i];
        // Carries the double integral across a segment: its value at the start, the earlier area
        // growing linearly over length, and the segment's own contribution. This equals
        // EvaluateDoubleIntegral at the segment's end, which keeps the result continuous at the
        // joins, and it needs the rewritten coefficients.
        doubleIntegralCache[i + 1] = doubleIntegralCache[i] + length * integralCache[i] +
                                     length * length * (s.d + length * (s.c + length * (s.b + s.a * length)));
    }
}

float EightSegmentCurve::EvaluateIntegral(float t) const
{
    for (int i = 0; i < segmentCount; ++i)
        if (t <= endTimes[i])
            return integralCache[i] + polynomial_curves::IntegratedValue(segments[i], t - SegmentStart(i));
    return 1.0f;
}

float EightSegmentCurve::EvaluateDoubleIntegral(float t) const
{
    for (int i = 0; i < segmentCount; ++i)
        if (t <= endTimes[i])
        {
            const float u = t - SegmentStart(i);
            return doubleIntegralCache[i] + u * integralCache[i] + polynomial_curves::DoubleIntegratedValue(segments[i], u);
        }
    return 1.0f;
}

CurveRange EightSegmentCurve::GetIntegralRange() const
{
    CurveRange range{0.0f, 0.0f};
    auto evaluate = [this](float t) { return EvaluateIntegral(t); };
    for (int i = 0; i < segmentCount; ++i)
        polynomial_curves::ExtendByIntegralExtrema(range, segments[i], SegmentStart(i), endTimes[i], evaluate);
    return range;
}

CurveRange EightSegmentCurve::GetDoubleIntegralRange() const
{
    return polynomial_curves::SampleDoubleIntegralRange([this](float t) { return EvaluateDoubleIntegral(t); });
}
