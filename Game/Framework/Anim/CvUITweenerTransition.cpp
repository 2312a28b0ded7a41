/*
 * Makes the tween's transition on first need and keeps it for later calls.
 */
#include "Game/Framework/Anim/CvUITweenerTransition.h"

#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"

Corvane::Anim::Transition* CvUITweenerTransition::get_transitionDelegate()
{
    if (m_transition == nullptr)
    {
        // A set m_tweener takes precedence; the object's own UITweener is looked for only when the
        // field is null.
        UITweener* tweener = m_tweener != nullptr ? ScriptViewAs<UITweener>(m_tweener) : GetComponent<UITweener>();
        m_transition = ScriptNew<Corvane::RIRI::UITweenerTransition>(tweener, m_forward);
    }
    return m_transition;
}

SCRIPT_MEMBERS(CvUITweenerTransition)
{
    SCRIPT_FIELD(m_tweener);
    SCRIPT_FIELD(m_forward);
    SCRIPT_FIELD(m_transition).NotSerialized();
}
