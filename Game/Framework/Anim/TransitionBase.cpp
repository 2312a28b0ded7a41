#include "Game/Framework/Anim/TransitionBase.h"

#include "Game/Framework/Anim/TransitionRunner.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/EngineAssembly.h"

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
        // A delay that is no number counts as none: a start that is no number passes every
        // update gate, so a timed step would show NaN each frame and never reach its end.
        startTime = (delay == delay ? delay : 0.0f) + time;
        isTransitionComplete = false;
        isTransitionRunning = true;
        try
        {
            DoStartTransition(time);
        }
        catch (const ScriptThrownException&)
        {
            // A start that fails leaves the transition idle: nothing would complete one left
            // running, and every later start would do nothing. One that completed before failing
            // stays complete.
            if (!isTransitionComplete)
                isTransitionRunning = false;
            throw;
        }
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
