/*
 * Turns the transitions found for a transform into a panel. A name is looked up in the cached
 * groups, reduced to one transition, given a completion callback and then returned or started.
 * When that transition completes, the callback raises the matching event on the panel it was made
 * for.
 */
#include "Game/Framework/UI/UIPnlTransform.h"

#include "Game/Framework/Anim/JoinTransition.h"
#include "Game/Framework/Anim/TransitionUtils.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/UI/StandardPanelTransitions.h"
#include "ScriptEngine/Time.h"

namespace Corvane::UI
{
namespace
{
bool IsBringIn(const PanelTransition& t)
{
    return t == Standard().in || t == Standard().inBack;
}

bool IsDismiss(const PanelTransition& t)
{
    return t == Standard().out || t == Standard().outBack;
}

void RaiseBringInCompleted(const CvCallback& self, Anim::Transition*)
{
    // Watched makes the callback with the panel as its target; the cast is valid only for
    // callbacks made that way.
    auto* panel = static_cast<UIPnlTransform*>(self.target);
    RaiseEvent<UIPnl*>(panel->BringInCompleted, panel);
}

void RaiseDismissCompleted(const CvCallback& self, Anim::Transition*)
{
    auto* panel = static_cast<UIPnlTransform*>(self.target);
    RaiseEvent<UIPnl*>(panel->DismissCompleted, panel);
}
}

bool UIPnlTransform::GetTransitions(ScriptString* name, ScriptArrayOf<ScriptObject*>*& tlist)
{
    // Grouping runs once; later calls do not search the transform again.
    if (m_transitionsByName == nullptr)
        m_transitionsByName = Anim::TransitionUtils::FindAndGroupTransitions(transform);
    ScriptArrayOf<ScriptObject*>** group = m_transitionsByName->groups.Find(name);
    tlist = group != nullptr ? *group : nullptr;
    return tlist != nullptr;
}

bool UIPnlTransform::GetTransition(ScriptString* name, Anim::Transition*& t)
{
    t = nullptr;
    ScriptArrayOf<ScriptObject*>* group = nullptr;
    if (!GetTransitions(name, group) || group->GetLength() == 0)
        return false;
    if (group->GetLength() == 1)
    {
        t = FrameworkInterfaceOf<Anim::Transition>((*group)[0]);
        return true;
    }
    // Several transitions of one name are handled as one. The join is new on each call, so
    // preparing and then starting the same name yields two separate joins.
    auto* join = ScriptNew<Anim::JoinTransition>();
    for (int32_t i = 0; i < group->GetLength(); ++i)
        join->Add({FrameworkInterfaceOf<Anim::Transition>((*group)[i])});
    t = join;
    return true;
}

Anim::Transition* UIPnlTransform::Watched(Anim::Transition* transition, PanelTransition t)
{
    // A name outside the standard four gets no callback: its transition can still run but raises
    // no panel event.
    auto body = IsBringIn(t) ? &RaiseBringInCompleted : IsDismiss(t) ? &RaiseDismissCompleted : nullptr;
    if (transition != nullptr && body != nullptr)
    {
        // Once per transition however often it is prepared: a group's only member is kept.
        CvCallback* watch = CvCallback::Make(body, this);
        transition->remove_Completed(watch);
        transition->add_Completed(watch);
    }
    return transition;
}

Anim::Transition* UIPnlTransform::PrepareTransition(PanelTransition t, CvCallback*)
{
    Anim::Transition* transition = nullptr;
    GetTransition(t.name, transition);
    // With no group for the name, null passes through Watched and is returned.
    return Watched(transition, t);
}

Anim::Transition* UIPnlTransform::Start(PanelTransition t)
{
    Anim::Transition* transition = nullptr;
    if (!GetTransition(t.name, transition))
        return nullptr;
    // The callback is attached first, so a transition that completes while starting still raises
    // the panel event.
    Watched(transition, t)->StartTransition(RevazErevav::Time::get_time());
    return transition;
}

void UIPnlTransform::StartTransition(PanelTransition t)
{
    Start(t);
}

void UIPnlTransform::BringInImmediate()
{
    // Completes the very transition that was started; a second lookup could return a new join that
    // never ran.
    if (Anim::Transition* started = Start(PanelTransition::get_IN()))
        started->CompleteEarly();
}

void UIPnlTransform::DismissImmediate()
{
    if (Anim::Transition* started = Start(PanelTransition::get_OUT()))
        started->CompleteEarly();
}
}

SCRIPT_MEMBERS(Corvane::UI::UIPnlTransform)
{
    builder.Interface<Corvane::UI::UIPnl>();
    SCRIPT_FIELD(m_transitionsByName).Private();
    SCRIPT_FIELD(transform);
}
