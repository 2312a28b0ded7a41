// AudioManager (class 11, manager slot 3): owns the sound kit's system and the fixed tree of
// channel groups every sound plays into ("FX_IgnoreVol" over "FX_UseVol", "NoFX_IgnoreVol" over
// "NoFX_UseVol"), the listener volume on the two UseVol groups, the global pause with its mixer
// clock, and the one result check that logs a failing kit call with the kit's text. Uses the
// sound kit, the object model, serialization, the command line and the player settings.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/SoundKit/SoundKit.h"
#include "Runtime/audio/AudioLists.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/serialize/SerializeMacros.h"

class AudioClip;
class AudioListener;
class AudioReverbZone;
class AudioSource;
class GameObject;
class WWW;

// Script float arrays for the callbacks that run scripts on the kit's threads, kept alive by
// the garbage collector's handles: one for filter blocks (the DSP buffer length times the larger
// of the output and input channel counts) and one of 4096 for clips read by script. A request of
// another length gets a new array whose leading elements come from the kept one.
class AudioScriptBuffers
{
public:
    explicit AudioScriptBuffers(int32_t filterLength);
    ~AudioScriptBuffers();
    AudioScriptBuffers(const AudioScriptBuffers&) = delete;
    AudioScriptBuffers& operator=(const AudioScriptBuffers&) = delete;

    ScriptArray* GetFilterBuffer(int32_t length) { return Get(m_Filter, length); }
    // The kept filter array's elements when it has exactly `length`, else null: memory the mixer
    // may fill without the calling thread being attached to the scripting runtime.
    float* GetKeptFilterSamples(int32_t length) const;
    ScriptArray* GetPCMBuffer(int32_t length) { return Get(m_PCM, length); }

private:
    static ScriptArray* Get(ScriptArray* kept, int32_t length);
    ScriptArray* m_Filter;
    ScriptingGCHandle m_FilterHandle;
    ScriptArray* m_PCM;
    ScriptingGCHandle m_PCMHandle;
};

class AudioManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(AudioManager, GlobalGameManager, 11, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioManager(MemLabel label, ObjectCreationMode mode);
    ~AudioManager() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Settings read as no number (the listener volume, the rolloff scale, the doppler factor)
    // would make the whole mix or every rolloff none: each is logged and takes its default.
    void CheckConsistency() override;

    bool InitSoundSystem();
    void CloseSoundSystem();
    void ReloadSoundSystem();

    // Starts the pending sources, then updates the listeners, the active sources, the reverb zones
    // and the kit.
    void Update();
    void FixedUpdate();

    // Sources: active or paused (one list at a time), and pending a start at the next update.
    void AddSource(AudioSource& source, bool paused);
    void RemoveSource(AudioSource& source);
    void ScheduleSource(AudioSource& source, double offset);
    void StartPendingSources();
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    void AddReverbZone(AudioReverbZone& zone);
    void RemoveReverbZone(AudioReverbZone& zone);
    // The first listener, or none.
    AudioListener* GetListener() const;
    // 1 (fixed steps) when the game object or an ancestor has a rigid body, else 2 (frames).
    static int GetAutomaticVelocityMode(GameObject* gameObject);
    int GetActiveSourceCount() const { return m_Sources.Size(); }
    int GetPausedSourceCount() const { return m_PausedSources.Size(); }

    void SetPause(bool pause);
    bool GetPause() const { return m_IsPaused; }
    // Without a system the value is dropped.
    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetListenerAttributes(const SoundKit::Vector& position, const SoundKit::Vector& velocity,
                               const SoundKit::Vector& up, const SoundKit::Vector& forward);

    // Made on first use, from any thread.
    AudioScriptBuffers& GetScriptBuffers();
    // The buffers once made, else null; never makes them (no script allocation).
    AudioScriptBuffers* GetScriptBuffersIfMade() const { return m_ScriptBuffersMade.load(std::memory_order_acquire); }

    // Result 0 is true; otherwise the message followed by the kit's text is logged as an error
    // (no object), kept as the last error, and false is returned.
    bool CheckFMODResult(int result, const char* message);

    // Sound creation for clips: failures keep the kit's text as the last error, logged by nobody.
    SoundKit::Sound* CreateSound(const char* nameOrData, SoundKit::CreateSoundInfo& info, uint32_t mode,
                                 bool useHardware, AudioClip* clip);
    // A sound read from a download through the download file callbacks (the request is its name).
    SoundKit::Sound* CreateWWWSound(WWW* request, bool is3D, int type, int format, int frequency, int channels,
                                    bool streaming, bool compressed);
    SoundKit::Channel PlaySound(SoundKit::Sound* sound, bool paused);

    // The kit's device-list callback.
    static int DeviceListChanged(SoundKit::System* system, int type, void* data1, void* data2);

    SoundKit::System* GetFMODSystem() const { return m_FMODSystem; }
    SoundKit::ChannelGroup* GetChannelGroupFXIgnoreVolume() const { return m_ChannelGroupFXIgnoreVolume; }
    SoundKit::ChannelGroup* GetChannelGroupFXUseVolume() const { return m_ChannelGroupFXUseVolume; }
    SoundKit::ChannelGroup* GetChannelGroupNoFXIgnoreVolume() const { return m_ChannelGroupNoFXIgnoreVolume; }
    SoundKit::ChannelGroup* GetChannelGroupNoFXUseVolume() const { return m_ChannelGroupNoFXUseVolume; }
    SoundKit::ChannelGroup* GetMasterGroup() const { return m_ChannelGroupMaster; }
    const std::string& GetLastError() const { return m_LastErrorString; }
    int GetLastFMODErrorResult() const { return m_LastFMODErrorResult; }
    bool IsAudioDisabled() const { return m_DisableAudio; }
    float GetRolloffScale() const { return m_RolloffScale; }
    int GetSpeakerMode() const { return m_SpeakerMode; }

    // Serialized settings.
    float m_DefaultVolume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    int32_t m_DefaultSpeakerMode = 2;
    int32_t m_DSPBufferSize = 0;
    bool m_DisableAudio = false;

private:
    bool InitOutputDevice();
    uint64_t GetDSPClock() const;

    float m_Volume = 1.0f;
    bool m_IsPaused = false;
    SoundKit::System* m_FMODSystem = nullptr;
    SoundKit::ChannelGroup* m_ChannelGroupMaster = nullptr;
    SoundKit::ChannelGroup* m_ChannelGroupFXIgnoreVolume = nullptr;
    SoundKit::ChannelGroup* m_ChannelGroupFXUseVolume = nullptr;
    SoundKit::ChannelGroup* m_ChannelGroupNoFXIgnoreVolume = nullptr;
    SoundKit::ChannelGroup* m_ChannelGroupNoFXUseVolume = nullptr;
    int m_SpeakerMode = 2;
    int m_DriverSpeakerMode = 2;
    std::string m_LastErrorString;
    int m_LastFMODErrorResult = 0;
    uint64_t m_PauseStartTicks = 0;
    AudioList<AudioSource> m_Sources;
    AudioList<AudioSource> m_PausedSources;
    AudioList<AudioSource> m_PendingSources;
    AudioList<AudioListener> m_Listeners;
    AudioList<AudioReverbZone> m_ReverbZones;
    std::mutex m_ScriptBuffersMutex;
    std::unique_ptr<AudioScriptBuffers> m_ScriptBuffers;
    // The made cache, read without the lock by the kit's threads.
    std::atomic<AudioScriptBuffers*> m_ScriptBuffersMade{nullptr};
};

// Slot 3; null while no manager is loaded.
AudioManager* GetAudioManagerPointer();
AudioManager& GetAudioManager();
