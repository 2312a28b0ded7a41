// What the per-step modules share in reading their curves: the choice, made once per call, of
// how a set of curves is evaluated for every particle (a constant, the two-segment forms blended
// by the particle's random value, the keyed curves, or the upper two-segment form alone), the
// per-particle random triples, and the integrated forms the procedural passes evaluate in closed
// form. Uses the curves and the generator.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleRandom.h"

enum class CurveLoop
{
    kConstant,         // every curve in mode 0: its scalar
    kTwoSegmentBlend,  // all forms valid, all in mode 2 or 3: r x upper + (1 - r) x lower form
    kKeyed,            // not all forms valid: maxCurve x scalar, blended with minCurve in mode 2
    kTwoSegmentUpper,  // otherwise: the upper two-segment form
};

// The first matching loop for the curves together (the table the force, velocity and rotation
// modules share).
CurveLoop ChooseCurveLoop(MinMaxCurve* const* curves, int count);

// The value of one curve in the chosen loop.
inline float EvaluateInLoop(MinMaxCurve& curve, CurveLoop loop, float t, float r)
{
    switch (loop)
    {
    case CurveLoop::kConstant:
        return curve.scalar;
    case CurveLoop::kTwoSegmentBlend:
        return r * curve.maxTwoSegment.Evaluate(t) + (1.0f - r) * curve.minTwoSegment.Evaluate(t);
    case CurveLoop::kKeyed:
    {
        const float upper = curve.maxCurve.Evaluate(t) * curve.scalar;
        if (curve.minMaxState != kMinMaxRandomBetweenCurves)
            return upper;
        return r * upper + (1.0f - r) * curve.minCurve.Evaluate(t) * curve.scalar;
    }
    case CurveLoop::kTwoSegmentUpper:
        break;
    }
    return curve.maxTwoSegment.Evaluate(t);
}

// Each curve by its own mode: the scalar, mode 3's first-key constants, or the two-segment forms
// while valid and else the keyed curves (the per-step random draws take this way).
float EvaluateByMode(MinMaxCurve& curve, float t, float r);

// The first three outputs of a generator seeded with seed + constant, as floats in [0, 1].
inline Vector3f ParticleRandomTriple(uint32_t seed, uint32_t constant)
{
    ParticleRandom random;
    random.Seed(seed + constant);
    const float x = random.NextFloat();
    const float y = random.NextFloat();
    const float z = random.NextFloat();
    return Vector3f(x, y, z);
}

// The integrated (or double-integrated) pair of one curve, from its two-segment forms or from
// its eight-segment forms.
class IntegratedCurve
{
public:
    // twoSegment: from copies of the two-segment forms, else eight-segment forms are built.
    void Build(const MinMaxCurve& curve, bool twoSegment, bool twice);
    // r x upper + (1 - r) x lower integral at t.
    float Evaluate(float t, float r) const;

private:
    TwoSegmentCurve m_Upper2;
    TwoSegmentCurve m_Lower2;
    EightSegmentCurve m_Upper8;
    EightSegmentCurve m_Lower8;
    bool m_TwoSegment = true;
    bool m_Twice = false;
};

// Whether every curve's two-segment forms are valid.
bool AllTwoSegmentValid(MinMaxCurve* const* curves, int count);
