// A character's voice: a random hurt or attack sound.
#pragma once

#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
class CharacterSfx : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CharacterSfx, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CharacterSfx")
public:
    void PlayGetHit() { PlayRandom(m_getHitSfx); }
    void Attack() { PlayRandom(m_attackSfx); }
    // One clip of the array, uniformly at random, as a one-shot; a warning for none.
    void PlayRandom(ScriptArrayOf<RevazErevav::AudioClip*>* clips);

    ScriptArrayOf<RevazErevav::AudioClip*>* m_getHitSfx = nullptr;
    ScriptArrayOf<RevazErevav::AudioClip*>* m_attackSfx = nullptr;
};
}
