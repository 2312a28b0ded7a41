// The base of the transitions: the start, update gate and completion every transition shares.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
class TransitionBase : public ScriptObject, public virtual Transition
{
    SCRIPT_CLASS(TransitionBase, ScriptObject, kGameAssemblyName, "Corvane.Anim", "TransitionBase")
public:
    ScriptString* ToString();
    void add_Completed(CvCallback* callback) override;
    void remove_Completed(CvCallback* callback) override;
    ScriptString* get_transitionName() override { return transitionName; }
    void set_transitionName(ScriptString* value) override { transitionName = value; }
    void StartTransition() override;
    void StartTransition(float time) override;
    void StartTransition(float time, bool andRun) override;
    // Final: the runner calls the gate of the framework's transitions directly. A transition never
    // started updates against a start time of 0: the gate looks only at the complete flag and the
    // start time.
    void UpdateTransition(float time, float deltaTime) final
    {
        if (isTransitionComplete || startTime > time)
            return;
        DoUpdateTransition(time, deltaTime);
    }
    void Complete() override { Complete(false); }
    void CompleteEarly() override { Complete(true); }
    bool get_isTransitionComplete() final { return isTransitionComplete; }
    bool get_isTransitionRunning() override { return isTransitionRunning; }
    Transition* WithCompletedAction(CvCallback* callback) override;
    Transition* WithName(ScriptString* name) override;
    using Transition::WithName;

    void Complete(bool early);
    float get_startTime() const { return startTime; }

    CvCallbackList Completed;
    ScriptString* transitionName;
    bool isTransitionRunning;
    float delay;
    bool isTransitionComplete;
    float startTime;

protected:
    virtual void DoStartTransition(float time);
    virtual void DoUpdateTransition(float time, float deltaTime);
    virtual void DoComplete();
    virtual void DoCompleteEarly() { DoComplete(); }
};
}
