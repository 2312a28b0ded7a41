// Runners of transitions (Corvane.Anim): the global runner, a script component on the object
// "TransitionRunner" of the current scene that updates every started transition once per frame
// until it completes; a coroutine runner and a one-at-a-time state runner for owners that drive
// their own; and the grouping of a panel's transition components by name.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/Anim/TransitionRunnerImpl.h"

namespace Corvane::Anim
{
class TransitionRunner : public ScriptObject
{
    SCRIPT_CLASS(TransitionRunner, ScriptObject, kGameAssemblyName, "Corvane.Anim", "TransitionRunner")
public:
    // Hands the transition to the current runner, made first when there is none.
    static void AddTransition(Transition* transition);
    static TransitionRunnerImpl* get_impl();
    // Forgets the runner; the transitions in its list are dropped uncompleted.
    static void OnImplDestroyed();

    static inline TransitionRunnerImpl* m_impl = nullptr;
};
}
