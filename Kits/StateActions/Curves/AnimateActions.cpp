/*
 * Plays animation curves into variables, in two separate forms. In the first, a shared base waits
 * out the delay, advances its timeline and combines each component's curve sample with the entry
 * value; the header's template fills fromFloats before Init and builds the variable from
 * resultFloats after the base's OnUpdate. AnimateFloat keeps its own clock and writes its single
 * curve straight to the variable.
 */
#include "Kits/StateActions/Curves/AnimateActions.h"

#include "Kits/StateKit/ActionHelpers.h"
#include "Kits/StateKit/FsmTime.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
STATE_ACTION_INSTANCE(AnimateFloatV2);
STATE_ACTION_INSTANCE(AnimateVector3);
STATE_ACTION_INSTANCE(AnimateRect);
STATE_ACTION_INSTANCE(AnimateColor);

void AnimateFsmAction::Init(int count, FsmAnimationCurve* const* curveParameters)
{
    timeline.Init(count, curveParameters, time, ignoreCurveOffset);
}

void AnimateFsmAction::OnUpdate()
{
    if (!timeline.isRunning)
    {
        // When this call ends the delay, the same frame carries on to Advance instead of waiting
        // for the next one.
        timeline.CountDelay(realTime, false);
        if (!timeline.isRunning)
            return;
    }
    timeline.Advance(realTime, speed);
    const bool timeIsNone = IsNone(time);
    const float duration = timeIsNone ? 0.0f : ReadValue(time);
    for (int i = 0; i < timeline.count; ++i)
    {
        const float f = fromFloats[i];
        const auto calculation = static_cast<Calculation>(calculations[i]);
        if (!timeline.HasKeys(i) || calculation == Calculation::None)
        {
            // The entry value is copied through because resultFloats starts at zero; without this
            // an unanimated component would be written back as 0.
            resultFloats[i] = f;
            continue;
        }
        const float v = timeline.Sample(i, timeIsNone, duration);
        // With f = 10 and v = 4 the cases from AddToValue down give 14, 6, -6, 40, 2.5 and 0.4.
        // Both divisions test their own divisor and store the largest float when it is zero.
        switch (calculation)
        {
        case Calculation::SetValue: resultFloats[i] = v; break;
        case Calculation::AddToValue: resultFloats[i] = f + v; break;
        case Calculation::SubtractFromValue: resultFloats[i] = f - v; break;
        case Calculation::SubtractValueFromCurve: resultFloats[i] = v - f; break;
        case Calculation::MultiplyValue: resultFloats[i] = v * f; break;
        case Calculation::DivideValue: resultFloats[i] = v == 0.0f ? kLargestFloat : f / v; break;
        case Calculation::DivideCurveByValue: resultFloats[i] = f == 0.0f ? kLargestFloat : v / f; break;
        default: break;
        }
    }
    // Checked after the results, so the frame that reaches the last end time still computes its
    // values. A looping timeline skips this and keeps running.
    if (timeline.isRunning && !timeline.looping)
    {
        timeline.finishAction = timeline.ReachedEveryEndTime();
        timeline.isRunning = !timeline.finishAction;
    }
}

void AnimateFloat::Reset()
{
    animCurve = nullptr;
    floatVariable = nullptr;
    finishEvent = nullptr;
    realTime = false;
}

void AnimateFloat::OnEnter()
{
    startTime = FsmTime::RealtimeSinceStartup();
    currentTime = 0.0f;
    // An empty curve has no last key to index below, so the action finishes at once, without
    // writing the variable or sending finishEvent.
    if (animCurve == nullptr || animCurve->curve == nullptr || animCurve->curve->get_length() == 0)
    {
        Finish();
        return;
    }
    ScriptArrayOf<SE::Keyframe>* keys = animCurve->curve->get_keys();
    // The last key sets the length: keys at 0, 0.5 and 2 seconds give an end time of 2.
    endTime = (*keys)[keys->GetLength() - 1].get_time();
    looping = ActionHelpers::IsLoopingWrapMode(animCurve->curve->get_postWrapMode());
    WriteValue(floatVariable, animCurve->curve->Evaluate(0.0f));
}

void AnimateFloat::OnUpdate()
{
    // Real time is measured afresh from the entry stamp, while scaled time adds up the frame
    // deltas and so follows the game's time scale.
    if (realTime)
        currentTime = FsmTime::RealtimeSinceStartup() - startTime;
    else
        currentTime += SE::Time::get_deltaTime();
    if (animCurve != nullptr && animCurve->curve != nullptr && floatVariable != nullptr)
        WriteValue(floatVariable, animCurve->curve->Evaluate(currentTime));
    if (currentTime >= endTime)
    {
        if (!looping)
            Finish();
        if (finishEvent != nullptr)
            get_Fsm()->Event(finishEvent);
    }
}

SCRIPT_MEMBERS(AnimateFsmAction)
{
    builder.Abstract();
    CURVE_DRIVEN_ACTION_FIELDS();
}

SCRIPT_MEMBERS(AnimateFloat)
{
    SCRIPT_FIELD(animCurve);
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(realTime);
}
}
