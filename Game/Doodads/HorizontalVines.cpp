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
    m_elapsedTime = 0.0f;
    m_totalTime = VinesArt::Break(m_hitBox, m_blockerCollider, m_horizontalVinesAnim, m_breakSfx);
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
