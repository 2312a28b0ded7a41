/*
 * Makes the marker's anim as soon as the component awakes; the prefab is required, whereas
 * TalkActivateDoodad can do without one.
 */
#include "Game/Doodads/TalkTriggerDoodad.h"

#include "Game/Doodads/TalkDoodadSupport.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
void TalkTriggerDoodad::Awake()
{
    m_interactAnim = SpeakerAnim(Framework::Required(m_animPrefab), m_animScaleParent);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TalkTriggerDoodad)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_FIELD(m_animPrefab);
    SCRIPT_FIELD(m_animScaleParent);
}
