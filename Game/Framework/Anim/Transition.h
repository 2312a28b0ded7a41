// The transition contract (Corvane.Anim): something on screen that changes over time as one
// step of a larger sequence, started at an engine time, updated every frame with the engine
// time until it completes, then calling its Completed callbacks. TransitionBase carries the
// start, update gate and completion every transition shares; TimedTransitionBase runs for a
// duration through an easing curve, its progress computed from absolute engine time.
#pragma once

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane::Anim
{
// Completed callbacks: void(const CvCallback&, Transition* completed).
struct Transition
{
    SCRIPT_VIRTUAL_INTERFACE(Transition, kGameAssemblyName, "Corvane.Anim", "Transition")
public:
    virtual ~Transition() = default;
    virtual void add_Completed(CvCallback* callback) = 0;
    virtual void remove_Completed(CvCallback* callback) = 0;
    virtual ScriptString* get_transitionName() = 0;
    virtual void set_transitionName(ScriptString* value) = 0;
    // At the current engine time, handed to the global runner.
    virtual void StartTransition() = 0;
    virtual void StartTransition(float time) = 0;
    // Handed to the global runner only when `andRun`.
    virtual void StartTransition(float time, bool andRun) = 0;
    virtual void UpdateTransition(float time, float deltaTime) = 0;
    virtual void Complete() = 0;
    virtual void CompleteEarly() = 0;
    virtual bool get_isTransitionComplete() = 0;
    virtual bool get_isTransitionRunning() = 0;
    virtual Transition* WithCompletedAction(CvCallback* callback) = 0;
    virtual Transition* WithName(ScriptString* name) = 0;

    // WithName, the result converted to T; raises the runtime's invalid-cast error (after the
    // name is set) when the transition is not a T.
    template <class T>
    T* WithName(ScriptString* name)
    {
        ScriptObject* self = FrameworkObjectOf(WithName(name));
        T* result = FrameworkViewAs<T>(self);
        if (result == nullptr)
            ScriptRuntime::RaiseInvalidCast();
        return result;
    }
};

// EasingFunction: float(const CvCallback&, float start, float distance, float elapsedTime,
// float duration).
struct TimedTransition : virtual Transition
{
    SCRIPT_VIRTUAL_INTERFACE(TimedTransition, kGameAssemblyName, "Corvane.Anim", "TimedTransition")
public:
    virtual float get_timeIn() = 0;
    virtual float get_pctComplete() = 0;
    virtual float get_dur() = 0;
    virtual void set_dur(float value) = 0;
    virtual float get_delay() = 0;
    virtual void set_delay(float value) = 0;
    virtual TimedTransition* WithDelay(float delay) = 0;
    virtual TimedTransition* WithEasingFunction(CvCallback* easing) = 0;
    virtual TimedTransition* WithDur(float duration) = 0;
};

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
        const float duration = dur;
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
        if (timeIn == dur) [[unlikely]]
            static_cast<Transition*>(this)->Complete();
    }

private:
    static void LogDurationError(float duration);
};
}
