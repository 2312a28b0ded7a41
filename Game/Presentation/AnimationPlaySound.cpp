/*
 * Passes the component's clip to AudioManager as a one-shot each time PlaySound is called.
 */
#include "Game/Presentation/AnimationPlaySound.h"

#include "Game/Presentation/Audio/AudioManager.h"

namespace Corvane::Speck
{
void AnimationPlaySound::PlaySound()
{
    Corvane::Audio::AudioManager::PlayOneShot(clipToPlay);
}
}

SCRIPT_MEMBERS(Corvane::Speck::AnimationPlaySound)
{
    SCRIPT_FIELD(clipToPlay);
    SCRIPT_METHOD(PlaySound);
}
