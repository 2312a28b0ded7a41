/*
 * Keeps one transition active at a time: starting another completes the current one early, and
 * Update lets go of it once it is complete.
 */
#include "Game/Framework/Anim/StateTransitionRunner.h"

#include "Game/Framework/Anim/Transition.h"

namespace Corvane::Anim
{
bool StateTransitionRunner::get_hasTransitionRunning()
{
    return m_activeTransition != nullptr && m_activeTransition->get_isTransitionRunning();
}

void StateTransitionRunner::StartTransition(Transition* transition, float time)
{
    // Comes before the field changes, so the old transition's completion callbacks still see it as
    // the active one.
    if (m_activeTransition != nullptr)
        m_activeTransition->CompleteEarly();
    m_activeTransition = transition;
    if (transition != nullptr)
        transition->StartTransition(time);
}

void StateTransitionRunner::Update(float time, float deltaTime)
{
    if (m_activeTransition == nullptr)
        return;
    if (!m_activeTransition->get_isTransitionComplete())
        m_activeTransition->UpdateTransition(time, deltaTime);
    // Checked after the update as well, so a transition that ends in this step is released in the
    // same frame.
    if (m_activeTransition->get_isTransitionComplete())
        m_activeTransition = nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Anim::StateTransitionRunner)
{
    SCRIPT_METHOD(get_hasTransitionRunning);
}
