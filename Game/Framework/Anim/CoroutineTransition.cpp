#include "Game/Framework/Anim/CoroutineTransition.h"

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"

namespace Corvane::Anim
{
namespace
{
// 0: start the inner coroutine and wait for it; 1: complete the transition.
bool CoroutineTransitionStep(FrameworkRoutine& routine)
{
    auto* transition = static_cast<CoroutineTransition*>(routine.self);
    if (routine.state == 0)
    {
        ScriptObject* inner = transition->m_coroutine->Call<ScriptObject*>();
        return routine.Yield(1, transition->m_runner->StartCoroutine(inner));
    }
    static_cast<Transition*>(transition)->Complete();
    return false;
}
}

// Without a host or a coroutine the start fails with the null-reference error, as a script
// calling through the missing one would, before anything is started.
void CoroutineTransition::DoStartTransition(float)
{
    Framework::Required(m_coroutine);
    Framework::Required(m_runner)->StartCoroutine(FrameworkRoutine::Make(&CoroutineTransitionStep, this));
}
}

SCRIPT_MEMBERS(Corvane::Anim::CoroutineTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(m_coroutine).NotSerialized();
}
