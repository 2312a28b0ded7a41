// The game's sound effects (Corvane.Audio), apart from the engine's audio manager. `AudioManager`
// forwards to one `Simple2DAudioManagerImpl`, which plays one-shots through a fixed pool of engine
// audio sources: each play leases a slot for the clip's length, leases are counted per channel
// against the channel's cap, and when every slot is taken a new sound takes the one nearest its
// end. It keeps the effects volume and the audio switch in the player preferences, pauses all but
// chosen channels, refuses a clip started less than 0.01 s of real time ago, and loads clips by
// name from the resources folder "Audio".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Engine
{
struct FrameService;
}

namespace Corvane::Audio
{
// A value: equal, hashed and written by its id alone. Constructing one registers it.
class AudioChannel
{
public:
    // Throws on an id or (lower-cased) alias already registered.
    AudioChannel(int32_t id, const std::string& alias, int32_t maxInstances);

    static const AudioChannel& DEFAULT();
    // Throw when nothing matches (the alias is lower-cased first).
    static AudioChannel GetById(int32_t id);
    static AudioChannel GetByAlias(const std::string& alias);

    bool operator==(const AudioChannel& other) const { return id == other.id; }
    bool operator!=(const AudioChannel& other) const { return id != other.id; }
    int32_t GetHashCode() const { return id; }
    std::string ToString() const { return std::to_string(id); }

    int32_t maxInstances;
    int32_t id;
    std::string alias;
};

enum class PoolAudioSourceStatus : int32_t
{
    AVAILABLE = 0,
    LEASE_ACTIVE = 1,
    LEASE_EXPIRED = 2
};

class PooledAudioSource;
class Simple2DAudioManagerImpl;

// The handle a play gives out. Once detached it reads false, null and 0 and ignores writes.
// DonePlaying callbacks: void(const CvCallback&).
class MyManagedAudioSource : public ScriptObject
{
    SCRIPT_CLASS(MyManagedAudioSource, ScriptObject, kGameAssemblyName, "Corvane.Audio", "MyManagedAudioSource")
public:
    void add_DonePlaying(CvCallback* callback) { DonePlaying.push_back(callback); }
    void remove_DonePlaying(CvCallback* callback) { RemoveLastSame(DonePlaying, callback); }
    bool get_isPlaying();
    RevazErevav::AudioClip* get_clip();
    float get_volume();
    void set_volume(float value);
    float get_pitch();
    void set_pitch(float value);
    // Reports the end, then ends the lease of its slot.
    void Stop();
    // Raises a pending DonePlaying and leaves its slot, the engine source untouched.
    void Invalidate();
    // Raises DonePlaying when a play's end is still to be reported.
    void ReportDone();

    CvCallbackList DonePlaying;
    PooledAudioSource* pooledAudio = nullptr;
    bool isDonePlayingEventPending = false;
};

class PooledAudioSource : public ScriptObject
{
    SCRIPT_CLASS(PooledAudioSource, ScriptObject, kGameAssemblyName, "Corvane.Audio", "PooledAudioSource")
public:
    void Lease(const AudioChannel& channel, float length);
    // Reports the leasee's end, detaches it and resets the engine source.
    void EndLease();
    void Invalidate();

    MyManagedAudioSource* m_leasee = nullptr;
    PoolAudioSourceStatus status = PoolAudioSourceStatus::AVAILABLE;
    RevazErevav::AudioSource* audioSource = nullptr;
    // The id of the channel of the current or last lease.
    int32_t audioChannelId = 0;
    float leaseTimer = 0.0f;
    Simple2DAudioManagerImpl* manager = nullptr;
    // The manager's pause stopped this source (or held a sound started during it).
    bool pausedByManager = false;
};

// Clips by name under a resources folder, cached under the lower-cased name.
class SimpleAudioResources : public ScriptObject
{
    SCRIPT_CLASS(SimpleAudioResources, ScriptObject, kGameAssemblyName, "Corvane.Audio", "SimpleAudioResources")
public:
    RevazErevav::AudioClip* GetClip(ScriptString* clipName);
    bool UnloadClip(ScriptString* clipName);
    void UnloadAll();

    InsertionOrderedMap<ScriptString*, RevazErevav::AudioClip*, ScriptStringEqual> m_clipsByName;
    ScriptString* resourceRoot = nullptr;
};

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

class AudioManager : public ScriptObject
{
    SCRIPT_CLASS(AudioManager, ScriptObject, kGameAssemblyName, "Corvane.Audio", "AudioManager")
public:
    static void Init();
    static Simple2DAudioManagerImpl* Impl();
    static float get_volume() { return Impl()->get_volume(); }
    static void set_volume(float value) { Impl()->set_volume(value); }
    static bool get_audioDisabled() { return Impl()->get_audioDisabled(); }
    static void set_audioDisabled(bool value) { Impl()->set_audioDisabled(value); }
    static void add_AudioToggled(CvCallback* callback) { Impl()->add_AudioToggled(callback); }
    static void remove_AudioToggled(CvCallback* callback) { Impl()->remove_AudioToggled(callback); }
    static void add_VolumeChanged(CvCallback* callback) { Impl()->add_VolumeChanged(callback); }
    static void remove_VolumeChanged(CvCallback* callback) { Impl()->remove_VolumeChanged(callback); }
    static void PauseAudio(const std::vector<AudioChannel>* excludeChannels) { Impl()->PauseAudio(excludeChannels); }
    static void UnpauseAudio() { Impl()->UnpauseAudio(); }
    // A null clip: false (an error logged in debug builds).
    static bool PlayOneShot(RevazErevav::AudioClip* clip);
    static bool PlayOneShot(RevazErevav::AudioClip* clip, const AudioChannel& channel);
    static bool PlayOneShot(RevazErevav::AudioClip* clip, const AudioChannel& channel, MyManagedAudioSource*& handle);
    static bool PlayResourceOneShot(ScriptString* clipName, bool unloadOnDone);
    static bool PlayResourceOneShot(ScriptString* clipName, const AudioChannel& channel, MyManagedAudioSource*& handle,
                                    bool unloadOnDone);
    static SimpleAudioResources* get_audioResources() { return Impl()->get_audioResources(); }

    static inline Simple2DAudioManagerImpl* m_impl = nullptr;
};
}
