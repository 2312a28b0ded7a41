// Members of the audio types: internal calls, the reader callbacks and PlayClipAtPoint.
#include "ScriptEngine/Audio.h"

#include "Platform/ScriptRuntime/InternalCalls/AudioClipCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AudioListenerCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AudioSourceCalls.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace RevazErevav
{
// Gives scripts their audio clips, listener volume and audio sources, mostly as thin wrappers that
// hand the receiver and arguments to the engine through CallEngine. Control also runs the other
// way: the two Invoke methods of AudioClip take data or a position and pass it to a script
// delegate. PlayClipAtPoint builds on the wrappers, creating a game object, setting up a source on
// it, starting it and scheduling its destruction. Each member block lists what scripts can reach,
// so a new method needs an entry there too.
SCRIPT_DELEGATE_MEMBERS(AudioClip::PCMReaderCallback);
SCRIPT_DELEGATE_MEMBERS(AudioClip::PCMSetPositionCallback);

SCRIPT_MEMBERS(AudioClip)
{
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(get_frequency);
    SCRIPT_METHOD(InvokePCMReaderCallback_Internal).Private();
    SCRIPT_METHOD(InvokePCMSetPositionCallback_Internal).Private();
    SCRIPT_FIELD(m_PCMReaderCallback).Private();
    SCRIPT_FIELD(m_PCMSetPositionCallback).Private();
}

float AudioClip::get_length()
{
    return CallEngine<InternalCalls::AudioClip::get_length>(this);
}

int32_t AudioClip::get_frequency()
{
    return CallEngine<InternalCalls::AudioClip::get_frequency>(this);
}

// The array goes to the callback as it came, with no copy made here. Without a callback it is left
// untouched.
void AudioClip::InvokePCMReaderCallback_Internal(ScriptArrayOf<float>* data)
{
    if (m_PCMReaderCallback != nullptr)
        m_PCMReaderCallback->Invoke(data);
}

void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    if (m_PCMSetPositionCallback != nullptr)
        m_PCMSetPositionCallback->Invoke(position);
}

SCRIPT_MEMBERS(AudioListener)
{
    SCRIPT_METHOD(get_volume);
    SCRIPT_METHOD(set_volume);
}

// No receiver is passed: the volume belongs to no single listener object, and set_volume works the
// same way.
float AudioListener::get_volume()
{
    return CallEngine<InternalCalls::AudioListener::get_volume>();
}

void AudioListener::set_volume(float value)
{
    CallEngine<InternalCalls::AudioListener::set_volume>(value);
}

SCRIPT_MEMBERS(AudioSource)
{
    SCRIPT_METHOD(get_volume);
    SCRIPT_METHOD(set_volume);
    SCRIPT_METHOD(get_pitch);
    SCRIPT_METHOD(set_pitch);
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(set_clip);
    // Play is overloaded, so its bare name does not say which function is meant; the cast selects
    // one by signature. Both overloads register under the same script name and differ in their
    // parameters. PlayOneShot and PlayClipAtPoint below need the same treatment.
    builder.Method<static_cast<void (AudioSource::*)(uint64_t)>(&AudioSource::Play)>("Play");
    builder.Method<static_cast<void (AudioSource::*)()>(&AudioSource::Play)>("Play");
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(INTERNAL_CALL_Pause).Private();
    SCRIPT_METHOD(get_isPlaying);
    builder.Method<static_cast<void (AudioSource::*)(AudioClip*, float)>(&AudioSource::PlayOneShot)>("PlayOneShot");
    builder.Method<static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot)>("PlayOneShot");
    SCRIPT_METHOD(get_loop);
    SCRIPT_METHOD(set_loop);
    SCRIPT_METHOD(set_playOnAwake);
    SCRIPT_METHOD(set_bypassEffects);
    SCRIPT_METHOD(set_bypassListenerEffects);
    SCRIPT_METHOD(set_bypassReverbZones);
    SCRIPT_METHOD(set_mute);
    SCRIPT_METHOD(set_minDistance);
    SCRIPT_METHOD(set_maxDistance);
    SCRIPT_METHOD(set_rolloffMode);
    builder.Method<static_cast<void (*)(AudioClip*, Vector3, float)>(&AudioSource::PlayClipAtPoint)>(
        "PlayClipAtPoint");
    builder.Method<static_cast<void (*)(AudioClip*, Vector3)>(&AudioSource::PlayClipAtPoint)>("PlayClipAtPoint");
}

float AudioSource::get_volume()
{
    return CallEngine<InternalCalls::AudioSource::get_volume>(this);
}

void AudioSource::set_volume(float value)
{
    CallEngine<InternalCalls::AudioSource::set_volume>(this, value);
}

float AudioSource::get_pitch()
{
    return CallEngine<InternalCalls::AudioSource::get_pitch>(this);
}

void AudioSource::set_pitch(float value)
{
    CallEngine<InternalCalls::AudioSource::set_pitch>(this, value);
}

AudioClip* AudioSource::get_clip()
{
    // The second template argument names the result type, so the caller gets an AudioClip pointer
    // without a cast here.
    return CallEngine<InternalCalls::AudioSource::get_clip, AudioClip*>(this);
}

void AudioSource::set_clip(AudioClip* value)
{
    CallEngine<InternalCalls::AudioSource::set_clip>(this, value);
}

// Play(22050) asks for a start half a second later, as 22050 / 44100 = 0.5. The overload without a
// parameter passes 0.
void AudioSource::Play(uint64_t delay)
{
    CallEngine<InternalCalls::AudioSource::Play>(this, delay);
}

void AudioSource::Stop()
{
    CallEngine<InternalCalls::AudioSource::Stop>(this);
}

// Takes a detour through the static INTERNAL_CALL_Pause, which receives the source as an ordinary
// argument and is registered as a private method of its own.
void AudioSource::Pause()
{
    INTERNAL_CALL_Pause(this);
}

void AudioSource::INTERNAL_CALL_Pause(AudioSource* self)
{
    CallEngine<InternalCalls::AudioSource::INTERNAL_CALL_Pause>(self);
}

bool AudioSource::get_isPlaying()
{
    return CallEngine<InternalCalls::AudioSource::get_isPlaying>(this);
}

// The clip travels as an argument and set_clip is not called, so this wrapper does not assign the
// source's own clip. The shorter overload passes a scale of 1.
void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    CallEngine<InternalCalls::AudioSource::PlayOneShot>(this, clip, volumeScale);
}

bool AudioSource::get_loop()
{
    return CallEngine<InternalCalls::AudioSource::get_loop>(this);
}

void AudioSource::set_loop(bool value)
{
    CallEngine<InternalCalls::AudioSource::set_loop>(this, value);
}

void AudioSource::set_playOnAwake(bool value)
{
    CallEngine<InternalCalls::AudioSource::set_playOnAwake>(this, value);
}

void AudioSource::set_bypassEffects(bool value)
{
    CallEngine<InternalCalls::AudioSource::set_bypassEffects>(this, value);
}

void AudioSource::set_bypassListenerEffects(bool value)
{
    CallEngine<InternalCalls::AudioSource::set_bypassListenerEffects>(this, value);
}

void AudioSource::set_bypassReverbZones(bool value)
{
    CallEngine<InternalCalls::AudioSource::set_bypassReverbZones>(this, value);
}

void AudioSource::set_mute(bool value)
{
    CallEngine<InternalCalls::AudioSource::set_mute>(this, value);
}

// Handed on as given: neither this setter nor set_maxDistance compares the two distances on this
// side.
void AudioSource::set_minDistance(float value)
{
    CallEngine<InternalCalls::AudioSource::set_minDistance>(this, value);
}

void AudioSource::set_maxDistance(float value)
{
    CallEngine<InternalCalls::AudioSource::set_maxDistance>(this, value);
}

void AudioSource::set_rolloffMode(AudioRolloffMode value)
{
    CallEngine<InternalCalls::AudioSource::set_rolloffMode>(this, value);
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume)
{
    auto* gameObject = ScriptNew<GameObject>(ScriptRuntime::StringNewUTF8("One shot audio"));
    // The position is set before the source exists, so the sound starts from the right place.
    gameObject->get_transform()->set_position(position);
    AudioSource* source = gameObject->AddComponent<AudioSource>();
    // Raises a script null reference when no component came back, before the calls below would use
    // the pointer.
    if (source == nullptr)
        ScriptRuntime::RaiseNullReference();
    // Clip and volume must be in place before Play, which takes neither as an argument.
    source->set_clip(clip);
    source->set_volume(volume);
    source->Play(0);
    // The lifetime below is worked out from the clip's length, so a null clip raises here.
    if (clip == nullptr)
        ScriptRuntime::RaiseNullReference();
    // A clip of 2 seconds at a time scale of 0.5 gives a delay of 2 * 0.5 = 1. The scale is read
    // once, so changing it later does not alter the delay already passed. The volume and the
    // source's pitch play no part.
    Object::Destroy(gameObject, clip->get_length() * Time::get_timeScale());
}
}
