#include "Game/Doodads/HorizontalVines.h"

#include "Game/Characters/HitBox.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void HorizontalVines::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    AttackableDoodad::OnInit(doodadParams);
    auto* art = Framework::Required(ScriptCastTo<CvAnim>(Instantiate(m_horizontalVinesAnimPrefab)));
    m_horizontalVinesAnim = art;
    RevazErevav::Transform* transform = art->get_transform();
    transform->set_parent(m_animParent);
    transform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    m_horizontalVinesAnim->Play(Framework::Text(kIdleClip));
}

void HorizontalVines::OnAttackedByTobbin()
{
    Framework::Required(m_hitBox)->set_enabled(false);
    Framework::Required(m_blockerCollider)->set_enabled(false);
    ScriptString* breakApart = Framework::Text(kBreakApartClip);
    Framework::Required(m_horizontalVinesAnim)->Play(breakApart);
    m_elapsedTime = 0.0f;
    m_totalTime = m_horizontalVinesAnim->GetLength(breakApart);
    Corvane::Audio::AudioManager::PlayOneShot(m_breakSfx);
}

void HorizontalVines::Update()
{
    if (m_totalTime < 0.0f)
        return;
    m_elapsedTime += RevazErevav::Time::get_deltaTime();
    if (m_elapsedTime > m_totalTime)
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
