// AudioSource (class 82): plays a clip on a main kit channel and any number of one-shot
// channels, through its own "Dry Group" under its "Wet Group" (which carries the game object's
// filter units) into one of the manager's UseVol groups. Applies its parameters to every channel
// it owns, keeps them placed in 3D around the listener, and attenuates them by distance in the
// kit's rolloff callback. Takes part in the manager's pending-start, pause and update lists.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/SoundKit/SoundKit.h"
#include "Runtime/audio/AudioFilters.h"
#include "Runtime/audio/AudioLists.h"
#include "Runtime/core/math/AnimationCurve.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"

class AudioClip;

class AudioSource : public AudioBehaviour
{
    DECLARE_OBJECT_CLASS(AudioSource, AudioBehaviour, 82, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    enum RolloffMode : int32_t
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };

    // A one-shot channel; its address with the lowest bit set is the channel's user data.
    struct OneShot
    {
        SoundKit::Channel channel;
        AudioClip* clip = nullptr;
        float volumeScale = 1.0f;
        AudioSource* source = nullptr;
    };

    AudioSource(MemLabel label, ObjectCreationMode mode);
    ~AudioSource() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // offset: 0 now, -d after d seconds of the mixer clock (applied at the next audio update).
    void Play(double offset = 0.0);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    void Pause();
    bool IsPlaying();
    void SetClip(AudioClip* clip);
    AudioClip* GetClip() const;

    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetPriority(int priority);
    void SetMinDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMaxDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetPan(float pan);
    void SetDopplerLevel(float level);
    void SetLoop(bool loop);
    bool GetLoop() const { return m_Loop; }
    void SetMute(bool mute);
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    int GetRolloffMode() const { return m_RolloffMode; }
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    void SetBypassEffects(bool bypass);
    void SetBypassListenerEffects(bool bypass);
    void SetBypassReverbZones(bool bypass);
    AnimationCurve<float>& GetCustomRolloffCurve() { return m_RolloffCustomCurve; }
    AnimationCurve<float>& GetCustomPanLevelCurve() { return m_PanLevelCustomCurve; }
    AnimationCurve<float>& GetCustomSpreadCurve() { return m_SpreadCustomCurve; }

    SoundKit::DSP* GetPlayedUnit() const { return m_PlayedUnit; }
    // A clip takes back one of its stream channels for another play.
    void ForgetChannel(SoundKit::Channel channel);

    // The global pause's part: pausing sets every one-shot channel paused, resuming sets them to
    // the manager's paused flag.
    void PauseOneShots();
    void UnpauseOneShots();
    // Resuming after the global pause: a start scheduled on the mixer clock moves later.
    void DelayScheduledStart(uint64_t ticks);
    // The manager's pending start: a start offset on the mixer clock, then the paused state.
    void StartPending(double offset, uint64_t now);
    bool IsStartScheduled() const { return m_StartScheduled; }
    bool IsPausedByItself() const { return m_Paused; }

    // The sound-system close: stop everything and give back the kit objects it made.
    void Cleanup();

    void UpdateChannels();
    bool UpdateChannel3D(SoundKit::Channel channel, OneShot* oneShot);
    // The source behind a channel's user data (a one-shot record's source), or none.
    static AudioSource* GetChannelOwner(SoundKit::Channel channel);
    // The kit's 3D rolloff callback (installed by the manager): the gain of the channel's owner.
    static float RolloffCallback(SoundKit::Channel channel, float distance);
    static float CalculateRolloff(const AudioSource& source, float distance);

    SoundKit::Channel GetMainChannel() const { return m_Channel; }
    const std::vector<OneShot*>& GetOneShots() const { return m_OneShots; }
    SoundKit::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    SoundKit::ChannelGroup* GetWetGroup() const { return m_WetGroup; }

    // The manager's list links.
    AudioListNode<AudioSource> m_Node{this};
    AudioListNode<AudioSource> m_PendingNode{this};
    double m_PendingOffset = 0.0;

    // Serialized fields.
    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    int32_t m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve<float> m_RolloffCustomCurve;
    AnimationCurve<float> m_PanLevelCustomCurve;
    AnimationCurve<float> m_SpreadCustomCurve;

private:
    static void InitializeClass();
    void SetupGroups();
    void ApplyParameters();
    std::vector<SoundKit::DSP*> CollectFilterDSPs(bool create);
    void AttachFilterDSPs();
    void ReleasePlayedUnit();
    // Stops the channels and one-shots and lets go of the played unit; the filters stay.
    void StopChannels(bool stopOneShots);
    void RemoveFiltersWhenIdle();
    void ReleaseGroups();
    void ForEachChannel(void (*apply)(AudioSource& source, SoundKit::Channel channel, float scale));
    void ApplyPitch(SoundKit::Channel channel);
    Vector3f GetWorldPosition();

    SoundKit::Channel m_Channel;
    std::vector<OneShot*> m_OneShots;
    SoundKit::ChannelGroup* m_DryGroup = nullptr;
    SoundKit::ChannelGroup* m_WetGroup = nullptr;
    // A script filter's unit played as the main channel's sound (no clip).
    SoundKit::DSP* m_PlayedUnit = nullptr;
    bool m_Paused = true;
    bool m_StartScheduled = false;
    int m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition{0.0f, 0.0f, 0.0f};
};
