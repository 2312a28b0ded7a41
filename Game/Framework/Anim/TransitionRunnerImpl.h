// The global runner of transitions (Corvane.Anim): updates every started transition once per frame
// until it completes.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
struct TransitionRunnerImpl
{
    SCRIPT_VIRTUAL_INTERFACE(TransitionRunnerImpl, kGameAssemblyName, "Corvane.Anim", "TransitionRunnerImpl")
public:
    virtual ~TransitionRunnerImpl() = default;
    // Callbacks: void(const CvCallback&).
    virtual void add_Destroyed(CvCallback* callback) = 0;
    virtual void remove_Destroyed(CvCallback* callback) = 0;
    virtual void AddTransition(Transition* transition) = 0;
};
}
