// The base of the proxies: a transition that stands for one made when first needed, and forwards to
// it.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
// Derived classes supply just CreateTransition; the rest works on proxyTransition. Callers hold
// the proxy and get it, not the real transition, as the argument of Completed callbacks.
class ProxyTransitionBase : public ScriptObject, public virtual Transition
{
    SCRIPT_CLASS(ProxyTransitionBase, ScriptObject, kGameAssemblyName, "Corvane.Anim", "ProxyTransitionBase")
public:
    void add_Completed(CvCallback* callback) override { Completed.push_back(callback); }
    void remove_Completed(CvCallback* callback) override;
    ScriptString* get_transitionName() override { return transitionName; }
    void set_transitionName(ScriptString* value) override { transitionName = value; }
    void StartTransition() override;
    void StartTransition(float time) override;
    void StartTransition(float time, bool andRun) override;
    void UpdateTransition(float time, float deltaTime) override;
    void Complete() override { Complete(false); }
    void CompleteEarly() override { Complete(true); }
    // The proxy's own flag, set by its completion or the real transition's, whereas the running
    // state is asked of the real one.
    bool get_isTransitionComplete() override { return isTransitionComplete; }
    bool get_isTransitionRunning() override;
    Transition* WithCompletedAction(CvCallback* callback) override;
    Transition* WithName(ScriptString* name) override;
    using Transition::WithName;

    // May return null: a start then completes the proxy at once.
    virtual Transition* CreateTransition() = 0;
    // The one place that sets proxyTransition; go through it so that the completion callback is
    // attached.
    Transition* InitTransition();
    void OnProxyTransitionComplete(Transition* t);
    void DispatchCompleted();
    void Complete(bool early);

    CvCallbackList Completed;
    ScriptString* transitionName = nullptr;
    bool isTransitionComplete = false;
    // Null until a start or completion first needs it, then kept for the proxy's lifetime.
    Transition* proxyTransition = nullptr;
    // Tells Complete whether the callbacks were already raised by way of the real transition.
    bool hasDispatchedCompleted = false;
};
}
