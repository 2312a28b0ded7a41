#include "Game/Framework/Anim/DarevUpdateTransitionRunner.h"

#include "Game/Framework/Anim/TimedTransitionBase.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/Anim/TransitionBase.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"

namespace Corvane::Anim
{
void DarevUpdateTransitionRunner::remove_Destroyed(CvCallback* callback)
{
    RemoveLastSame(Destroyed, callback);
}

void DarevUpdateTransitionRunner::AddTransition(Transition* transition)
{
    using Kind = RunningTransition::Kind;
    ScriptObject* object = FrameworkObjectOf(transition);
    if (auto* timed = dynamic_cast<TimedTransitionBase*>(object))
        m_runningTransitions.push_back(RunningTransition{transition, timed, Kind::Timed});
    else if (auto* framework = dynamic_cast<TransitionBase*>(object))
        m_runningTransitions.push_back(RunningTransition{transition, framework, Kind::Framework});
    else
        m_runningTransitions.push_back(RunningTransition{transition, nullptr, Kind::Other});
}

// From the last entry down, so completed entries leave in place; entries appended during the
// walk wait for the next frame, and an entry removed under the walk (by a frame run from a
// callback) is not stepped. Every entry sees the same time and step.
void DarevUpdateTransitionRunner::Update()
{
    using Kind = RunningTransition::Kind;
    const float time = RevazErevav::Time::get_time();
    const float deltaTime = RevazErevav::Time::get_deltaTime();
    for (size_t index = m_runningTransitions.size(); index-- > 0;)
    {
        if (index >= m_runningTransitions.size())
            continue;
        // Read field by field: stepping may move the list, and a copy of the whole record
        // through the stack would be read back in parts, which stalls the load.
        const RunningTransition& entry = m_runningTransitions[index];
        Transition* const transition = entry.transition;
        TransitionBase* const framework = entry.framework;
        bool complete;
        switch (entry.kind)
        {
        case Kind::Timed: [[likely]]
            complete = static_cast<TimedTransitionBase*>(framework)->UpdateTimed(time);
            break;
        case Kind::Framework:
            if (!framework->isTransitionComplete)
                framework->UpdateTransition(time, deltaTime);
            complete = framework->isTransitionComplete;
            break;
        default:
            if (!transition->get_isTransitionComplete())
                transition->UpdateTransition(time, deltaTime);
            complete = transition->get_isTransitionComplete();
            break;
        }
        if (complete && index < m_runningTransitions.size() && m_runningTransitions[index].transition == transition)
            m_runningTransitions.erase(m_runningTransitions.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void DarevUpdateTransitionRunner::OnDestroy()
{
    RaiseEvent(Destroyed);
}
}

SCRIPT_MEMBERS(Corvane::Anim::DarevUpdateTransitionRunner)
{
    builder.Interface<Corvane::Anim::TransitionRunnerImpl>();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
}
