/*
 * Makes the wipe's delegate once, from the renderer and the two offsets as they stand at that
 * moment.
 */
#include "Game/Framework/Anim/CvUVWipeTransition.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/Rendering.h"

Corvane::Anim::TimedTransition* CvUVWipeTransition::get_timedTransitionDelegate()
{
    if (m_transition == nullptr)
    {
        // Replaces a missing or dead renderer with the object's own and keeps it in the field.
        if (!Framework::IsAlive(m_wipeRenderer))
            m_wipeRenderer = CvUtils::GetComponent<RevazErevav::Renderer>(get_gameObject());
        // The default from offset (1, 0) becomes (1, 0, 0).
        m_transition = ScriptNew<Corvane::Anim::UVWipeTransition>(
            m_wipeRenderer, RevazErevav::Vector3(m_fromOffset.x, m_fromOffset.y, 0.0f),
            RevazErevav::Vector3(m_toOffset.x, m_toOffset.y, 0.0f));
    }
    return m_transition;
}

SCRIPT_MEMBERS(CvUVWipeTransition)
{
    SCRIPT_FIELD(m_wipeRenderer);
    SCRIPT_FIELD(m_fromOffset);
    SCRIPT_FIELD(m_toOffset);
    SCRIPT_FIELD(m_transition).NotSerialized();
}
