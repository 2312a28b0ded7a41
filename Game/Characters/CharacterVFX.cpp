#include "Game/Characters/CharacterVFX.h"

#include "Game/Doodads/Doodad.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
Anim* CharacterVFX::InstantiateAnim(CvAnim* animPrefab)
{
    return InstantiateAnim(animPrefab, get_transform());
}

Anim* CharacterVFX::InstantiateAnim(CvAnim* animPrefab, RevazErevav::Transform* parent)
{
    return Doodad::InstantiateAnim(animPrefab, parent);
}

Anim* CharacterVFX::Effect(CvAnim* prefab, Anim*& anim)
{
    if (anim == nullptr)
        anim = InstantiateAnim(prefab);
    return anim;
}

void CharacterVFX::Bleed()
{
    if (Anim* effect = Effect(m_bleedPrefab, m_bleedAnim))
        effect->Play();
}

void CharacterVFX::Death()
{
    if (Anim* effect = Effect(m_deathPrefab, m_deathAnim))
        effect->Play();
}

void CharacterVFX::IndicateWillEvolveTobbin(bool status)
{
    if (!status)
    {
        if (m_willEvolveTobbinAnim != nullptr)
            m_willEvolveTobbinAnim->Stop();
        return;
    }
    if (Anim* effect = Effect(m_willEvolveTobbinPrefab, m_willEvolveTobbinAnim))
        effect->Play();
}

void CharacterVFX::IsEvolvingTobbinOnDeath()
{
    Anim* effect = InstantiateAnim(m_evolvingTobbinPrefab);
    if (effect == nullptr)
        return;
    // Left at the character, not carried with it.
    effect->get_transform()->set_parent(nullptr);
    effect->Play();
    RevazErevav::Object::Destroy(effect->get_gameObject(), effect->GetLength(effect->get_currentClip()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterVFX)
{
    SCRIPT_FIELD(m_bleedPrefab).Private();
    SCRIPT_FIELD(m_deathPrefab).Private();
    SCRIPT_FIELD(m_willEvolveTobbinPrefab).Private();
    SCRIPT_FIELD(m_evolvingTobbinPrefab).Private();
    SCRIPT_FIELD(m_bleedAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_deathAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_willEvolveTobbinAnim).Private().NotSerialized();
    SCRIPT_METHOD(Bleed);
    SCRIPT_METHOD(Death);
    SCRIPT_METHOD(IndicateWillEvolveTobbin);
    SCRIPT_METHOD(IsEvolvingTobbinOnDeath);
}
