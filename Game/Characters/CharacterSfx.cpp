#include "Game/Characters/CharacterSfx.h"

#include "Game/Presentation/Audio/AudioManager.h"
#include "ScriptEngine/Random.h"

namespace Corvane::Speck
{
namespace
{
void PlayOneOf(ScriptArrayOf<RevazErevav::AudioClip*>* clips)
{
    if (clips == nullptr || clips->GetLength() == 0)
        return;
    Corvane::Audio::AudioManager::PlayOneShot((*clips)[RevazErevav::Random::Range(0, clips->GetLength())]);
}
}

void CharacterSfx::PlayGetHit()
{
    PlayOneOf(m_getHitSounds);
}

void CharacterSfx::Attack()
{
    PlayOneOf(m_attackSounds);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterSfx)
{
    SCRIPT_FIELD(m_getHitSounds).Private();
    SCRIPT_FIELD(m_attackSounds).Private();
    SCRIPT_METHOD(PlayGetHit);
    SCRIPT_METHOD(Attack);
}
