// The game's sound effects (Corvane.Audio): plays one-shots through a fixed pool of engine audio
// sources. Each play leases a slot for the clip's length, leases are counted per channel against
// the channel's cap, and when every slot is taken a new sound takes the one nearest its end. It
// keeps the effects volume and the audio switch in the player preferences, pauses all but chosen
// channels, refuses a clip started less than 0.01 s of real time ago, and loads clips by name from
// the resources folder "Audio".
#pragma once

#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Presentation/Audio/AudioChannel.h"
#include "Game/Presentation/Audio/MyManagedAudioSource.h"
#include "Game/Presentation/Audio/PooledAudioSource.h"
#include "Game/Presentation/Audio/SimpleAudioResources.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Audio
{
class Simple2DAudioManagerImpl : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Simple2DAudioManagerImpl, ScriptObject, kGameAssemblyName, "Corvane.Audio",
                                   "Simple2DAudioManagerImpl")
public:
    // Reads the audio switch and the volume from the preferences, through their setters.
    Simple2DAudioManagerImpl();

    // AudioToggled: void(const CvCallback&); VolumeChanged: void(const CvCallback&, float).
    void add_AudioToggled(CvCallback* callback) { AudioToggled.push_back(callback); }
    void remove_AudioToggled(CvCallback* callback) { RemoveLastSame(AudioToggled, callback); }
    void add_VolumeChanged(CvCallback* callback) { VolumeChanged.push_back(callback); }
    void remove_VolumeChanged(CvCallback* callback) { RemoveLastSame(VolumeChanged, callback); }
    bool get_audioDisabled() const { return m_audioDisabled; }
    void set_audioDisabled(bool value);
    float get_volume() const { return m_volume; }
    void set_volume(float value);

    bool PlayOneShot(RevazErevav::AudioClip* clip, const AudioChannel& channel, MyManagedAudioSource*& handle);
    bool PlayResourceOneShot(ScriptString* clipName, const AudioChannel& channel, MyManagedAudioSource*& handle,
                             bool unloadOnDone);
    void PauseAudio(const std::vector<AudioChannel>* excludeChannels);
    void UnpauseAudio();
    SimpleAudioResources* get_audioResources();
    void set_audioResources(SimpleAudioResources* value) { m_audioResources = value; }

    // The channel's slot with the least time left (the first on ties), or none.
    PooledAudioSource* GetNextToExpire(const AudioChannel& channel);
    // The slots, built when there are none.
    ScriptArrayOf<PooledAudioSource*>* Pool();
    bool PauseAppliesTo(int32_t channelId) const;

    // The per-frame step and the pool's end.
    void UpdateFrame(float deltaTime);
    void PoolDestroyed();

    static constexpr int32_t DEFAULT_POOL_SIZE = 10;
    static constexpr const char* AUDIO_RESOURCE_ROOT = "Audio";
    static constexpr const char* PREF_AUDIO_DISABLED = "__Simple2DAudioManagerImpl-pref-audiodisabled";
    static constexpr const char* _volumeKey = "__Simple2DAudioManagerImpl-volume";
    static constexpr float _minTimeBetweenReplays = 0.01f;

    float m_volume = 0.0f;
    bool m_audioDisabled = false;
    ScriptArrayOf<PooledAudioSource*>* m_pool = nullptr;
    int32_t m_poolSize = DEFAULT_POOL_SIZE;
    SimpleAudioResources* m_audioResources = nullptr;
    CvCallbackList AudioToggled;
    CvCallbackList VolumeChanged;
    // The ids of the channels that keep playing while paused.
    ScriptVector<int32_t> pauseExcludeChannels;
    bool paused = false;

private:
    PooledAudioSource* RequestLease(float length, const AudioChannel& channel);
    void PlayOnSlot(PooledAudioSource* slot, RevazErevav::AudioClip* clip);
    void InitPool();
};
}
