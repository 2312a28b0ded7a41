/*
 * Gives the game one static entry point for sound effects and passes the work to a single
 * implementation object, built on first use. The shorter overloads fill in the default channel and
 * a throwaway handle, then call the fullest overload, which hands the request to the
 * implementation. Callers therefore need no set-up call, and the result they get back is the
 * implementation's own.
 */
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/AudioChannel.h"
#include "Game/Presentation/Audio/MyManagedAudioSource.h"
#include "Game/Presentation/Audio/Simple2DAudioManagerImpl.h"
#include "Game/Presentation/Audio/SimpleAudioResources.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "Game/Framework/CvDestroyEventProbe.h"
#include "Game/Framework/Engine/DarevFrameService.h"
#include "Game/Framework/Engine/FrameService.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Resources.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Audio
{
void AudioManager::Init()
{
    // Repeated calls keep the existing object, so its volume, listeners and playing sounds are not
    // lost.
    if (m_impl == nullptr)
        m_impl = ScriptNew<Simple2DAudioManagerImpl>();
}

Simple2DAudioManagerImpl* AudioManager::Impl()
{
    Init();
    return m_impl;
}

bool AudioManager::PlayOneShot(RevazErevav::AudioClip* clip)
{
    // Runs ahead of the null check, so even a rejected clip leaves the implementation built.
    Init();
    // This is the only overload that tests the clip; the ones taking a channel pass a null
    // straight on to the implementation.
    if (clip == nullptr)
    {
        if (RevazErevav::Debug::get_isDebugBuild())
            Framework::LogError(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                                " ERROR: AudioManager.PlayOneShot(AudioClip) received a null AudioClip to play.");
        return false;
    }
    return PlayOneShot(clip, AudioChannel::DEFAULT());
}

bool AudioManager::PlayOneShot(RevazErevav::AudioClip* clip, const AudioChannel& channel)
{
    // The caller has no use for the source, so the handle is dropped on return and the sound
    // cannot be controlled through it afterwards.
    MyManagedAudioSource* handle = nullptr;
    return PlayOneShot(clip, channel, handle);
}

bool AudioManager::PlayOneShot(RevazErevav::AudioClip* clip, const AudioChannel& channel,
                               MyManagedAudioSource*& handle)
{
    return Impl()->PlayOneShot(clip, channel, handle);
}

bool AudioManager::PlayResourceOneShot(ScriptString* clipName, bool unloadOnDone)
{
    MyManagedAudioSource* handle = nullptr;
    return PlayResourceOneShot(clipName, AudioChannel::DEFAULT(), handle, unloadOnDone);
}

bool AudioManager::PlayResourceOneShot(ScriptString* clipName, const AudioChannel& channel,
                                       MyManagedAudioSource*& handle, bool unloadOnDone)
{
    return Impl()->PlayResourceOneShot(clipName, channel, handle, unloadOnDone);
}
}

SCRIPT_MEMBERS(Corvane::Audio::AudioManager)
{
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(get_volume);
    SCRIPT_METHOD(set_volume);
    SCRIPT_METHOD(get_audioDisabled);
    SCRIPT_METHOD(set_audioDisabled);
    SCRIPT_METHOD(UnpauseAudio);
}
