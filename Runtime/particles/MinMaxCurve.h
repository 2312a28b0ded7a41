// MinMaxCurve: an animated float of the particle modules: a constant, a curve times a scalar, or
// a random pick between two curves or two constants. Beside the keyed curves it keeps their
// two-segment polynomial forms, built whenever the curves, the scalar or the mode change, so that
// per-particle evaluation needs no key search. Stored as "scalar", "maxCurve", "minCurve",
// "minMaxState". Uses the polynomial forms and the animation curve.
#pragma once

#include <cmath>
#include <cstdint>

#include "Runtime/particles/PolynomialCurves.h"
#include "Runtime/serialize/AnimationCurveTransfer.h"
#include "Runtime/serialize/SerializeTraits.h"

enum MinMaxState : int16_t
{
    kMinMaxConstant = 0,
    kMinMaxCurve = 1,
    kMinMaxRandomBetweenCurves = 2,
    kMinMaxRandomBetweenConstants = 3,
};

class MinMaxCurve
{
public:
    // Built from the default maxCurve and minCurve; valid only after BuildTwoSegmentCurves.
    TwoSegmentCurve maxTwoSegment;
    TwoSegmentCurve minTwoSegment;
    float scalar = 1.0f;
    int16_t minMaxState = kMinMaxConstant;
    // Both two-segment forms describe the current curves, scalar and mode.
    bool twoSegmentValid = false;
    // Keyed (0, 1) and (1, 1) / (0, 0) and (1, 0), clamped at both ends.
    AnimationCurve<float> maxCurve;
    AnimationCurve<float> minCurve;

    MinMaxCurve();

    // Builds maxTwoSegment from maxCurve and, only when that worked, minTwoSegment from minCurve
    // (random modes) or maxCurve (others), both times the scalar; stores and returns whether both
    // were built. Every change of the scalar, a curve or the mode calls it.
    bool BuildTwoSegmentCurves();
    // The pair (from maxCurve; from minCurve in the random modes, else maxCurve) times the scalar.
    void BuildEightSegmentCurves(EightSegmentCurve& maxForm, EightSegmentCurve& minForm) const;
    bool IsEightSegmentBuildable() const;
    bool UsesMinCurve() const { return minMaxState == kMinMaxRandomBetweenCurves || minMaxState == kMinMaxRandomBetweenConstants; }

    // The value range of maxCurve (widened by minCurve in the random modes), each bound times
    // the scalar as it stands.
    CurveRange GetScalarRange() const;
    CurveRange GetIntegralRange() const;
    CurveRange GetDoubleIntegralRange() const;

    // The value at normalised time t with random value r: the scalar in mode 0; through the
    // two-segment forms while they are valid; else through the keyed curves (mode 2 blending
    // both, the other modes taking maxCurve). Evaluating keyed curves refreshes their caches.
    float Evaluate(float t, float r) { return Sample(t).At(r); }
    // The same for many random values at one time: the curve work is done once.
    struct Sampled
    {
        float lower;
        float upper;
        bool blends;

        float At(float r) const { return blends ? r * upper + (1.0f - r) * lower : upper; }
    };
    Sampled Sample(float t);
    // Mode 3's two constants straight from the first keys, each times the scalar (a curve
    // without keys counts as 0), blended by the random value.
    Sampled SampleFirstKeys() const;

    DECLARE_SERIALIZE(MinMaxCurve)
};

template <class TransferFunction>
void MinMaxCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar, "scalar");
    transfer.Transfer(maxCurve, "maxCurve");
    transfer.Transfer(minCurve, "minCurve");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
    {
        // A stored scalar that is not finite counts as 0: kept, it would carry NaN into every
        // velocity, force, size or rotation the curve gives, and from there into the bounds.
        if (!std::isfinite(scalar))
            scalar = 0.0f;
        BuildTwoSegmentCurves();
    }
}

// Pair operations on a (max, min) pair of either form.
template <class Form>
void IntegrateCurves(Form& maxForm, Form& minForm)
{
    maxForm.Integrate();
    minForm.Integrate();
}

template <class Form>
void DoubleIntegrateCurves(Form& maxForm, Form& minForm)
{
    maxForm.DoubleIntegrate();
    minForm.DoubleIntegrate();
}

template <class Form>
CurveRange CombinedIntegralRange(const Form& maxForm, const Form& minForm)
{
    const CurveRange a = maxForm.GetIntegralRange();
    const CurveRange b = minForm.GetIntegralRange();
    return CurveRange{a.min < b.min ? a.min : b.min, a.max > b.max ? a.max : b.max};
}

template <class Form>
CurveRange CombinedDoubleIntegralRange(const Form& maxForm, const Form& minForm)
{
    const CurveRange a = maxForm.GetDoubleIntegralRange();
    const CurveRange b = minForm.GetDoubleIntegralRange();
    return CurveRange{a.min < b.min ? a.min : b.min, a.max > b.max ? a.max : b.max};
}
