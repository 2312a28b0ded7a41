/*
 * Forwards a transition component's calls to its delegate, adding a name of its own and a message
 * to the object when the two-argument start begins a run.
 */
#include "Game/Framework/Anim/CvTransitionBase.h"

#include "Game/Framework/Anim/ComponentTransitionSupport.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Time.h"

ScriptString* CvTransitionBase::get_transitionName()
{
    return !IsEmpty(m_transitionName) ? m_transitionName : get_transitionDelegate()->get_transitionName();
}

void CvTransitionBase::set_transitionName(ScriptString* value)
{
    // Stored before the delegate is asked for, because the next line may create it and
    // CvAnimTransition then reads this field to choose its clip.
    m_transitionName = value;
    get_transitionDelegate()->set_transitionName(value);
}

void CvTransitionBase::StartTransition()
{
    // Supplies the current time; only the two-argument overload sends OnTransitionStart.
    get_transitionDelegate()->StartTransition(RevazErevav::Time::get_time());
}

void CvTransitionBase::StartTransition(float time)
{
    get_transitionDelegate()->StartTransition(time);
}

void CvTransitionBase::StartTransition(float time, bool andRun)
{
    Corvane::Anim::Transition* transition = get_transitionDelegate();
    // Tested before the delegate is started, since afterwards it could already be running and
    // listeners would get no message. Starting one that is already running sends nothing.
    if (!transition->get_isTransitionRunning())
        get_gameObject()->SendMessage(Framework::Text("OnTransitionStart"), get_transitionName(),
                                      RevazErevav::SendMessageOptions::DontRequireReceiver);
    transition->StartTransition(time, andRun);
}

Corvane::Anim::Transition* CvTransitionBase::WithCompletedAction(CvCallback* callback)
{
    get_transitionDelegate()->WithCompletedAction(callback);
    return this;
}

Corvane::Anim::Transition* CvTransitionBase::WithName(ScriptString* name)
{
    set_transitionName(name);
    return this;
}

SCRIPT_MEMBERS(CvTransitionBase)
{
    builder.Abstract();
    builder.Interface<Corvane::Anim::Transition>();
    SCRIPT_FIELD(m_transitionName);
}
