// Factories: Transition*(const CvCallback&); conditions: bool(const CvCallback&); actions:
// void(const CvCallback&).
#pragma once

#include <initializer_list>

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/Anim/TransitionBase.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::Anim
{
// A transition made of steps that run in list order.
class ChainTransition : public TransitionBase
{
    SCRIPT_CLASS(ChainTransition, TransitionBase, kGameAssemblyName, "Corvane.Anim", "ChainTransition")
public:
    ChainTransition* Add(std::initializer_list<Transition*> subtransitions);
    // Wraps the action in an InstantActionTransition, so it runs when its turn in the order comes.
    ChainTransition* AddAction(CvCallback* action);
    // Drops a null, where Add stores it.
    ChainTransition* AddNotNull(Transition* sub);
    // Wraps each factory in a JITTransition and drops null ones.
    ChainTransition* AddJIT(std::initializer_list<CvCallback*> factories);
    // Takes an index from 0 to the current count; others raise ArgumentOutOfRangeException.
    ChainTransition* Insert(int32_t index, std::initializer_list<Transition*> subtransitions);
    int32_t get_subtransitionCount() const { return static_cast<int32_t>(m_subtransitions.size()); }

    ScriptVector<Transition*> m_subtransitions;
    // Index of the current step. CurrentStep only moves it forward; starting the chain sets it
    // back to 0.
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
}
