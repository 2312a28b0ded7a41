// A transition that runs for a duration through an easing curve, its progress computed from
// absolute engine time.
#pragma once

#include "Game/Framework/Anim/TimedTransition.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/Anim/TransitionBase.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
class TimedTransitionBase : public TransitionBase, public virtual TimedTransition
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TimedTransitionBase, TransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "TimedTransitionBase")
public:
    TimedTransitionBase();

    float get_timeIn() override { return timeIn; }
    float get_pctComplete() override;
    float get_dur() override { return dur; }
    void set_dur(float value) override { dur = value; }
    float get_delay() override { return delay; }
    void set_delay(float value) override { delay = value; }
    TimedTransition* WithDelay(float value) override;
    TimedTransition* WithEasingFunction(CvCallback* easing) override;
    TimedTransition* WithDur(float duration) override;
    // Shows the transition at this eased fraction.
    virtual void set_displayPctComplete(float value) = 0;

    // The quadratic ease-out: start - distance * t * (t - 2), t = elapsed / duration (1 past the
    // end, and 1 after the logged error for a duration not above 0).
    static float QuadEaseOut(float start, float distance, float elapsedTime, float duration)
    {
        if (!(duration > 0.0f))
            LogDurationError(duration);
        // A duration not above 0 has no elapsed fraction to divide out: the curve is at its end.
        const float t = (elapsedTime > duration || !(duration > 0.0f)) ? 1.0f : elapsedTime / duration;
        return start - distance * t * (t - 2.0f);
    }
    static CvCallback* DefaultEasing();

    CvCallback* easingFunction;
    float timeIn;
    float dur;

    // The update gate and the timed step without a virtual call, for the runner: the same as
    // UpdateTransition, which no timed transition can change. Answers whether it is complete.
    __attribute__((always_inline)) bool UpdateTimed(float time)
    {
        if (!isTransitionComplete && !(startTime > time)) [[likely]]
            StepTo(time);
        return isTransitionComplete;
    }

private:
    static inline CvCallback* s_DefaultEasing = nullptr;

    void DoUpdateTransition(float time, float) final { StepTo(time); }

    // Progress from absolute time, shown eased, complete at the end. The time step is not
    // used, so missed or doubled updates change nothing. Inlined into the runner's loop, where
    // a call per transition costs as much as the step.
    __attribute__((always_inline)) void StepTo(float time)
    {
        // Only reached through the update gate, so the start is not after the time and the
        // difference is not below 0 (a NaN passes both ways unchanged): clamped at the end only.
        const float elapsed = time - startTime;
        // A duration that is no number counts as 0, so the step ends at once (the easing logs
        // it) instead of never reaching an end that no time equals.
        const float duration = dur == dur ? dur : 0.0f;
        const float shownTime = elapsed > duration ? duration : elapsed;
        timeIn = shownTime;
        // The default curve, inline and without branches: most transitions keep it. For a
        // time clamped to a duration above 0 it is QuadEaseOut's arithmetic without its checks;
        // another curve, or a duration not above 0, takes the full path instead (and the
        // quotient is discarded).
        const float t = shownTime / duration;
        float value = 0.0f - 1.0f * t * (t - 2.0f);
        if (easingFunction != s_DefaultEasing || !(duration > 0.0f)) [[unlikely]]
            value = easingFunction == s_DefaultEasing
                        ? QuadEaseOut(0.0f, 1.0f, shownTime, duration)
                        : easingFunction->Call<float, float, float, float, float>(0.0f, 1.0f, shownTime, duration);
        set_displayPctComplete(value);
        if (timeIn == duration) [[unlikely]]
            static_cast<Transition*>(this)->Complete();
    }

private:
    static void LogDurationError(float duration);
};
}
