// Actions on a game object's audio source (play with a finish event, pause, stop, mute, clip,
// loop, pitch, volume), clips played once at a point on a temporary source, and the listener's
// global volume. A missing object or source makes an action do nothing and finish.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "ScriptEngine/Audio.h"

namespace StateWorks::StateKit::Actions
{
// The target's audio source; null for no target or no source.
RevazErevav::AudioSource* AudioSourceOf(RevazErevav::GameObject* gameObject);

// Plays the source's clip, or the one-shot clip over it; runs while the source plays, holding its
// volume at `volume` (unless None), and sends the finished event in the first update in which
// the source no longer plays, whatever stopped it.
class AudioPlay : public FsmStateAction
{
    STATE_ACTION_CLASS(AudioPlay)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* volume;
    FsmObject* oneShotClip;
    FsmEvent* finishedEvent;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    RevazErevav::ObjectRef<RevazErevav::AudioSource> m_Audio;
};

// AudioPause and AudioStop: one call on the source.
template <class Traits>
class AudioSourceCall : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(AudioSourceCall, Traits)
public:
    FsmOwnerDefault* gameObject;

    void Reset() override { gameObject = nullptr; }
    void OnEnter() override
    {
        if (RevazErevav::AudioSource* source = AudioSourceOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
            Traits::Apply(source);
        Finish();
    }
};

template <class Traits>
void AudioSourceCall<Traits>::DeclareScriptMembers(ScriptClassBuilder<AudioSourceCall<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
}

struct AudioPauseKind
{
    static constexpr const char* kClassName = "AudioPause";
    static void Apply(RevazErevav::AudioSource* source) { source->Pause(); }
};

struct AudioStopKind
{
    static constexpr const char* kClassName = "AudioStop";
    static void Apply(RevazErevav::AudioSource* source) { source->Stop(); }
};

using AudioPause = AudioSourceCall<AudioPauseKind>;
using AudioStop = AudioSourceCall<AudioStopKind>;

// AudioMute and SetAudioLoop: a flag of the source; the kind's traits give the class and field
// names and the setter.
template <class Traits>
class AudioSourceFlag : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(AudioSourceFlag, Traits)
public:
    FsmOwnerDefault* gameObject;
    FsmBool* flag;

    void Reset() override
    {
        gameObject = nullptr;
        flag = FsmBool::op_Implicit(false);
    }
    void OnEnter() override
    {
        if (RevazErevav::AudioSource* source = AudioSourceOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
            Traits::Apply(source, ReadValue(flag));
        Finish();
    }
};

template <class Traits>
void AudioSourceFlag<Traits>::DeclareScriptMembers(ScriptClassBuilder<AudioSourceFlag<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(flag, Traits::kFlagName);
}

struct AudioMuteKind
{
    static constexpr const char* kClassName = "AudioMute";
    static constexpr const char* kFlagName = "mute";
    static void Apply(RevazErevav::AudioSource* source, bool mute) { source->set_mute(mute); }
};

struct SetAudioLoopKind
{
    static constexpr const char* kClassName = "SetAudioLoop";
    static constexpr const char* kFlagName = "loop";
    static void Apply(RevazErevav::AudioSource* source, bool loop) { source->set_loop(loop); }
};

using AudioMute = AudioSourceFlag<AudioMuteKind>;
using SetAudioLoop = AudioSourceFlag<SetAudioLoopKind>;

// An object that is no audio clip clears the source's clip.
class SetAudioClip : public FsmStateAction
{
    STATE_ACTION_CLASS(SetAudioClip)
public:
    FsmOwnerDefault* gameObject;
    FsmObject* audioClip;

    void Reset() override;
    void OnEnter() override;
};

// SetAudioPitch and SetAudioVolume: a float of the source unless None, on entry and with
// everyFrame in every update; the kind's traits give the class and field names and the setter.
template <class Traits>
class AudioSourceLevel : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(AudioSourceLevel, Traits)
public:
    FsmOwnerDefault* gameObject;
    FsmFloat* level;
    bool everyFrame;

    void Reset() override
    {
        gameObject = nullptr;
        level = FsmFloat::op_Implicit(1.0f);
        everyFrame = false;
    }
    void OnEnter() override
    {
        DoSetLevel();
        if (!everyFrame)
            Finish();
    }
    void OnUpdate() override { DoSetLevel(); }

private:
    void DoSetLevel()
    {
        RevazErevav::AudioSource* source = AudioSourceOf(get_Fsm()->GetOwnerDefaultTarget(gameObject));
        if (source != nullptr && !IsNone(level))
            Traits::Apply(source, ReadValue(level));
    }
};

template <class Traits>
void AudioSourceLevel<Traits>::DeclareScriptMembers(ScriptClassBuilder<AudioSourceLevel<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(level, Traits::kLevelName);
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}

struct SetAudioPitchKind
{
    static constexpr const char* kClassName = "SetAudioPitch";
    static constexpr const char* kLevelName = "pitch";
    static void Apply(RevazErevav::AudioSource* source, float pitch) { source->set_pitch(pitch); }
};

struct SetAudioVolumeKind
{
    static constexpr const char* kClassName = "SetAudioVolume";
    static constexpr const char* kLevelName = "volume";
    static void Apply(RevazErevav::AudioSource* source, float volume) { source->set_volume(volume); }
};

using SetAudioPitch = AudioSourceLevel<SetAudioPitchKind>;
using SetAudioVolume = AudioSourceLevel<SetAudioVolumeKind>;

// The clip once at the position, or where the target is at entry when the position is None, on
// a temporary source that does not follow the object.
class PlaySound : public FsmStateAction
{
    STATE_ACTION_CLASS_WITH_CONSTRUCTORS(PlaySound)
public:
    PlaySound() { volume = FsmFloat::op_Implicit(1.0f); }

    FsmOwnerDefault* gameObject;
    FsmVector3* position;
    FsmObject* clip;
    FsmFloat* volume;

    void Reset() override;
    void OnEnter() override;

private:
    void DoPlaySound();
};

// One of the clips by the weights beside it, played as PlaySound plays; an empty slot, or a
// weight without a clip, plays nothing.
class PlayRandomSound : public FsmStateAction
{
    STATE_ACTION_CLASS_WITH_CONSTRUCTORS(PlayRandomSound)
public:
    PlayRandomSound() { volume = FsmFloat::op_Implicit(1.0f); }

    FsmOwnerDefault* gameObject;
    FsmVector3* position;
    ScriptArrayOf<RevazErevav::AudioClip*>* audioClips;
    ScriptArrayOf<FsmFloat*>* weights;
    FsmFloat* volume;

    void Reset() override;
    void OnEnter() override;

private:
    void DoPlayRandomClip();
};

// The listener's global volume.
class SetGameVolume : public FsmStateAction
{
    STATE_ACTION_CLASS(SetGameVolume)
public:
    FsmFloat* volume;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { RevazErevav::AudioListener::set_volume(ReadValue(volume)); }
};
}
