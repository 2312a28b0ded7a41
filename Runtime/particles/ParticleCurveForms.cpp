/*
 * Picks how curves are read and evaluates them plain or integrated. ChooseCurveLoop settles one
 * loop for a whole set of curves, while EvaluateByMode decides for each curve alone. An
 * IntegratedCurve must be built before it is evaluated, and Build fixes which pair of forms
 * Evaluate reads.
 */
#include "Runtime/particles/ParticleCurveForms.h"

bool AllTwoSegmentValid(MinMaxCurve* const* curves, int count)
{
    for (int i = 0; i < count; ++i)
        if (!curves[i]->twoSegmentValid)
            return false;
    return true;
}

CurveLoop ChooseCurveLoop(MinMaxCurve* const* curves, int count)
{
    bool allConstant = true;
    bool allRandom = true;
    for (int i = 0; i < count; ++i)
    {
        allConstant = allConstant && curves[i]->minMaxState == kMinMaxConstant;
        allRandom = allRandom && curves[i]->UsesMinCurve();
    }
    // Tested before validity because constants need no forms; an empty set ends here too.
    if (allConstant)
        return CurveLoop::kConstant;
    const bool valid = AllTwoSegmentValid(curves, count);
    if (valid && allRandom)
        return CurveLoop::kTwoSegmentBlend;
    if (!valid)
        return CurveLoop::kKeyed;
    // Reached with valid forms when the set is neither all constant nor all random, such as modes
    // 1 and 2 together.
    return CurveLoop::kTwoSegmentUpper;
}

float EvaluateByMode(MinMaxCurve& curve, float t, float r)
{
    if (curve.minMaxState == kMinMaxConstant)
        return curve.scalar;
    // Taken before Sample, so the two constants come from the first keys whatever t is.
    if (curve.minMaxState == kMinMaxRandomBetweenConstants)
        return curve.SampleFirstKeys().At(r);
    return curve.Sample(t).At(r);
}

void IntegratedCurve::Build(const MinMaxCurve& curve, bool twoSegment, bool twice)
{
    m_TwoSegment = twoSegment;
    m_Twice = twice;
    if (twoSegment)
    {
        // Integration changes a form in place, so it works on copies and the curve keeps its plain
        // forms.
        m_Upper2 = curve.maxTwoSegment;
        m_Lower2 = curve.minTwoSegment;
        if (twice)
            DoubleIntegrateCurves(m_Upper2, m_Lower2);
        else
            IntegrateCurves(m_Upper2, m_Lower2);
        return;
    }
    curve.BuildEightSegmentCurves(m_Upper8, m_Lower8);
    if (twice)
        DoubleIntegrateCurves(m_Upper8, m_Lower8);
    else
        IntegrateCurves(m_Upper8, m_Lower8);
}

float IntegratedCurve::Evaluate(float t, float r) const
{
    float upper;
    float lower;
    if (m_TwoSegment)
    {
        upper = m_Twice ? m_Upper2.EvaluateDoubleIntegral(t) : m_Upper2.EvaluateIntegral(t);
        lower = m_Twice ? m_Lower2.EvaluateDoubleIntegral(t) : m_Lower2.EvaluateIntegral(t);
    }
    else
    {
        upper = m_Twice ? m_Upper8.EvaluateDoubleIntegral(t) : m_Upper8.EvaluateIntegral(t);
        lower = m_Twice ? m_Lower8.EvaluateDoubleIntegral(t) : m_Lower8.EvaluateIntegral(t);
    }
    // Outside the random modes both forms come from maxCurve, so r has no real effect. With upper
    // 4, lower 2 and r 0.25 the result is 2.5.
    return r * upper + (1.0f - r) * lower;
}
