/*
 * Binds the audio script types to the engine through tables of internal calls. An instance binding
 * turns the script wrapper it is given into an engine object and forwards to it, while the
 * listener volume goes to the audio manager instead. The wrapper a call acts on is resolved by a
 * lookup that throws; clip arguments and log contexts use one that can give null. Nothing is
 * stored here, so a binding's effect lies in the object it calls. GetAudioBindingGroups hands out
 * the tables, grouped by full script type name.
 */
#include "Runtime/audio/AudioBindings.h"

#include <cmath>
#include <cstdint>

#include "Platform/ScriptRuntime/InternalCalls/AudioClipCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AudioListenerCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AudioSourceCalls.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace audio_bindings
{
// Returns a reference, so the bindings below can chain a call onto it without a null test. A
// wrapper with no source behind it leaves through the throw and the chained call never runs.
AudioSource& SourceOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<AudioSource>(self);
}

// The source as a log entry's object when there is one.
int LogObjectOf(ScriptingObjectPtr self)
{
    // The lookup that can give null is used because writing a warning must not itself throw. Id 0
    // then means the entry has no object.
    AudioSource* source = ScriptingObjectToObject<AudioSource>(self);
    return source != nullptr ? source->GetInstanceID() : 0;
}

// In seconds; AudioClip::GetLength converts it from the kit's milliseconds and gives 0 while the
// clip has no sound.
float AudioClip_get_length(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<AudioClip>(self).GetLength();
}

int32_t AudioClip_get_frequency(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<AudioClip>(self).GetFrequency();
}

float AudioListener_get_volume()
{
    return GetAudioManager().GetVolume();
}

// A volume that is not finite would mix every source at NaN: it is refused where it enters.
void AudioListener_set_volume(float volume)
{
    // The check runs before the manager is reached, so a refused value leaves the current volume
    // in place.
    if (FiniteScriptValueOrRefuse("AudioListener.volume", {volume}))
        GetAudioManager().SetVolume(volume);
}

float AudioSource_get_volume(ScriptingObjectPtr self)
{
    return SourceOf(self).GetVolume();
}

void AudioSource_set_volume(ScriptingObjectPtr self, float volume)
{
    SourceOf(self).SetVolume(volume);
}

float AudioSource_get_pitch(ScriptingObjectPtr self)
{
    return SourceOf(self).GetPitch();
}

void AudioSource_set_pitch(ScriptingObjectPtr self, float pitch)
{
    // Infinity and NaN are tested apart so that each gets its own warning. Both return before the
    // source is resolved, so the former pitch stays, and a wrapper without a source logs with id 0
    // here where a finite pitch would throw.
    if (std::isinf(pitch))
    {
        LogWarning("Attempt to set pitch to infinite value from script ignored!", LogObjectOf(self));
        return;
    }
    if (std::isnan(pitch))
    {
        LogWarning("Attempt to set pitch to NaN value from script ignored!", LogObjectOf(self));
        return;
    }
    SourceOf(self).SetPitch(pitch);
}

ScriptingObjectPtr AudioSource_get_clip(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(SourceOf(self).GetClip());
}

void AudioSource_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    // A null clip from script is passed on as a null pointer and does not throw; only a missing
    // source does.
    SourceOf(self).SetClip(ScriptingObjectToObject<AudioClip>(clip));
}

void AudioSource_Play(ScriptingObjectPtr self, uint64_t delay)
{
    // A nonzero delay earns a warning but is still applied: 22050 samples become -0.5 seconds.
    if (delay != 0)
        LogWarning("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                   LogObjectOf(self));
    // The delay counts samples at 44100 Hz; a start offset is negative seconds.
    SourceOf(self).Play(static_cast<double>(delay) * (-1.0 / 44100.0));
}

void AudioSource_Stop(ScriptingObjectPtr self)
{
    SourceOf(self).Stop(true);
}

void AudioSource_INTERNAL_CALL_Pause(ScriptingObjectPtr self)
{
    SourceOf(self).Pause();
}

bool AudioSource_get_isPlaying(ScriptingObjectPtr self)
{
    return SourceOf(self).IsPlaying();
}

void AudioSource_PlayOneShot(ScriptingObjectPtr self, ScriptingObjectPtr clip, float volumeScale)
{
    AudioClip* engineClip = ScriptingObjectToObject<AudioClip>(clip);
    // PlayOneShot takes the clip by reference, so null has to be caught before it is dereferenced.
    // The call then does nothing, and the source is not even resolved.
    if (engineClip == nullptr)
        return;
    SourceOf(self).PlayOneShot(*engineClip, volumeScale);
}

bool AudioSource_get_loop(ScriptingObjectPtr self)
{
    return SourceOf(self).GetLoop();
}

void AudioSource_set_loop(ScriptingObjectPtr self, bool loop)
{
    SourceOf(self).SetLoop(loop);
}

void AudioSource_set_playOnAwake(ScriptingObjectPtr self, bool playOnAwake)
{
    SourceOf(self).SetPlayOnAwake(playOnAwake);
}

void AudioSource_set_bypassEffects(ScriptingObjectPtr self, bool bypass)
{
    SourceOf(self).SetBypassEffects(bypass);
}

void AudioSource_set_bypassListenerEffects(ScriptingObjectPtr self, bool bypass)
{
    SourceOf(self).SetBypassListenerEffects(bypass);
}

void AudioSource_set_bypassReverbZones(ScriptingObjectPtr self, bool bypass)
{
    SourceOf(self).SetBypassReverbZones(bypass);
}

void AudioSource_set_mute(ScriptingObjectPtr self, bool mute)
{
    SourceOf(self).SetMute(mute);
}

void AudioSource_set_minDistance(ScriptingObjectPtr self, float distance)
{
    SourceOf(self).SetMinDistance(distance);
}

void AudioSource_set_maxDistance(ScriptingObjectPtr self, float distance)
{
    SourceOf(self).SetMaxDistance(distance);
}

void AudioSource_set_rolloffMode(ScriptingObjectPtr self, int32_t mode)
{
    SourceOf(self).SetRolloffMode(mode);
}

// An entry's two parts are the type and method halves of a function name above, so renaming a
// function means changing its entry too.
const InternalCallEntry kAudioClipCalls[] = {
    INTERNAL_CALL_ENTRY(AudioClip, get_length),
    INTERNAL_CALL_ENTRY(AudioClip, get_frequency),
};

const InternalCallEntry kAudioListenerCalls[] = {
    INTERNAL_CALL_ENTRY(AudioListener, get_volume),
    INTERNAL_CALL_ENTRY(AudioListener, set_volume),
};

// Pause is listed with its INTERNAL_CALL_ prefix because the prefix is part of the function's
// name. A new source binding is reachable through the groups only once it has an entry here.
const InternalCallEntry kAudioSourceCalls[] = {
    INTERNAL_CALL_ENTRY(AudioSource, get_volume),
    INTERNAL_CALL_ENTRY(AudioSource, set_volume),
    INTERNAL_CALL_ENTRY(AudioSource, get_pitch),
    INTERNAL_CALL_ENTRY(AudioSource, set_pitch),
    INTERNAL_CALL_ENTRY(AudioSource, get_clip),
    INTERNAL_CALL_ENTRY(AudioSource, set_clip),
    INTERNAL_CALL_ENTRY(AudioSource, Play),
    INTERNAL_CALL_ENTRY(AudioSource, Stop),
    INTERNAL_CALL_ENTRY(AudioSource, INTERNAL_CALL_Pause),
    INTERNAL_CALL_ENTRY(AudioSource, get_isPlaying),
    INTERNAL_CALL_ENTRY(AudioSource, PlayOneShot),
    INTERNAL_CALL_ENTRY(AudioSource, get_loop),
    INTERNAL_CALL_ENTRY(AudioSource, set_loop),
    INTERNAL_CALL_ENTRY(AudioSource, set_playOnAwake),
    INTERNAL_CALL_ENTRY(AudioSource, set_bypassEffects),
    INTERNAL_CALL_ENTRY(AudioSource, set_bypassListenerEffects),
    INTERNAL_CALL_ENTRY(AudioSource, set_bypassReverbZones),
    INTERNAL_CALL_ENTRY(AudioSource, set_mute),
    INTERNAL_CALL_ENTRY(AudioSource, set_minDistance),
    INTERNAL_CALL_ENTRY(AudioSource, set_maxDistance),
    INTERNAL_CALL_ENTRY(AudioSource, set_rolloffMode),
};

const InternalCallGroup kAudioGroups[] = {
    {"RevazErevav.AudioClip", kAudioClipCalls},
    {"RevazErevav.AudioListener", kAudioListenerCalls},
    {"RevazErevav.AudioSource", kAudioSourceCalls},
};
}  // namespace audio_bindings

// The span points at an array with static storage, so it stays valid for the whole run and the
// caller frees nothing.
std::span<const InternalCallGroup> GetAudioBindingGroups()
{
    return audio_bindings::kAudioGroups;
}
