#include "Game/Doodads/VerticalVines.h"

#include "Game/Doodads/VinesArt.h"

#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void VerticalVines::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    AttackableDoodad::OnInit(doodadParams);
    if (m_verticalVinesAnim != nullptr)
        return;
    m_verticalVinesAnim = VinesArt::Make(m_verticalVinesAnimPrefab, m_animParent);
}

void VerticalVines::OnAttackedByTobbin()
{
    // A switched-off hit box still hears the "DetectedHitFrom" its collider's contacts send, so a
    // later swing would start the break again and hold the countdown back: broken vines take none.
    if (m_totalTime >= 0.0f)
        return;
    m_elapsedTime = 0.0f;
    const float length = VinesArt::Break(m_hitBox, m_blockerCollider, m_verticalVinesAnim, m_breakSfx);
    m_totalTime = VinesArt::UsableBreakTime(length, "VerticalVines", get_gameObject());
}

void VerticalVines::Update()
{
    if (VinesArt::CountDown(m_elapsedTime, m_totalTime))
        Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::VerticalVines)
{
    SCRIPT_FIELD(m_verticalVinesAnimPrefab);
    SCRIPT_FIELD(m_animParent);
    SCRIPT_FIELD(m_blockerCollider);
    SCRIPT_FIELD(m_breakSfx);
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
