/*
 * Moves m_subject along the line from m_fromPos to m_toPos as the timed step of the base class
 * passes in the eased fraction.
 */
#include "Game/Framework/Anim/FromToTranslation.h"

#include "ScriptEngine/Transform.h"

namespace Corvane::Anim
{
void FromToTranslation::set_displayPctComplete(float value)
{
    // With the default easing, half of the duration gives a value of 0.75, so the subject is
    // already three quarters of the way.
    const RevazErevav::Vector3 position = RevazErevav::Vector3::Lerp(m_fromPos, m_toPos, value);
    if (m_space == RevazErevav::Space::Self)
        m_subject->set_localPosition(position);
    else
        m_subject->set_position(position);
}
}

SCRIPT_MEMBERS(Corvane::Anim::FromToTranslation)
{
    SCRIPT_FIELD(m_space);
    SCRIPT_FIELD(m_fromPos);
    SCRIPT_FIELD(m_toPos);
    SCRIPT_FIELD(m_subject);
}
