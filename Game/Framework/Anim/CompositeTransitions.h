// Transitions made of transitions (Corvane.Anim): chains run their steps one after another,
// joins side by side, instant actions run callbacks and complete at once, proxies stand for a
// transition made when first needed (JIT, conditional, stubbed), and a coroutine transition
// lasts as long as an engine coroutine. Parents start their children with andRun false: only
// the parent updates them.
#pragma once

#include <initializer_list>

#include "Game/Framework/Anim/Transition.h"

namespace Corvane::Anim
{
// Factories: Transition*(const CvCallback&); conditions: bool(const CvCallback&); actions:
// void(const CvCallback&).
class ChainTransition : public TransitionBase
{
    SCRIPT_CLASS(ChainTransition, TransitionBase, kGameAssemblyName, "Corvane.Anim", "ChainTransition")
public:
    ChainTransition* Add(std::initializer_list<Transition*> subtransitions);
    ChainTransition* AddAction(CvCallback* action);
    ChainTransition* AddNotNull(Transition* sub);
    ChainTransition* AddJIT(std::initializer_list<CvCallback*> factories);
    ChainTransition* Insert(int32_t index, std::initializer_list<Transition*> subtransitions);
    int32_t get_subtransitionCount() const { return static_cast<int32_t>(m_subtransitions.size()); }

    ScriptVector<Transition*> m_subtransitions;
    int32_t subIx = 0;

protected:
    void DoStartTransition(float time) override;
    void DoUpdateTransition(float time, float deltaTime) override;
    void DoComplete() override;
    void DoCompleteEarly() override;

private:
    // The first step from subIx that is set and not complete, or null.
    Transition* CurrentStep();
};

class JoinTransition : public TransitionBase
{
    SCRIPT_CLASS(JoinTransition, TransitionBase, kGameAssemblyName, "Corvane.Anim", "JoinTransition")
public:
    JoinTransition* Add(std::initializer_list<Transition*> subtransitions);
    JoinTransition* AddAll(std::initializer_list<Transition*> subtransitions) { return Add(subtransitions); }
    JoinTransition* AddAction(CvCallback* action);
    JoinTransition* AddJIT(std::initializer_list<CvCallback*> factories);

    ScriptVector<Transition*> m_subtransitions;

protected:
    void DoStartTransition(float time) override;
    void DoUpdateTransition(float time, float deltaTime) override;
    void DoComplete() override;
    void DoCompleteEarly() override;

private:
    bool AllComplete();
};

class InstantActionTransition : public TransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(InstantActionTransition, TransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "InstantActionTransition")
public:
    explicit InstantActionTransition(std::initializer_list<CvCallback*> actions);
    InstantActionTransition() = default;
    static InstantActionTransition* get_DO_NOTHING();

    ScriptArrayOf<CvCallback*>* m_actions = nullptr;
    static inline InstantActionTransition* DO_NOTHING = nullptr;

protected:
    void DoStartTransition(float time) override;
    void DoUpdateTransition(float, float) override {}
    void DoComplete() override;
};

class ProxyTransitionBase : public ScriptObject, public virtual Transition
{
    SCRIPT_CLASS(ProxyTransitionBase, ScriptObject, kGameAssemblyName, "Corvane.Anim", "ProxyTransitionBase")
public:
    void add_Completed(CvCallback* callback) override { Completed.push_back(callback); }
    void remove_Completed(CvCallback* callback) override;
    ScriptString* get_transitionName() override { return transitionName; }
    void set_transitionName(ScriptString* value) override { transitionName = value; }
    void StartTransition() override;
    void StartTransition(float time) override;
    void StartTransition(float time, bool andRun) override;
    void UpdateTransition(float time, float deltaTime) override;
    void Complete() override { Complete(false); }
    void CompleteEarly() override { Complete(true); }
    bool get_isTransitionComplete() override { return isTransitionComplete; }
    bool get_isTransitionRunning() override;
    Transition* WithCompletedAction(CvCallback* callback) override;
    Transition* WithName(ScriptString* name) override;
    using Transition::WithName;

    virtual Transition* CreateTransition() = 0;
    Transition* InitTransition();
    void OnProxyTransitionComplete(Transition* t);
    void DispatchCompleted();
    void Complete(bool early);

    CvCallbackList Completed;
    ScriptString* transitionName = nullptr;
    bool isTransitionComplete = false;
    Transition* proxyTransition = nullptr;
    bool hasDispatchedCompleted = false;
};

class JITTransition : public ProxyTransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(JITTransition, ProxyTransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "JITTransition")
public:
    explicit JITTransition(CvCallback* transitionFactory) : m_transitionFactory(transitionFactory) {}
    JITTransition() = default;
    Transition* CreateTransition() override;

    CvCallback* m_transitionFactory = nullptr;
};

class ConditionTransitionPair : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ConditionTransitionPair, ScriptObject, kGameAssemblyName, "Corvane.Anim",
                                   "ConditionTransitionPair")
public:
    ConditionTransitionPair(CvCallback* condition, Transition* then) : m_condition(condition), transition(then) {}
    ConditionTransitionPair() = default;
    bool get_isConditionMet() const { return m_condition->Call<bool>(); }

    CvCallback* m_condition = nullptr;
    Transition* transition = nullptr;
};

class ConditionalTransition : public ProxyTransitionBase
{
    SCRIPT_CLASS(ConditionalTransition, ProxyTransitionBase, kGameAssemblyName, "Corvane.Anim",
                 "ConditionalTransition")
public:
    ConditionalTransition* If(CvCallback* ifCond, Transition* thenTrans);
    ConditionalTransition* If_JIT(CvCallback* ifCond, CvCallback* thenTrans);
    ConditionalTransition* Else(Transition* elseTrans);
    ConditionalTransition* Else_JIT(CvCallback* elseTrans);
    Transition* CreateTransition() override;

    ScriptVector<ConditionTransitionPair*> m_ifBranches;
    Transition* m_elseTransition = nullptr;
};

class StubbedUpdateTransitionProxy : public ProxyTransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(StubbedUpdateTransitionProxy, ProxyTransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "StubbedUpdateTransitionProxy")
public:
    explicit StubbedUpdateTransitionProxy(Transition* t) : m_transition(t) {}
    StubbedUpdateTransitionProxy() = default;
    static StubbedUpdateTransitionProxy* JIT(CvCallback* tfac);

    using ProxyTransitionBase::StartTransition;
    void StartTransition(float time, bool andRun) override;
    void UpdateTransition(float, float) override {}
    Transition* CreateTransition() override { return m_transition; }

    Transition* m_transition = nullptr;
};

// Coroutine actions: ScriptObject* (an engine enumerator) (const CvCallback&).
class CoroutineTransition : public TransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CoroutineTransition, TransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "CoroutineTransition")
public:
    CoroutineTransition(RevazErevav::ScriptBehaviour* runner, CvCallback* coroutine)
        : m_coroutine(coroutine), m_runner(runner)
    {
    }
    CoroutineTransition() = default;

    CvCallback* m_coroutine = nullptr;
    RevazErevav::ScriptBehaviour* m_runner = nullptr;

protected:
    void DoStartTransition(float time) override;
    void DoUpdateTransition(float, float) override {}
};
}
