#include "Game/Doodads/HorizontalVines.h"

#include "Game/Doodads/VinesArt.h"

#include <cmath>

#include "Game/DoodadBase/MessageStamps.h"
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
    // A length that is no number or below zero would leave the broken vines standing for good.
    if (std::isnan(length) || length < 0.0f)
    {
        Framework::LogWarning(MessageStamps::RealTimeAndBlank() + "HorizontalVines " +
                              Framework::Utf8(get_gameObject()->get_name()) + " has no usable length of " +
                              VinesArt::kBreakApartClip + "; it goes at once.");
        m_totalTime = 0.0f;
        return;
    }
    m_totalTime = length;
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
