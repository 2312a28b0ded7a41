// Helpers the sources of ChainTransition and JoinTransition share.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::Anim
{
inline void CompleteEach(ScriptVector<Transition*>& steps, bool early)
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
