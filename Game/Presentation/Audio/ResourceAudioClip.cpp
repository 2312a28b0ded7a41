/*
 * Turns a stored clip name into calls on AudioManager and its resources: loading, unloading or
 * playing once. The name is the only state, so each call looks the clip up anew.
 */
#include "Game/Presentation/Audio/ResourceAudioClip.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Time/GameTime.h"

namespace Corvane::Audio
{
RevazErevav::AudioClip* ResourceAudioClip::GetAudioClip()
{
    RevazErevav::AudioClip* clip = AudioManager::get_audioResources()->GetClip(m_clipName);
    if (clip == nullptr)
        Framework::LogWarning(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                              " Unable to load audio clip resource for name '" +
                              (m_clipName == nullptr ? std::string() : Framework::Utf8(m_clipName)) + "'");
    // Null after the warning, so callers have to check the result.
    return clip;
}

bool ResourceAudioClip::UnloadAudioClip()
{
    return AudioManager::get_audioResources()->UnloadClip(m_clipName);
}

bool ResourceAudioClip::PlayOneShot(bool unloadOnDone)
{
    // The null test must come first, because the name is converted only when there is one. An
    // unset name returns false without reaching AudioManager.
    if (m_clipName == nullptr || Framework::Utf8(m_clipName).empty())
    {
        Framework::LogWarning("Property 'clipName' is unset");
        return false;
    }
    return AudioManager::PlayResourceOneShot(m_clipName, unloadOnDone);
}
}

SCRIPT_MEMBERS(Corvane::Audio::ResourceAudioClip)
{
    SCRIPT_FIELD(m_clipName);
    SCRIPT_METHOD(get_clipName);
    SCRIPT_METHOD(GetAudioClip);
    SCRIPT_METHOD(UnloadAudioClip);
    SCRIPT_METHOD(PlayOneShot);
}
