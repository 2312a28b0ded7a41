#include "Game/Characters/TobbinVfx.h"

#include "Game/Presentation/Anim.h"

namespace Corvane::Speck
{
void TobbinVfx::Awake()
{
    devoBlastEffect = InstantiateAnim(m_devoBlastEffectPrefab);
    bruiserLandEffect = InstantiateAnim(m_bruiserLandPrefab);
    groundSpakEffect = InstantiateAnim(m_groundSlamSpakPrefab);
}

void TobbinVfx::PlayDevoChargeEffect()
{
    static_cast<Anim*>(Framework::Required(m_devoChargeEffect))->Play();
}

void TobbinVfx::StopDevoChargeEffect()
{
    static_cast<Anim*>(Framework::Required(m_devoChargeEffect))->Stop();
}

void TobbinVfx::PlayIfMade(Anim* effect)
{
    if (effect != nullptr)
        effect->Play();
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinVfx)
{
    SCRIPT_FIELD(m_devoBlastEffectPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_bruiserLandPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_groundSlamSpakPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_devoChargeEffect).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(devoBlastEffect).Private().NotSerialized();
    SCRIPT_FIELD(bruiserLandEffect).Private().NotSerialized();
    SCRIPT_FIELD(groundSpakEffect).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(PlayDevoChargeEffect);
    SCRIPT_METHOD(StopDevoChargeEffect);
    SCRIPT_METHOD(DevoBlast);
    SCRIPT_METHOD(BruiserLandPoof);
    SCRIPT_METHOD(GroundSlamSpak);
}
