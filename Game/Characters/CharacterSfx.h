// A character's sounds: one of its get-hit clips, or one of its attack clips, picked at random and
// played once through the game's audio manager.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class CharacterSfx : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CharacterSfx, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CharacterSfx")
public:
    // Nothing without clips.
    void PlayGetHit();
    void Attack();

    ScriptArrayOf<RevazErevav::AudioClip*>* m_getHitSounds = nullptr;
    ScriptArrayOf<RevazErevav::AudioClip*>* m_attackSounds = nullptr;
};
}
