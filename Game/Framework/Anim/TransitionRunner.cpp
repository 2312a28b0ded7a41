#include "Game/Framework/Anim/TransitionRunner.h"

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

namespace
{
// 0: start; 1: update until complete, waiting for the end of each frame.
bool RunTransitionStep(FrameworkRoutine& routine)
{
    Transition* transition = static_cast<CoroutineTransitionRunner*>(routine.self)->m_transition;
    if (routine.state == 0)
    {
        transition->StartTransition(RevazErevav::Time::get_time());
        routine.state = 1;
    }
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

bool StateTransitionRunner::get_hasTransitionRunning()
{
    return m_activeTransition != nullptr && m_activeTransition->get_isTransitionRunning();
}

void StateTransitionRunner::StartTransition(Transition* transition, float time)
{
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
    if (m_activeTransition->get_isTransitionComplete())
        m_activeTransition = nullptr;
}

ScriptArrayOf<ScriptObject*>* TransitionGroups::Find(const char* name)
{
    ScriptArrayOf<ScriptObject*>** found = groups.Find(Framework::Text(name));
    return found != nullptr ? *found : nullptr;
}

TransitionGroups* TransitionUtils::FindAndGroupTransitions(RevazErevav::Transform* tr)
{
    auto* result = ScriptNew<TransitionGroups>();
    ScriptArrayOf<RevazErevav::Component*>* components = CvUtils::GetComponents(tr, ScriptClassOf<Transition>());
    int32_t unnamed = 1;
    for (int32_t i = 0; i < components->GetLength(); ++i)
    {
        RevazErevav::Component* component = (*components)[i];
        Transition* transition = FrameworkInterfaceOf<Transition>(component);
        ScriptString* name = transition->get_transitionName();
        if (name == nullptr || ScriptRuntime::StringLength(name) == 0)
        {
            name = Framework::Text("unset-" + std::to_string(unnamed++));
            transition->set_transitionName(name);
        }
        ScriptArrayOf<ScriptObject*>** existing = result->groups.Find(name);
        const int32_t length = existing != nullptr ? (*existing)->GetLength() : 0;
        ScriptArrayOf<ScriptObject*>* grown = ScriptNewArray<ScriptObject*>(length + 1);
        for (int32_t j = 0; j < length; ++j)
            (*grown)[j] = (**existing)[j];
        (*grown)[length] = component;
        result->groups.Set(name, grown);
    }
    return result;
}
}

SCRIPT_MEMBERS(Corvane::Anim::TransitionRunnerImpl)
{
}

SCRIPT_MEMBERS(Corvane::Anim::TransitionRunner)
{
}

SCRIPT_MEMBERS(Corvane::Anim::DarevUpdateTransitionRunner)
{
    builder.Interface<Corvane::Anim::TransitionRunnerImpl>();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(Corvane::Anim::CoroutineTransitionRunner)
{
}

SCRIPT_MEMBERS(Corvane::Anim::StateTransitionRunner)
{
    SCRIPT_METHOD(get_hasTransitionRunning);
}

SCRIPT_MEMBERS(Corvane::Anim::TransitionGroups)
{
}

SCRIPT_MEMBERS(Corvane::Anim::TransitionUtils)
{
}
