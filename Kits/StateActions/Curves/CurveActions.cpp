/*
 * Moves each component from its start value along a linear ramp that its curve and calculation
 * deform. The header's template fills fromFloats and toFloats, then Init starts the timeline and
 * derives the distances; each OnUpdate turns the elapsed time into results, from which the
 * template builds the variable.
 */
#include "Kits/StateActions/Curves/CurveActions.h"

#include <cmath>

namespace StateWorks::StateKit::Actions
{
STATE_ACTION_INSTANCE(CurveFloat);
STATE_ACTION_INSTANCE(CurveVector3);
STATE_ACTION_INSTANCE(CurveRect);
STATE_ACTION_INSTANCE(CurveColor);

void CurveFsmAction::Init(int count, FsmAnimationCurve* const* curveParameters)
{
    timeline.Init(count, curveParameters, time, ignoreCurveOffset);
    for (int i = 0; i < count; ++i)
    {
        const float difference = fromFloats[i] - toFloats[i];
        // The root of the square is the absolute difference: going from 5 to 2 gives 3, so the
        // undeformed ramp runs from 5 to 8.
        distances[i] = std::sqrt(difference * difference);
    }
}

void CurveFsmAction::OnUpdate()
{
    if (!timeline.isRunning)
    {
        timeline.CountDelay(realTime, true);
        if (!timeline.isRunning)
            return;
    }
    // A completed timeline is not evaluated again even if it is running, so the results keep their
    // last values.
    if (timeline.finishAction)
        return;
    timeline.Advance(realTime, speed);
    const bool timeIsNone = IsNone(time);
    const float duration = timeIsNone ? 0.0f : ReadValue(time);
    const float now = timeline.currentTime;
    for (int i = 0; i < timeline.count; ++i)
    {
        const float f = fromFloats[i];
        const float d = distances[i];
        // Without keys the component follows the bare ramp: f = 2, d = 6, now = 1 and duration = 4
        // give 3.5. With no duration the longest curve sets the pace, and if that is zero too, the
        // elapsed time itself serves as the fraction, avoiding a zero divisor.
        if (!timeline.HasKeys(i))
        {
            if (!timeIsNone)
                resultFloats[i] = f + d * (now / duration);
            else if (timeline.largestEndTime == 0.0f)
                resultFloats[i] = f + d * now;
            else
                resultFloats[i] = f + d * (now / timeline.largestEndTime);
            continue;
        }
        // With no duration set, each component runs at the pace of its own curve's end time.
        const float r = timeIsNone ? now / timeline.endTimes[i] : now / duration;
        const float v = timeline.Sample(i, timeIsNone, duration);
        // With f = 10, d = 4, r = 0.5 and v = 4 the ramp adds 2, and the cases in order give 12,
        // 16, 8, 12, 18, 10.5 and 12.
        switch (static_cast<Calculation>(calculations[i]))
        {
        case Calculation::None: resultFloats[i] = f + d * r; break;
        case Calculation::AddToValue: resultFloats[i] = f + (v + d * r); break;
        case Calculation::SubtractFromValue: resultFloats[i] = f + (d * r - v); break;
        case Calculation::SubtractValueFromCurve: resultFloats[i] = f + (v - d * r); break;
        case Calculation::MultiplyValue: resultFloats[i] = f + v * d * r; break;
        case Calculation::DivideValue: resultFloats[i] = v == 0.0f ? kLargestFloat : f + d * r / v; break;
        case Calculation::DivideCurveByValue:
        {
            // The guard tests the divisor itself: a zero ramp (at its start, or between equal
            // values) stores the largest float rather than an infinity.
            const float divisor = d * r;
            resultFloats[i] = divisor == 0.0f ? kLargestFloat : f + v / divisor;
            break;
        }
        default: break;
        }
    }
    // Unlike the animate family, looping is not exempted here.
    timeline.finishAction = timeline.ReachedEveryEndTime();
    timeline.isRunning = !timeline.finishAction;
}

SCRIPT_MEMBERS(CurveFsmAction)
{
    builder.Abstract();
    CURVE_DRIVEN_ACTION_FIELDS();
}
}
