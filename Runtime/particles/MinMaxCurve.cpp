/*
 * Evaluates a value over time that is a constant, one curve, or a pair of curves to pick between,
 * all scaled by one scalar. BuildTwoSegmentCurves tries to turn the key frames into a short form.
 * While that form is valid, sampling and the integral ranges use it; otherwise sampling evaluates
 * the key frames and the integrals build the eight-segment form.
 */
#include "Runtime/particles/MinMaxCurve.h"

#include <cmath>
#include <limits>

namespace min_max_curve
{
// A curve without keys is 0 everywhere, so that is its range, and a bound that is not a finite
// number (keys that are not numbers or infinite) counts as 0, as the start values do: left as
// they are, they would reach the particle bounds and the skip-ahead as infinities or NaN.
void ExtendByCurveValues(CurveRange& range, const AnimationCurve<float>& curve)
{
    // Starting from an inverted range lets the first real value set both ends.
    CurveRange own{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    GetCurveValueRange(own, curve);
    ExtendRange(range, std::isfinite(own.min) ? own.min : 0.0f);
    ExtendRange(range, std::isfinite(own.max) ? own.max : 0.0f);
}
}  // namespace min_max_curve

MinMaxCurve::MinMaxCurve()
{
    SetConstantCurve(maxCurve, maxTwoSegment, 1.0f);
    SetConstantCurve(minCurve, minTwoSegment, 0.0f);
}

bool MinMaxCurve::BuildTwoSegmentCurves()
{
    // If the max curve fails, the min form is not built at all, so neither form may be used unless
    // the flag is true. Without a min curve both forms come from the max curve, which keeps the
    // combined ranges right.
    twoSegmentValid = maxTwoSegment.Build(maxCurve, scalar) &&
                      minTwoSegment.Build(UsesMinCurve() ? minCurve : maxCurve, scalar);
    return twoSegmentValid;
}

void MinMaxCurve::BuildEightSegmentCurves(EightSegmentCurve& maxForm, EightSegmentCurve& minForm) const
{
    maxForm.Build(maxCurve, scalar);
    minForm.Build(UsesMinCurve() ? minCurve : maxCurve, scalar);
}

bool MinMaxCurve::IsEightSegmentBuildable() const
{
    return EightSegmentCurve::IsBuildable(maxCurve) && (!UsesMinCurve() || EightSegmentCurve::IsBuildable(minCurve));
}

CurveRange MinMaxCurve::GetScalarRange() const
{
    // The scalar is applied once at the end: values from 0 to 2 with a scalar of 3 give 0 to 6.
    CurveRange range{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    min_max_curve::ExtendByCurveValues(range, maxCurve);
    if (UsesMinCurve())
        min_max_curve::ExtendByCurveValues(range, minCurve);
    range.min *= scalar;
    range.max *= scalar;
    return range;
}

CurveRange MinMaxCurve::GetIntegralRange() const
{
    if (twoSegmentValid)
    {
        // Integration works in place, so it runs on copies; the stored forms must stay as they are
        // for Sample.
        TwoSegmentCurve maxForm = maxTwoSegment;
        TwoSegmentCurve minForm = minTwoSegment;
        IntegrateCurves(maxForm, minForm);
        return CombinedIntegralRange(maxForm, minForm);
    }
    // These forms are local and built again on each call, so callers should not ask for this range
    // more often than needed.
    EightSegmentCurve maxForm;
    EightSegmentCurve minForm;
    BuildEightSegmentCurves(maxForm, minForm);
    IntegrateCurves(maxForm, minForm);
    return CombinedIntegralRange(maxForm, minForm);
}

CurveRange MinMaxCurve::GetDoubleIntegralRange() const
{
    if (twoSegmentValid)
    {
        TwoSegmentCurve maxForm = maxTwoSegment;
        TwoSegmentCurve minForm = minTwoSegment;
        DoubleIntegrateCurves(maxForm, minForm);
        return CombinedDoubleIntegralRange(maxForm, minForm);
    }
    EightSegmentCurve maxForm;
    EightSegmentCurve minForm;
    BuildEightSegmentCurves(maxForm, minForm);
    DoubleIntegrateCurves(maxForm, minForm);
    return CombinedDoubleIntegralRange(maxForm, minForm);
}

MinMaxCurve::Sampled MinMaxCurve::Sample(float t)
{
    if (minMaxState == kMinMaxConstant)
        return Sampled{scalar, scalar, false};
    if (twoSegmentValid)
    {
        // The scalar was already given to the short form when it was built, so it is not applied
        // here, unlike for the key frames below.
        const float upper = maxTwoSegment.Evaluate(t);
        if (!UsesMinCurve())
            return Sampled{upper, upper, false};
        return Sampled{minTwoSegment.Evaluate(t), upper, true};
    }
    const float upper = maxCurve.Evaluate(t) * scalar;
    if (minMaxState != kMinMaxRandomBetweenCurves)
        return Sampled{upper, upper, false};
    return Sampled{minCurve.Evaluate(t) * scalar, upper, true};
}

MinMaxCurve::Sampled MinMaxCurve::SampleFirstKeys() const
{
    // The state is not consulted here: both curves are read and the result is always marked as a
    // pair. A first key of 0.5 with a scalar of 4 gives 2, and a curve without keys gives 0.
    const float upper = maxCurve.GetKeyCount() > 0 ? maxCurve.GetKey(0).value * scalar : 0.0f;
    const float lower = minCurve.GetKeyCount() > 0 ? minCurve.GetKey(0).value * scalar : 0.0f;
    return Sampled{lower, upper, true};
}
