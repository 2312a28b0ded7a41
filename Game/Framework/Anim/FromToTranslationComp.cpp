/*
 * Builds the component's FromToTranslation on first request and hands out that same object
 * afterwards.
 */
#include "Game/Framework/Anim/FromToTranslationComp.h"

namespace Corvane::Anim
{
TimedTransition* FromToTranslationComp::get_timedTransitionDelegate()
{
    // The points, space and name are read just once, here; changing them on the component later
    // does not reach a transition already made.
    if (m_transition == nullptr)
    {
        m_transition = ScriptNew<FromToTranslation>(m_fromPos, m_toPos, Component::get_transform(), m_space);
        static_cast<Transition*>(m_transition)->set_transitionName(get_transitionName());
    }
    return m_transition;
}
}

SCRIPT_MEMBERS(Corvane::Anim::FromToTranslationComp)
{
    SCRIPT_FIELD(m_fromPos);
    SCRIPT_FIELD(m_toPos);
    SCRIPT_FIELD(m_space);
    SCRIPT_FIELD(m_transition).NotSerialized();
}
