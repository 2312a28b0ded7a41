/*
 * Runs a list of transitions in parallel on one clock. Starting passes the same time to the
 * entries, each update steps those not yet complete, and after either one AllComplete decides
 * whether the join itself is done. Completion goes through TransitionBase, which sets the flag
 * first and then reaches the entries through DoComplete or DoCompleteEarly. Entries belong in the
 * list before the start, since DoStartTransition is what starts them.
 */
#include "Game/Framework/Anim/JoinTransition.h"

#include <initializer_list>

#include "Game/Framework/Anim/CompositeTransitionSupport.h"
#include "Game/Framework/Anim/InstantActionTransition.h"
#include "Game/Framework/Anim/JITTransition.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Anim
{
JoinTransition* JoinTransition::Add(std::initializer_list<Transition*> subtransitions)
{
    // Null entries are stored as they are and raise the error when the join starts.
    for (Transition* sub : subtransitions)
        m_subtransitions.push_back(sub);
    return this;
}

JoinTransition* JoinTransition::AddAction(CvCallback* action)
{
    // A null action still adds an entry; it does nothing and completes when started.
    m_subtransitions.push_back(ScriptNew<InstantActionTransition>(std::initializer_list<CvCallback*>{action}));
    return this;
}

JoinTransition* JoinTransition::AddJIT(std::initializer_list<CvCallback*> factories)
{
    // Unlike Add, null factories are dropped here, so they leave no entry behind.
    for (CvCallback* factory : factories)
        if (factory != nullptr)
            m_subtransitions.push_back(ScriptNew<JITTransition>(factory));
    return this;
}

// Entries must not be none: a join does not pass over them as a chain does, so one that is none
// fails with the null-reference error, as a script reading it would, instead of crashing.
bool JoinTransition::AllComplete()
{
    // An empty list answers true, so a join without entries completes as soon as it starts.
    for (Transition* entry : m_subtransitions)
        if (!Framework::Required(entry)->get_isTransitionComplete())
            return false;
    return true;
}

void JoinTransition::DoStartTransition(float time)
{
    // The false keeps the entries out of the global runner: the join updates them itself, and they
    // would otherwise be stepped twice a frame.
    for (size_t i = 0; i < m_subtransitions.size(); ++i)
        Framework::Required(m_subtransitions[i])->StartTransition(time, false);
    // Entries such as instant actions may all have completed during their start, so the join need
    // not wait for an update.
    if (AllComplete())
        static_cast<Transition*>(this)->Complete();
}

void JoinTransition::DoUpdateTransition(float time, float deltaTime)
{
    if (isTransitionComplete)
        return;
    for (size_t i = 0; i < m_subtransitions.size(); ++i)
        if (!Framework::Required(m_subtransitions[i])->get_isTransitionComplete())
            m_subtransitions[i]->UpdateTransition(time, deltaTime);
    // With entries of 1 and 3 seconds, the first is skipped after second 1 and the join completes
    // in the update that ends the other.
    if (AllComplete())
        static_cast<Transition*>(this)->Complete();
}

void JoinTransition::DoComplete() { CompleteEach(m_subtransitions, false); }
void JoinTransition::DoCompleteEarly() { CompleteEach(m_subtransitions, true); }
}

SCRIPT_MEMBERS(Corvane::Anim::JoinTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
}
