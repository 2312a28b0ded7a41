/*
 * Collects condition and transition pairs through chained calls, then picks one transition when
 * CreateTransition is called. Branches are tried in the order they were added.
 */
#include "Game/Framework/Anim/ConditionalTransition.h"

#include "Game/Framework/Anim/JITTransition.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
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
    // Unlike If, which adds a branch, a second call replaces the first.
    m_elseTransition = elseTrans;
    return this;
}

ConditionalTransition* ConditionalTransition::Else_JIT(CvCallback* elseTrans)
{
    return Else(ScriptNew<JITTransition>(elseTrans));
}

Transition* ConditionalTransition::CreateTransition()
{
    // With conditions false, true, true the second branch's transition is returned and the third
    // condition is not called.
    for (ConditionTransitionPair* branch : m_ifBranches)
        if (branch->get_isConditionMet())
            return branch->transition;
    // Null when no Else was given.
    return m_elseTransition;
}
}

SCRIPT_MEMBERS(Corvane::Anim::ConditionalTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
}
