// Helpers the sources of FileConfirmPresenter and FileSelectPresenter share.
#pragma once

#include "Game/Presentation/Audio/AudioManager.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

inline void PlaySound(SE::AudioClip* clip)
{
    Corvane::Audio::AudioManager::PlayOneShot(clip);
}
}
