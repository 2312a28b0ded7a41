/*
 * Turns accepted attacks into a reaction, once or repeatedly as the derived kind decides, and
 * leaves an effect behind when the object is destroyed.
 */
#include "Game/Doodads/AttackableDoodad.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
namespace
{
constexpr float kAttackedEffectLifetime = 10.0f;
}

void AttackableDoodad::OnAttacked(IDoodad*, float)
{
    // The flag is only set for kinds hit once; for the others it stays false and each attack runs
    // this block.
    if (!m_hasBeenHit)
    {
        if (m_objectsDisabledOnAttack != nullptr)
            for (RevazErevav::GameObject* object : *m_objectsDisabledOnAttack)
                if (object != nullptr)
                    object->SetActive(false);
        OnAttackedByTobbin();
    }
    if (!get_hittableMultipleTimes())
        m_hasBeenHit = true;
}

void AttackableDoodad::OnDestroy()
{
    AttackDetecterDoodad::OnDestroy();
    if (m_attackedEffect == nullptr || !Framework::IsAlive(m_attackedEffect))
        return;
    // Detached first, since a child would be destroyed together with this object. The delayed
    // destruction then leaves the effect time to play.
    m_attackedEffect->get_transform()->set_parent(nullptr);
    Destroy(m_attackedEffect->get_gameObject(), kAttackedEffectLifetime);
    static_cast<Anim*>(m_attackedEffect)->Play();
}
}

SCRIPT_MEMBERS(Corvane::Speck::AttackableDoodad)
{
    builder.Abstract();
    SCRIPT_FIELD(m_attackedEffect);
    SCRIPT_FIELD(m_objectsDisabledOnAttack);
    SCRIPT_FIELD(m_hasBeenHit).Private().NotSerialized();
    SCRIPT_METHOD(OnDestroy);
}
