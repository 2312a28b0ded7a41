// The entry to the global runner of transitions (Corvane.Anim): TransitionRunner hands every
// started transition to the current runner, a script component on the object "TransitionRunner"
// of the current scene (`DarevUpdateTransitionRunner`, its own header) made on first use, and
// forgets it when it is destroyed.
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
