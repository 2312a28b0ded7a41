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
    for (auto it = Destroyed.end(); it != Destroyed.begin();)
        if ((*--it)->SameAs(callback))
        {
            Destroyed.erase(it);
            return;
        }
}

void DarevUpdateTransitionRunner::AddTransition(Transition* transition)
{
    ScriptObject* object = FrameworkObjectOf(transition);
    m_runningTransitions.push_back(RunningTransition{transition, dynamic_cast<TransitionBase*>(object),
                                                     dynamic_cast<TimedTransitionBase*>(object)});
}

// From the last entry down, so completed entries leave in place; entries appended during the
// walk wait for the next frame. Every entry sees the same time and step.
void DarevUpdateTransitionRunner::Update()
{
    const float time = RevazErevav::Time::get_time();
    const float deltaTime = RevazErevav::Time::get_deltaTime();
    for (size_t index = m_runningTransitions.size(); index-- > 0;)
    {
        if (index >= m_runningTransitions.size())
            continue;
        // The transitions live apart in the collected heap: fetch the ones a few steps on.
        if (index >= 4)
            __builtin_prefetch(m_runningTransitions[index - 4].direct);
        const RunningTransition running = m_runningTransitions[index];
        if (TimedTransitionBase* timed = running.timed)
        {
            if (!timed->isTransitionComplete)
            {
                timed->UpdateTransition(time, deltaTime);
                if (!timed->isTransitionComplete)
                    continue;
            }
        }
        else if (TransitionBase* direct = running.direct)
        {
            if (!direct->isTransitionComplete)
            {
                direct->UpdateTransition(time, deltaTime);
                if (!direct->isTransitionComplete)
                    continue;
            }
        }
        else if (!running.transition->get_isTransitionComplete())
        {
            running.transition->UpdateTransition(time, deltaTime);
            if (!running.transition->get_isTransitionComplete())
                continue;
        }
        if (index < m_runningTransitions.size() && m_runningTransitions[index].transition == running.transition)
            m_runningTransitions.erase(m_runningTransitions.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void DarevUpdateTransitionRunner::OnDestroy()
{
    const CvCallbackList callbacks = Destroyed;
    for (CvCallback* callback : callbacks)
        callback->Call<void>();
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
