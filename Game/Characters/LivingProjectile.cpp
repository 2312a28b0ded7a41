/*
 * Lets a projectile be hit like a character. Its hit box raises GotHit, which is subscribed to
 * only between OnEnable and OnDisable, and the callback leads to HandleHit, which starts the
 * death.
 */
#include "Game/Characters/LivingProjectile.h"

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/HitBox.h"
#include "Game/DoodadBase/IDoodad.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The cast is unchecked, so the callback's target must be a LivingProjectile.
void LivingProjectileHitFromHitBox(const CvCallback& callback, IDoodad* thingThatHitUs, float damage)
{
    static_cast<LivingProjectile*>(callback.target)->HandleHit(thingThatHitUs, damage);
}
}

void LivingProjectile::OnInitialize()
{
    if (m_hitBox != nullptr)
        m_hitBox->Init(get_shooter());
    PlayAnim(m_defaultClipName);
}

void LivingProjectile::OnEnable()
{
    if (m_hitBox != nullptr)
        m_hitBox->add_GotHit(CvCallback::Make(&LivingProjectileHitFromHitBox, this));
}

void LivingProjectile::OnDisable()
{
    if (m_hitBox != nullptr)
        m_hitBox->remove_GotHit(CvCallback::Make(&LivingProjectileHitFromHitBox, this));
}

void LivingProjectile::HandleHit(IDoodad*, float)
{
    Framework::Required(m_whd)->Disable(true);
    // Switched off before the death clip starts, so that further contacts do not restart the clip
    // or schedule the destruction again.
    Framework::Required(m_hitBox)->Disable(true);
    PlayAnim(m_dieClipName);
    SE::Object::Destroy(get_gameObject(), GetAnimLength(m_dieClipName));
}
}

SCRIPT_MEMBERS(Corvane::Speck::LivingProjectile)
{
    SCRIPT_FIELD(m_hitBox);
    SCRIPT_FIELD(m_defaultClipName);
    SCRIPT_FIELD(m_dieClipName);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
