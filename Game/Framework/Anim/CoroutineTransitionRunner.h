// Runs one transition as a coroutine of the caller's component.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/FrameworkRoutine.h"

namespace Corvane::Anim
{
class CoroutineTransitionRunner : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CoroutineTransitionRunner, ScriptObject, kGameAssemblyName, "Corvane.Anim",
                                   "CoroutineTransitionRunner")
public:
    explicit CoroutineTransitionRunner(Transition* transition) : m_transition(transition) {}
    CoroutineTransitionRunner() = default;
    FrameworkRoutine* RunTransition();

    // Read again at every step of the routine, so set it before the first step and keep it until
    // the routine ends; one swapped in midway would be updated without being started.
    Transition* m_transition = nullptr;
};
}
