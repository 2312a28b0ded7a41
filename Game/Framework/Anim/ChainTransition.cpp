/*
 * Runs a list of transitions one after another as a single transition. The building methods fill
 * the list and return the chain, so their calls can be linked. subIx marks the current step, and
 * CurrentStep moves it past null and completed ones. Starting begins the first open step, updates
 * carry on from there, and the chain completes when no step is left.
 */
#include "Game/Framework/Anim/ChainTransition.h"

#include <initializer_list>

#include "Game/Framework/Anim/CompositeTransitionSupport.h"
#include "Game/Framework/Anim/InstantActionTransition.h"
#include "Game/Framework/Anim/JITTransition.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Anim
{
ChainTransition* ChainTransition::Add(std::initializer_list<Transition*> subtransitions)
{
    // Nulls are stored too: they count in get_subtransitionCount, and CurrentStep skips them.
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
    // An index equal to the count is allowed and appends: with 3 steps, 0 to 3 are valid and 4
    // raises.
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
        // Passes false for andRun because the chain updates its steps itself. A step that
        // completes as it starts is passed at once, so several can start in this one call.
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
        // A step reached in this loop gets its start and first update in the same frame, so no
        // frame is lost between steps. Each step passed this way receives the whole deltaTime.
        if (!step->get_isTransitionRunning())
            step->StartTransition(time, false);
        step->UpdateTransition(time, deltaTime);
        if (!step->get_isTransitionComplete())
            return;
    }
    static_cast<Transition*>(this)->Complete();
}

// Both hand over the whole list, not just the steps from subIx on.
void ChainTransition::DoComplete() { CompleteEach(m_subtransitions, false); }
void ChainTransition::DoCompleteEarly() { CompleteEach(m_subtransitions, true); }
}

SCRIPT_MEMBERS(Corvane::Anim::ChainTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(subIx).NotSerialized();
    SCRIPT_METHOD(get_subtransitionCount);
}
