/*
 * Drives a transition from a coroutine: a step function starts it, then updates it once per frame
 * until it reports completion.
 */
#include "Game/Framework/Anim/CoroutineTransitionRunner.h"

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Anim
{
namespace
{
// 0: start; 1: update until complete, waiting for the end of each frame.
bool RunTransitionStep(FrameworkRoutine& routine)
{
    Transition* transition = static_cast<CoroutineTransitionRunner*>(routine.self)->m_transition;
    if (routine.state == 0)
    {
        transition->StartTransition(RevazErevav::Time::get_time());
        // Falls through, so the first update comes in the same step as the start.
        routine.state = 1;
    }
    // Checked before updating, so a transition that completes at its start gets no update, and one
    // that completes during an update ends the routine at the next step.
    if (transition->get_isTransitionComplete())
        return false;
    transition->UpdateTransition(RevazErevav::Time::get_time(), RevazErevav::Time::get_deltaTime());
    return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
}
}

FrameworkRoutine* CoroutineTransitionRunner::RunTransition()
{
    return FrameworkRoutine::Make(&RunTransitionStep, this);
}
}

SCRIPT_MEMBERS(Corvane::Anim::CoroutineTransitionRunner)
{
}
