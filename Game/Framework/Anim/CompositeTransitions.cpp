#include "Game/Framework/Anim/CompositeTransitions.h"

#include "Game/Framework/Anim/TransitionRunner.h"

namespace Corvane::Anim
{
namespace
{
void CompleteEach(ScriptVector<Transition*>& steps, bool early)
{
    // Completing a step may run actions that change the list: walk by index.
    for (size_t i = 0; i < steps.size(); ++i)
    {
        Transition* step = steps[i];
        if (step == nullptr || step->get_isTransitionComplete())
            continue;
        if (early)
            step->CompleteEarly();
        else
            step->Complete();
    }
}
}

ChainTransition* ChainTransition::Add(std::initializer_list<Transition*> subtransitions)
{
    for (Transition* sub : subtransitions)
        m_subtransitions.push_back(sub);
    return this;
}

ChainTransition* ChainTransition::AddAction(CvCallback* action)
{
    m_subtransitions.push_back(ScriptNew<InstantActionTransition>(std::initializer_list<CvCallback*>{action}));
    return this;
}

ChainTransition* ChainTransition::AddNotNull(Transition* sub)
{
    if (sub != nullptr)
        m_subtransitions.push_back(sub);
    return this;
}

ChainTransition* ChainTransition::AddJIT(std::initializer_list<CvCallback*> factories)
{
    for (CvCallback* factory : factories)
        if (factory != nullptr)
            m_subtransitions.push_back(ScriptNew<JITTransition>(factory));
    return this;
}

ChainTransition* ChainTransition::Insert(int32_t index, std::initializer_list<Transition*> subtransitions)
{
    if (index < 0 || index > get_subtransitionCount())
        Framework::Raise("ArgumentOutOfRangeException", "index");
    m_subtransitions.insert(m_subtransitions.begin() + index, subtransitions.begin(), subtransitions.end());
    return this;
}

Transition* ChainTransition::CurrentStep()
{
    while (subIx < get_subtransitionCount())
    {
        Transition* step = m_subtransitions[static_cast<size_t>(subIx)];
        if (step != nullptr && !step->get_isTransitionComplete())
            return step;
        ++subIx;
    }
    return nullptr;
}

// An empty chain, or one whose steps are all complete, completes at its first update.
void ChainTransition::DoStartTransition(float time)
{
    subIx = 0;
    Transition* step = CurrentStep();
    while (step != nullptr)
    {
        step->StartTransition(time, false);
        if (!step->get_isTransitionComplete())
            return;
        step = CurrentStep();
        if (step == nullptr)
            static_cast<Transition*>(this)->Complete();
    }
}

void ChainTransition::DoUpdateTransition(float time, float deltaTime)
{
    if (isTransitionComplete)
        return;
    for (Transition* step = CurrentStep(); step != nullptr; step = CurrentStep())
    {
        if (!step->get_isTransitionRunning())
            step->StartTransition(time, false);
        step->UpdateTransition(time, deltaTime);
        if (!step->get_isTransitionComplete())
            return;
    }
    static_cast<Transition*>(this)->Complete();
}

void ChainTransition::DoComplete() { CompleteEach(m_subtransitions, false); }
void ChainTransition::DoCompleteEarly() { CompleteEach(m_subtransitions, true); }

JoinTransition* JoinTransition::Add(std::initializer_list<Transition*> subtransitions)
{
    for (Transition* sub : subtransitions)
        m_subtransitions.push_back(sub);
    return this;
}

JoinTransition* JoinTransition::AddAction(CvCallback* action)
{
    m_subtransitions.push_back(ScriptNew<InstantActionTransition>(std::initializer_list<CvCallback*>{action}));
    return this;
}

JoinTransition* JoinTransition::AddJIT(std::initializer_list<CvCallback*> factories)
{
    for (CvCallback* factory : factories)
        if (factory != nullptr)
            m_subtransitions.push_back(ScriptNew<JITTransition>(factory));
    return this;
}

bool JoinTransition::AllComplete()
{
    for (Transition* entry : m_subtransitions)
        if (!entry->get_isTransitionComplete())
            return false;
    return true;
}

void JoinTransition::DoStartTransition(float time)
{
    for (size_t i = 0; i < m_subtransitions.size(); ++i)
        m_subtransitions[i]->StartTransition(time, false);
    if (AllComplete())
        static_cast<Transition*>(this)->Complete();
}

void JoinTransition::DoUpdateTransition(float time, float deltaTime)
{
    if (isTransitionComplete)
        return;
    for (size_t i = 0; i < m_subtransitions.size(); ++i)
        if (!m_subtransitions[i]->get_isTransitionComplete())
            m_subtransitions[i]->UpdateTransition(time, deltaTime);
    if (AllComplete())
        static_cast<Transition*>(this)->Complete();
}

void JoinTransition::DoComplete() { CompleteEach(m_subtransitions, false); }
void JoinTransition::DoCompleteEarly() { CompleteEach(m_subtransitions, true); }

InstantActionTransition::InstantActionTransition(std::initializer_list<CvCallback*> actions)
{
    m_actions = ScriptNewArray<CvCallback*>(static_cast<int32_t>(actions.size()));
    int32_t i = 0;
    for (CvCallback* action : actions)
        (*m_actions)[i++] = action;
}

InstantActionTransition* InstantActionTransition::get_DO_NOTHING()
{
    if (DO_NOTHING == nullptr)
        DO_NOTHING = ScriptNew<InstantActionTransition>(std::initializer_list<CvCallback*>{});
    return DO_NOTHING;
}

void InstantActionTransition::DoStartTransition(float)
{
    static_cast<Transition*>(this)->Complete();
}

void InstantActionTransition::DoComplete()
{
    if (m_actions == nullptr)
        return;
    for (int32_t i = 0; i < m_actions->GetLength(); ++i)
        if (CvCallback* action = (*m_actions)[i])
            action->Call<void>();
}

void ProxyTransitionBase::remove_Completed(CvCallback* callback)
{
    RemoveLastSame(Completed, callback);
}

void ProxyTransitionBase::StartTransition()
{
    static_cast<Transition*>(this)->StartTransition(RevazErevav::Time::get_time(), true);
}

void ProxyTransitionBase::StartTransition(float time)
{
    static_cast<Transition*>(this)->StartTransition(time, true);
}

void ProxyTransitionBase::StartTransition(float time, bool andRun)
{
    if (get_isTransitionRunning())
        return;
    if (Transition* real = InitTransition())
        real->StartTransition(time, andRun);
    else
        static_cast<Transition*>(this)->Complete();
}

void ProxyTransitionBase::UpdateTransition(float time, float deltaTime)
{
    if (proxyTransition != nullptr)
        proxyTransition->UpdateTransition(time, deltaTime);
}

bool ProxyTransitionBase::get_isTransitionRunning()
{
    return proxyTransition != nullptr && proxyTransition->get_isTransitionRunning();
}

Transition* ProxyTransitionBase::WithCompletedAction(CvCallback* callback)
{
    add_Completed(callback);
    return this;
}

Transition* ProxyTransitionBase::WithName(ScriptString* name)
{
    static_cast<Transition*>(this)->set_transitionName(name);
    return this;
}

Transition* ProxyTransitionBase::InitTransition()
{
    if (proxyTransition != nullptr)
        return proxyTransition;
    proxyTransition = CreateTransition();
    if (proxyTransition != nullptr)
        proxyTransition->add_Completed(CvCallback::Make(
            +[](const CvCallback& callback, Transition* completed) {
                static_cast<ProxyTransitionBase*>(callback.target)->OnProxyTransitionComplete(completed);
            },
            this));
    return proxyTransition;
}

void ProxyTransitionBase::OnProxyTransitionComplete(Transition*)
{
    isTransitionComplete = true;
    DispatchCompleted();
}

void ProxyTransitionBase::DispatchCompleted()
{
    if (Completed.empty())
        return;
    hasDispatchedCompleted = true;
    RaiseEvent<Transition*>(Completed, this);
}

void ProxyTransitionBase::Complete(bool early)
{
    isTransitionComplete = true;
    if (Transition* real = InitTransition())
    {
        if (early)
            real->CompleteEarly();
        else
            real->Complete();
    }
    if (!hasDispatchedCompleted)
        DispatchCompleted();
}

Transition* JITTransition::CreateTransition()
{
    return m_transitionFactory->Call<Transition*>();
}

ConditionalTransition* ConditionalTransition::If(CvCallback* ifCond, Transition* thenTrans)
{
    m_ifBranches.push_back(ScriptNew<ConditionTransitionPair>(ifCond, thenTrans));
    return this;
}

ConditionalTransition* ConditionalTransition::If_JIT(CvCallback* ifCond, CvCallback* thenTrans)
{
    return If(ifCond, ScriptNew<JITTransition>(thenTrans));
}

ConditionalTransition* ConditionalTransition::Else(Transition* elseTrans)
{
    m_elseTransition = elseTrans;
    return this;
}

ConditionalTransition* ConditionalTransition::Else_JIT(CvCallback* elseTrans)
{
    return Else(ScriptNew<JITTransition>(elseTrans));
}

Transition* ConditionalTransition::CreateTransition()
{
    for (ConditionTransitionPair* branch : m_ifBranches)
        if (branch->get_isConditionMet())
            return branch->transition;
    return m_elseTransition;
}

StubbedUpdateTransitionProxy* StubbedUpdateTransitionProxy::JIT(CvCallback* tfac)
{
    return ScriptNew<StubbedUpdateTransitionProxy>(ScriptNew<JITTransition>(tfac));
}

void StubbedUpdateTransitionProxy::StartTransition(float, bool)
{
    InitTransition();
}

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

void CoroutineTransition::DoStartTransition(float)
{
    m_runner->StartCoroutine(FrameworkRoutine::Make(&CoroutineTransitionStep, this));
}
}

SCRIPT_MEMBERS(Corvane::Anim::ChainTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(subIx).NotSerialized();
    SCRIPT_METHOD(get_subtransitionCount);
}

SCRIPT_MEMBERS(Corvane::Anim::JoinTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
}

SCRIPT_MEMBERS(Corvane::Anim::InstantActionTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(m_actions).NotSerialized();
    SCRIPT_STATIC_FIELD(DO_NOTHING);
}

SCRIPT_MEMBERS(Corvane::Anim::ProxyTransitionBase)
{
    builder.Abstract();
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(transitionName).NotSerialized();
    SCRIPT_FIELD(isTransitionComplete).NotSerialized();
    SCRIPT_FIELD(hasDispatchedCompleted).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Anim::JITTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(m_transitionFactory).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Anim::ConditionTransitionPair)
{
    SCRIPT_FIELD(m_condition).NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Anim::ConditionalTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
}

SCRIPT_MEMBERS(Corvane::Anim::StubbedUpdateTransitionProxy)
{
    builder.Interface<Corvane::Anim::Transition>();
}

SCRIPT_MEMBERS(Corvane::Anim::CoroutineTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(m_coroutine).NotSerialized();
}
