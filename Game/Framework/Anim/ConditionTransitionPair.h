// A condition and the transition a conditional transition runs when it holds.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
class ConditionTransitionPair : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ConditionTransitionPair, ScriptObject, kGameAssemblyName, "Corvane.Anim",
                                   "ConditionTransitionPair")
public:
    ConditionTransitionPair(CvCallback* condition, Transition* then) : m_condition(condition), transition(then) {}
    // Leaves both pointers null until they are filled in.
    ConditionTransitionPair() = default;
    // Calls the condition anew on each read and caches nothing, so the answer can change between
    // reads; m_condition must be set first.
    bool get_isConditionMet() const { return m_condition->Call<bool>(); }

    CvCallback* m_condition = nullptr;
    Transition* transition = nullptr;
};
}
