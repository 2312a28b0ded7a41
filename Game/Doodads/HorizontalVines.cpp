#include "Game/Doodads/HorizontalVines.h"

#include "Game/Doodads/VinesArt.h"

#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void HorizontalVines::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    AttackableDoodad::OnInit(doodadParams);
    m_horizontalVinesAnim = VinesArt::Make(m_horizontalVinesAnimPrefab, m_animParent);
}

void HorizontalVines::OnAttackedByTobbin()
{
    // A switched-off hit box still hears the "DetectedHitFrom" its collider's contacts send, so a
    // later swing would start the break again and hold the countdown back: broken vines take none.
    if (m_totalTime >= 0.0f)
        return;
    m_elapsedTime = 0.0f;
    const float length = VinesArt::Break(m_hitBox, m_blockerCollider, m_horizontalVinesAnim, m_breakSfx);
    m_totalTime = VinesArt::UsableBreakTime(length, "HorizontalVines", get_gameObject());
}

void HorizontalVines::Update()
{
    if (VinesArt::CountDown(m_elapsedTime, m_totalTime))
        Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::HorizontalVines)
{
    SCRIPT_FIELD(m_horizontalVinesAnimPrefab);
    SCRIPT_FIELD(m_animParent);
    SCRIPT_FIELD(m_blockerCollider);
    SCRIPT_FIELD(m_breakSfx);
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
