/*
 * Wraps a toolkit tween as a transition. Starting it enables and plays the tweener and subscribes
 * OnFinished to its finished list; that report then calls Complete. Both completion hooks remove
 * the subscription, and the early one also moves the tween to its end and disables it.
 */
#include "Game/Framework/Anim/UITweenerTransition.h"

#include "Game/Framework/FrameworkText.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"

namespace Corvane::RIRI
{
UITweenerTransition::UITweenerTransition(UITweener* tweener, bool forward) : m_tweener(tweener), m_forward(forward)
{
    // A tweener on an object named "Panel" gives "Panel-tween-f" when forward and "Panel-tween-r"
    // when reversed.
    transitionName = Framework::Text(Framework::Utf8(tweener->get_gameObject()->get_name()) + "-tween-" +
                                     (forward ? "f" : "r"));
}

EventDelegate::Callback* UITweenerTransition::FinishedCallback()
{
    // The method is looked up once, but each call makes a new delegate, so removal has to match by
    // target and method, not by pointer.
    static const ScriptMethod* const method =
        ScriptRuntime::ClassFindMethodByParameters(ScriptClassOf<UITweenerTransition>(), "OnFinished", {}, true);
    return ScriptDelegateCreate<EventDelegate::Callback>(this, method);
}

void UITweenerTransition::DoStartTransition(float)
{
    m_tweener->set_enabled(true);
    m_tweener->Play(m_forward);
    m_tweener->ResetToBeginning();
    // The tweener tells when it is done; nothing else would complete this transition. One report
    // is enough: the entry leaves the list once it has run.
    EventDelegate::Add(m_tweener->onFinished, FinishedCallback(), true);
}

void UITweenerTransition::DoComplete()
{
    EventDelegate::Remove(m_tweener->onFinished, FinishedCallback());
}

void UITweenerTransition::DoCompleteEarly()
{
    EventDelegate::Remove(m_tweener->onFinished, FinishedCallback());
    // The end is sample 1 when forward and 0 when reversed, so cutting the tween short still
    // leaves its final state.
    m_tweener->Sample(get_endSample(), true);
    m_tweener->set_enabled(false);
}

void UITweenerTransition::OnFinished()
{
    static_cast<Anim::Transition*>(this)->Complete();
}
}

SCRIPT_MEMBERS(Corvane::RIRI::UITweenerTransition)
{
    SCRIPT_FIELD(m_tweener).Private();
    SCRIPT_FIELD(m_forward).Private();
    SCRIPT_METHOD(OnFinished);
}
