#include "Game/Framework/Anim/Transition.h"

#include "Game/Framework/Anim/TransitionRunner.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace Corvane::Anim
{
ScriptString* TransitionBase::ToString()
{
    return Framework::Text("[" + ScriptRuntime::ClassGetFullName(GetScriptClass()) + " " +
                           Framework::Utf8(transitionName) + "]");
}

void TransitionBase::add_Completed(CvCallback* callback)
{
    Completed.push_back(callback);
}

void TransitionBase::remove_Completed(CvCallback* callback)
{
    RemoveLastSame(Completed, callback);
}

void TransitionBase::StartTransition()
{
    static_cast<Transition*>(this)->StartTransition(RevazErevav::Time::get_time());
}

void TransitionBase::StartTransition(float time)
{
    static_cast<Transition*>(this)->StartTransition(time, true);
}

void TransitionBase::StartTransition(float time, bool andRun)
{
    if (!isTransitionRunning)
    {
        startTime = delay + time;
        isTransitionComplete = false;
        isTransitionRunning = true;
        DoStartTransition(time);
    }
    if (andRun)
        TransitionRunner::AddTransition(this);
}

void TransitionBase::Complete(bool early)
{
    if (isTransitionComplete)
        return;
    isTransitionComplete = true;
    isTransitionRunning = false;
    if (early)
        DoCompleteEarly();
    else
        DoComplete();
    // Callbacks may add callbacks; those wait for the next completion.
    RaiseEvent<Transition*>(Completed, this);
}

Transition* TransitionBase::WithCompletedAction(CvCallback* callback)
{
    add_Completed(callback);
    return this;
}

Transition* TransitionBase::WithName(ScriptString* name)
{
    static_cast<Transition*>(this)->set_transitionName(name);
    return this;
}

void TransitionBase::DoStartTransition(float) {}
void TransitionBase::DoUpdateTransition(float, float) {}
void TransitionBase::DoComplete() {}

TimedTransitionBase::TimedTransitionBase() : easingFunction(DefaultEasing()) {}

float TimedTransitionBase::get_pctComplete()
{
    if (!(dur > 0.0f))
        return 0.0f;
    const float pct = timeIn / dur;
    return pct < 0.0f ? 0.0f : (pct > 1.0f ? 1.0f : pct);
}

TimedTransition* TimedTransitionBase::WithDelay(float value)
{
    static_cast<TimedTransition*>(this)->set_delay(value);
    return this;
}

TimedTransition* TimedTransitionBase::WithEasingFunction(CvCallback* easing)
{
    easingFunction = easing;
    return this;
}

TimedTransition* TimedTransitionBase::WithDur(float duration)
{
    static_cast<TimedTransition*>(this)->set_dur(duration);
    return this;
}

void TimedTransitionBase::LogDurationError(float duration)
{
    Framework::LogError(Framework::TimePrefix() + " Duration " + ScriptRuntime::FormatFloat(duration, "") +
                        " should be greater than zero.");
}

CvCallback* TimedTransitionBase::DefaultEasing()
{
    // Shared by every timed transition; a static root keeps it alive.
    if (s_DefaultEasing == nullptr)
        s_DefaultEasing = CvCallback::Make(+[](const CvCallback&, float s, float d, float e, float u) {
            return QuadEaseOut(s, d, e, u);
        });
    return s_DefaultEasing;
}
}

SCRIPT_MEMBERS(Corvane::Anim::Transition)
{
}

SCRIPT_MEMBERS(Corvane::Anim::TimedTransition)
{
}

SCRIPT_MEMBERS(Corvane::Anim::TransitionBase)
{
    builder.Abstract();
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(transitionName).NotSerialized();
    SCRIPT_FIELD(isTransitionRunning).NotSerialized();
    SCRIPT_FIELD(delay).NotSerialized();
    SCRIPT_FIELD(isTransitionComplete).NotSerialized();
    SCRIPT_FIELD(startTime).NotSerialized();
    SCRIPT_METHOD(ToString);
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
