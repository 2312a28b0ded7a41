/*
 * Runs a list of callbacks as a transition that takes no time. Starting it calls Complete at once,
 * which goes through TransitionBase to DoComplete, where the actions run, and then raises the
 * Completed callbacks. A restart clears the complete flag, so the actions run again.
 */
#include "Game/Framework/Anim/InstantActionTransition.h"

#include <initializer_list>

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Anim
{
InstantActionTransition::InstantActionTransition(std::initializer_list<CvCallback*> actions)
{
    m_actions = ScriptNewArray<CvCallback*>(static_cast<int32_t>(actions.size()));
    int32_t i = 0;
    for (CvCallback* action : actions)
        (*m_actions)[i++] = action;
}

InstantActionTransition* InstantActionTransition::get_DO_NOTHING()
{
    // Made on first use and shared by all callers, so a name or Completed callback set on it is
    // seen by the others too.
    if (DO_NOTHING == nullptr)
        DO_NOTHING = ScriptNew<InstantActionTransition>(std::initializer_list<CvCallback*>{});
    return DO_NOTHING;
}

void InstantActionTransition::DoStartTransition(float)
{
    // TransitionBase has already marked the transition as running, so Complete also clears that
    // flag before the actions run.
    static_cast<Transition*>(this)->Complete();
}

void InstantActionTransition::DoComplete()
{
    // The default constructor leaves the array null, which counts as no actions.
    if (m_actions == nullptr)
        return;
    // Actions run in list order, and null entries are passed over.
    for (int32_t i = 0; i < m_actions->GetLength(); ++i)
        if (CvCallback* action = (*m_actions)[i])
            action->Call<void>();
}
}

SCRIPT_MEMBERS(Corvane::Anim::InstantActionTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(m_actions).NotSerialized();
    SCRIPT_STATIC_FIELD(DO_NOTHING);
}
