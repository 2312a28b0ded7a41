// A transition that runs its callbacks and completes at once.
#pragma once

#include <initializer_list>

#include "Game/Framework/Anim/TransitionBase.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
// Fits an action into a sequence that expects transitions. DoCompleteEarly is not overridden, so
// completing early runs the actions just as a normal completion does.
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
    // Nothing to step: the start has already completed it, and the update gate stops at the
    // complete flag.
    void DoUpdateTransition(float, float) override {}
    void DoComplete() override;
};
}
