// Helpers the sources of TreasureDetector and VillagerDetector share.
#pragma once

#include "Game/Presentation/Audio/AudioManager.h"

namespace Corvane::Speck
{
inline void PlayDetectedSound(RevazErevav::AudioClip* clip)
{
    if (clip != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(clip);
}
}
