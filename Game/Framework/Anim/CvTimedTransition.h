// The base of a timed transition component: forwards the timed transition contract to a delegate a
// subclass makes on first need.
#pragma once

#include "Game/Framework/Anim/TimedTransition.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

// Holds no timing state of its own: time, duration, delay and completion are read from the
// delegate, and the name is the one value also kept here. A forwarded call, even a plain read such
// as get_dur, may be the one that makes the delegate, so a subclass's settings should be in place
// before the first of them.
class CvTimedTransition : public RevazErevav::ScriptBehaviour, public virtual Corvane::Anim::TimedTransition
{
    SCRIPT_CLASS(CvTimedTransition, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvTimedTransition")
public:
    float get_timeIn() override { return Delegate()->get_timeIn(); }
    float get_pctComplete() override { return Delegate()->get_pctComplete(); }
    float get_dur() override { return Delegate()->get_dur(); }
    void set_dur(float value) override { Delegate()->set_dur(value); }
    float get_delay() override { return Delegate()->get_delay(); }
    void set_delay(float value) override { Delegate()->set_delay(value); }
    Corvane::Anim::TimedTransition* WithDelay(float delay) override;
    Corvane::Anim::TimedTransition* WithEasingFunction(CvCallback* easing) override;
    Corvane::Anim::TimedTransition* WithDur(float duration) override;
    void add_Completed(CvCallback* callback) override { Delegate()->add_Completed(callback); }
    void remove_Completed(CvCallback* callback) override { Delegate()->remove_Completed(callback); }
    ScriptString* get_transitionName() override;
    void set_transitionName(ScriptString* value) override;
    // The three start overloads forward unchanged; unlike CvTransitionBase, this class sends no
    // OnTransitionStart message from them.
    void StartTransition() override { Delegate()->StartTransition(); }
    void StartTransition(float time) override { Delegate()->StartTransition(time); }
    void StartTransition(float time, bool andRun) override { Delegate()->StartTransition(time, andRun); }
    void UpdateTransition(float time, float deltaTime) override { Delegate()->UpdateTransition(time, deltaTime); }
    void Complete() override { Delegate()->Complete(); }
    void CompleteEarly() override { Delegate()->Complete(); }
    bool get_isTransitionComplete() override { return Delegate()->get_isTransitionComplete(); }
    bool get_isTransitionRunning() override { return Delegate()->get_isTransitionRunning(); }
    Corvane::Anim::Transition* WithCompletedAction(CvCallback* callback) override;
    Corvane::Anim::Transition* WithName(ScriptString* name) override;
    using Transition::WithName;

    // When empty, get_transitionName returns the delegate's name instead.
    ScriptString* m_transitionName = nullptr;

protected:
    // Must return the same non-null object on every call. Each forwarder asks again and uses the
    // result unchecked, so with a fresh object per call WithDelay(2) followed by StartTransition()
    // would start a transition that never got the delay.
    virtual Corvane::Anim::TimedTransition* get_timedTransitionDelegate() = 0;

private:
    Corvane::Anim::TimedTransition* Delegate() { return get_timedTransitionDelegate(); }
};
