// The transition contract (Corvane.Anim): something on screen that changes over time as one
// step of a larger sequence, started at an engine time, updated every frame with the engine
// time until it completes, then calling its Completed callbacks. The shared bases,
// TransitionBase and TimedTransitionBase, have headers of their own.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"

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
}
