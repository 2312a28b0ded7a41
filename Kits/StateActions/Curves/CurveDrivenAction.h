// The part the animate and curve families share: the six timing fields (duration, speed, delay,
// the lead-in skipped, the finish event, real time), the timeline with the components'
// calculations, entry and result values, the finish a frame after the last curve ended, and the
// value actions' curve and calculation fields.
#pragma once

#include <array>

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateActions/Curves/CurveTimeline.h"

namespace StateWorks::StateKit::Actions
{
// Not a script class: AnimateFsmAction and CurveFsmAction derive from FsmStateAction as scripts
// see it and register the six fields themselves.
class CurveDrivenAction : public FsmStateAction
{
    SCRIPT_CLASS_HELPER(CurveDrivenAction, FsmStateAction)

    FsmFloat* time;
    FsmFloat* speed;
    FsmFloat* delay;
    FsmBool* ignoreCurveOffset;
    FsmEvent* finishEvent;
    bool realTime;

    void Reset() override
    {
        time = NoneParameter<FsmFloat>();
        speed = NoneParameter<FsmFloat>();
        delay = NoneParameter<FsmFloat>();
        ignoreCurveOffset = FsmBool::op_Implicit(true);
        finishEvent = nullptr;
        realTime = false;
        timeline = CurveTimeline();
        finishInNextStep = false;
    }
    void OnEnter() override
    {
        timeline.Enter(delay);
        finishInNextStep = false;
    }

protected:
    // After the update's evaluation: the results go to the variable while the timeline runs; the
    // frame the last curve ends writes them once more, and the next one finishes and sends the
    // event, unless a curve loops.
    template <class Variable, class Build>
    void WriteResultsAndFinish(Variable* variable, Build build)
    {
        if (!IsNone(variable) && timeline.isRunning)
            WriteValue(variable, build(resultFloats.data()));
        if (finishInNextStep && !timeline.looping)
        {
            Finish();
            if (finishEvent != nullptr)
                get_Fsm()->Event(finishEvent);
        }
        if (timeline.finishAction && !finishInNextStep)
        {
            if (!IsNone(variable))
                WriteValue(variable, build(resultFloats.data()));
            finishInNextStep = true;
        }
    }

    CurveTimeline timeline;
    std::array<int32_t, CurveTimeline::kMaxComponents> calculations{};
    std::array<float, CurveTimeline::kMaxComponents> fromFloats{};
    std::array<float, CurveTimeline::kMaxComponents> resultFloats{};

private:
    bool finishInNextStep = false;
};

// The six fields of the shared part, in their stored order.
#define CURVE_DRIVEN_ACTION_FIELDS()                                                                              \
    do                                                                                                            \
    {                                                                                                             \
        ACTION_FIELD_NAMED(time, "time");                                                                         \
        ACTION_FIELD_NAMED(speed, "speed");                                                                       \
        ACTION_FIELD_NAMED(delay, "delay");                                                                       \
        ACTION_FIELD_NAMED(ignoreCurveOffset, "ignoreCurveOffset");                                               \
        ACTION_FIELD_NAMED(finishEvent, "finishEvent");                                                           \
        ACTION_FIELD_NAMED(realTime, "realTime");                                                                 \
    } while (false)

// The curve and calculation of each component of a value action over either family's base;
// those past the kind's component count are not stored. Not a script class.
template <class Base>
class CurveComponentsAction : public Base
{
    SCRIPT_CLASS_HELPER(CurveComponentsAction, Base)

    FsmAnimationCurve* curve0;
    int32_t calculation0;
    FsmAnimationCurve* curve1;
    int32_t calculation1;
    FsmAnimationCurve* curve2;
    int32_t calculation2;
    FsmAnimationCurve* curve3;
    int32_t calculation3;

protected:
    void ResetComponents()
    {
        curve0 = curve1 = curve2 = curve3 = nullptr;
        calculation0 = calculation1 = calculation2 = calculation3 = 0;
    }
    // Ends the entry: the base's Init over the curves and calculations, once the values are in.
    void InitComponents(int count)
    {
        FsmAnimationCurve* const curves[] = {curve0, curve1, curve2, curve3};
        this->calculations = {calculation0, calculation1, calculation2, calculation3};
        this->Init(count, curves);
    }
};
}
