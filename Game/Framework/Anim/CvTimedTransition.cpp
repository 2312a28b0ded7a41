/*
 * Implements the chained setters and the naming of a timed transition component on top of its
 * delegate. The chained calls return the component, not the delegate, so further calls in the
 * chain still pass through it.
 */
#include "Game/Framework/Anim/CvTimedTransition.h"

#include "Game/Framework/Anim/ComponentTransitionSupport.h"
#include "Game/Framework/CvCallback.h"

Corvane::Anim::TimedTransition* CvTimedTransition::WithDelay(float delay)
{
    Delegate()->WithDelay(delay);
    return this;
}

Corvane::Anim::TimedTransition* CvTimedTransition::WithEasingFunction(CvCallback* easing)
{
    Delegate()->WithEasingFunction(easing);
    return this;
}

Corvane::Anim::TimedTransition* CvTimedTransition::WithDur(float duration)
{
    Delegate()->WithDur(duration);
    return this;
}

ScriptString* CvTimedTransition::get_transitionName()
{
    // Reading an unset name may create the delegate.
    return !IsEmpty(m_transitionName) ? m_transitionName : Delegate()->get_transitionName();
}

void CvTimedTransition::set_transitionName(ScriptString* value)
{
    m_transitionName = value;
    Delegate()->set_transitionName(value);
}

Corvane::Anim::Transition* CvTimedTransition::WithCompletedAction(CvCallback* callback)
{
    Delegate()->WithCompletedAction(callback);
    return this;
}

Corvane::Anim::Transition* CvTimedTransition::WithName(ScriptString* name)
{
    // Goes through the setter so that the component's field and the delegate both receive the
    // name.
    set_transitionName(name);
    return this;
}

SCRIPT_MEMBERS(CvTimedTransition)
{
    builder.Abstract();
    builder.Interface<Corvane::Anim::TimedTransition>();
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(m_transitionName);
}
