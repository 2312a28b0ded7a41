/*
 * Holds the settings and the default curve of timed transitions; the step itself is in the header.
 * The step writes timeIn, from which get_pctComplete derives its answer, and compares
 * easingFunction with the shared default to choose its inline path.
 */
#include "Game/Framework/Anim/TimedTransitionBase.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace Corvane::Anim
{
// Starts with the shared callback, not a copy, because the step recognises the default curve by
// its pointer.
TimedTransitionBase::TimedTransitionBase() : easingFunction(DefaultEasing()) {}

float TimedTransitionBase::get_pctComplete()
{
    // Written as a negation so that a NaN duration also gives 0 and the division is never reached.
    if (!(dur > 0.0f))
        return 0.0f;
    const float pct = timeIn / dur;
    // For timeIn 0.5 and dur 2 this is 0.25, while the default curve shows 0.4375 at that moment.
    return pct < 0.0f ? 0.0f : (pct > 1.0f ? 1.0f : pct);
}

TimedTransition* TimedTransitionBase::WithDelay(float value)
{
    static_cast<TimedTransition*>(this)->set_delay(value);
    return this;
}

TimedTransition* TimedTransitionBase::WithEasingFunction(CvCallback* easing)
{
    // Must not be null, as the step calls through any curve other than the default.
    easingFunction = easing;
    return this;
}

TimedTransition* TimedTransitionBase::WithDur(float duration)
{
    // The value is not checked here; one not above 0 is logged when the default curve is
    // evaluated.
    static_cast<TimedTransition*>(this)->set_dur(duration);
    return this;
}

void TimedTransitionBase::LogDurationError(float duration)
{
    // Only logs: QuadEaseOut goes on and returns the end of the curve.
    Framework::LogError(Framework::TimePrefix() + " Duration " + ScriptRuntime::FormatFloat(duration, "") +
                        " should be greater than zero.");
}

CvCallback* TimedTransitionBase::DefaultEasing()
{
    // Shared by every timed transition; a static root keeps it alive.
    if (s_DefaultEasing == nullptr)
        s_DefaultEasing = CvCallback::Make(+[](const CvCallback&, float s, float d, float e, float u) {
            // StepTo repeats this arithmetic inline, so a change to the curve has to be made in
            // both places.
            return QuadEaseOut(s, d, e, u);
        });
    return s_DefaultEasing;
}
}

SCRIPT_MEMBERS(Corvane::Anim::TimedTransitionBase)
{
    builder.Abstract();
    builder.Interface<Corvane::Anim::Transition>();
    builder.Interface<Corvane::Anim::TimedTransition>();
    SCRIPT_FIELD(easingFunction).NotSerialized();
    SCRIPT_FIELD(timeIn).NotSerialized();
    SCRIPT_FIELD(dur).NotSerialized();
}
