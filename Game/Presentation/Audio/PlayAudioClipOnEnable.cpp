/*
 * Hands the clip to AudioManager as a one-shot whenever OnEnable runs; with no clip set, nothing
 * is played.
 */
#include "Game/Presentation/Audio/PlayAudioClipOnEnable.h"

#include "Game/Presentation/Audio/AudioManager.h"

namespace Corvane::Audio
{
void PlayAudioClipOnEnable::OnEnable()
{
    if (m_clip != nullptr)
        AudioManager::PlayOneShot(m_clip);
}
}

SCRIPT_MEMBERS(Corvane::Audio::PlayAudioClipOnEnable)
{
    SCRIPT_FIELD(m_clip);
    SCRIPT_METHOD(OnEnable);
}
