/*
 * Stands in for a transition that InitTransition creates on demand, and keeps its own name,
 * Completed list and complete flag. Starts and updates are forwarded, and the real transition's
 * Completed callback leads back to OnProxyTransitionComplete, which raises the proxy's callbacks.
 * Complete takes the same path and dispatches itself only when that callback has not done so.
 */
#include "Game/Framework/Anim/ProxyTransitionBase.h"

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Anim
{
void ProxyTransitionBase::remove_Completed(CvCallback* callback)
{
    RemoveLastSame(Completed, callback);
}

void ProxyTransitionBase::StartTransition()
{
    static_cast<Transition*>(this)->StartTransition(RevazErevav::Time::get_time(), true);
}

void ProxyTransitionBase::StartTransition(float time)
{
    static_cast<Transition*>(this)->StartTransition(time, true);
}

void ProxyTransitionBase::StartTransition(float time, bool andRun)
{
    // Asks the real transition, so this is false until one has been created.
    if (get_isTransitionRunning())
        return;
    // andRun goes to the real transition, which registers itself with the runner; the proxy is not
    // added. With no transition to run, the proxy completes at once so that whoever waits for it
    // can go on.
    if (Transition* real = InitTransition())
        real->StartTransition(time, andRun);
    else
        static_cast<Transition*>(this)->Complete();
}

void ProxyTransitionBase::UpdateTransition(float time, float deltaTime)
{
    // An update does not create the transition; before a start or completion there is nothing to
    // step.
    if (proxyTransition != nullptr)
        proxyTransition->UpdateTransition(time, deltaTime);
}

bool ProxyTransitionBase::get_isTransitionRunning()
{
    return proxyTransition != nullptr && proxyTransition->get_isTransitionRunning();
}

Transition* ProxyTransitionBase::WithCompletedAction(CvCallback* callback)
{
    add_Completed(callback);
    return this;
}

Transition* ProxyTransitionBase::WithName(ScriptString* name)
{
    static_cast<Transition*>(this)->set_transitionName(name);
    return this;
}

Transition* ProxyTransitionBase::InitTransition()
{
    // Returning early here also keeps the completion callback below from being added twice. A null
    // result is not remembered, so CreateTransition is asked again next time.
    if (proxyTransition != nullptr)
        return proxyTransition;
    proxyTransition = CreateTransition();
    if (proxyTransition != nullptr)
        proxyTransition->add_Completed(CvCallback::Make(
            +[](const CvCallback& callback, Transition* completed) {
                static_cast<ProxyTransitionBase*>(callback.target)->OnProxyTransitionComplete(completed);
            },
            this));
    return proxyTransition;
}

void ProxyTransitionBase::OnProxyTransitionComplete(Transition*)
{
    isTransitionComplete = true;
    DispatchCompleted();
}

void ProxyTransitionBase::DispatchCompleted()
{
    // Leaves the flag clear when nobody was listening.
    if (Completed.empty())
        return;
    // Set before raising, so a callback that calls Complete on the proxy does not cause a second
    // dispatch from there.
    hasDispatchedCompleted = true;
    RaiseEvent<Transition*>(Completed, this);
}

void ProxyTransitionBase::Complete(bool early)
{
    isTransitionComplete = true;
    // Creates the transition even if the proxy was never started, so that its completion effects
    // still happen.
    if (Transition* real = InitTransition())
    {
        if (early)
            real->CompleteEarly();
        else
            real->Complete();
    }
    // Reached with the flag clear when there is no real transition, or when it was already
    // complete and so raised nothing. Normally the call above has dispatched through
    // OnProxyTransitionComplete.
    if (!hasDispatchedCompleted)
        DispatchCompleted();
}
}

SCRIPT_MEMBERS(Corvane::Anim::ProxyTransitionBase)
{
    builder.Abstract();
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(transitionName).NotSerialized();
    SCRIPT_FIELD(isTransitionComplete).NotSerialized();
    SCRIPT_FIELD(hasDispatchedCompleted).NotSerialized();
}
