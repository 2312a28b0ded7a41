/*
 * Keeps one runner component behind a static pointer. Adding a transition creates the runner when
 * there is none, and the runner's Destroyed callback clears the pointer so that the next call
 * builds a new one.
 */
#include "Game/Framework/Anim/TransitionRunner.h"
#include "Game/Framework/Anim/TransitionRunnerImpl.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"

#include "Game/Framework/Anim/DarevUpdateTransitionRunner.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvUtils.h"

namespace Corvane::Anim
{
TransitionRunnerImpl* TransitionRunner::get_impl()
{
    if (m_impl == nullptr)
    {
        auto* holder = ScriptNew<RevazErevav::GameObject>(Framework::Text("TransitionRunner"));
        auto* runner = holder->AddComponent<DarevUpdateTransitionRunner>();
        m_impl = runner;
        // Without this callback m_impl would go on pointing at a destroyed component, because
        // get_impl tests only for null.
        runner->add_Destroyed(CvCallback::Make(+[](const CvCallback&) { OnImplDestroyed(); }));
    }
    return m_impl;
}

void TransitionRunner::AddTransition(Transition* transition)
{
    get_impl()->AddTransition(transition);
}

void TransitionRunner::OnImplDestroyed()
{
    m_impl = nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Anim::TransitionRunner)
{
}
