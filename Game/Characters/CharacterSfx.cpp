/*
 * Plays a randomly picked clip for a character's hurt and attack calls, which both hand their own
 * array to PlayRandom.
 */
#include "Game/Characters/CharacterSfx.h"

#include "Game/Characters/CharacterEffectSupport.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Random.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void CharacterSfx::PlayRandom(ScriptArrayOf<SE::AudioClip*>* clips)
{
    if (clips == nullptr || clips->GetLength() == 0)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Missing sound effect on " + Framework::Utf8(get_gameObject()->get_name()));
        return;
    }
    // The integer Range leaves out its upper bound, so 3 clips give index 0, 1 or 2; the check
    // above guarantees that index 0 exists.
    Audio::AudioManager::PlayOneShot((*clips)[SE::Random::Range(0, static_cast<int32_t>(clips->GetLength()))]);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterSfx)
{
    SCRIPT_FIELD(m_getHitSfx).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_attackSfx).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(PlayGetHit);
    SCRIPT_METHOD(Attack);
    SCRIPT_METHOD(PlayRandom);
}
