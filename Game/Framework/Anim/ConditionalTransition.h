// A proxy that runs the transition of the first condition that holds when it starts, else its else
// transition.
#pragma once

#include "Game/Framework/Anim/ConditionTransitionPair.h"
#include "Game/Framework/Anim/ProxyTransitionBase.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::Anim
{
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
}
