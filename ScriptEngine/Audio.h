// The script side of the audio: clips (with the two reader callbacks of a clip fed by script
// code), the listener's global volume and the audio source component.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
enum class AudioRolloffMode : int32_t
{
    Logarithmic = 0,
    Linear = 1,
    Custom = 2,
};
}
SCRIPT_ENUM(RevazErevav::AudioRolloffMode, kEngineAssemblyName, "RevazErevav", "AudioRolloffMode");

namespace RevazErevav
{
// The sound kit's numbering of file types; UNKNOWN lets the kit tell from the data.
enum class AudioType : int32_t
{
    UNKNOWN = 0,
    IT = 10,
    MOD = 12,
    MPEG = 13,
    OGGVORBIS = 14,
    S3M = 17,
    WAV = 20,
    XM = 21,
};
}
SCRIPT_ENUM(RevazErevav::AudioType, kEngineAssemblyName, "RevazErevav", "AudioType");

namespace RevazErevav
{
class AudioClip : public Object
{
    SCRIPT_CLASS(AudioClip, Object, kEngineAssemblyName, "RevazErevav", "AudioClip")
public:
    class PCMReaderCallback : public ScriptDelegateOf<void(ScriptArrayOf<float>*)>
    {
        SCRIPT_CLASS(PCMReaderCallback, System::MulticastDelegate, kEngineAssemblyName, "RevazErevav",
                     "AudioClip/PCMReaderCallback")
    };
    class PCMSetPositionCallback : public ScriptDelegateOf<void(int32_t)>
    {
        SCRIPT_CLASS(PCMSetPositionCallback, System::MulticastDelegate, kEngineAssemblyName, "RevazErevav",
                     "AudioClip/PCMSetPositionCallback")
    };

    float get_length();
    int32_t get_frequency();
    // The engine's entry points for a clip fed by script code: each calls its callback when set.
    void InvokePCMReaderCallback_Internal(ScriptArrayOf<float>* data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);

    PCMReaderCallback* m_PCMReaderCallback = nullptr;
    PCMSetPositionCallback* m_PCMSetPositionCallback = nullptr;
};

class AudioListener : public Behaviour
{
    SCRIPT_CLASS(AudioListener, Behaviour, kEngineAssemblyName, "RevazErevav", "AudioListener")
public:
    static float get_volume();
    static void set_volume(float value);
};

class AudioSource : public Behaviour
{
    SCRIPT_CLASS(AudioSource, Behaviour, kEngineAssemblyName, "RevazErevav", "AudioSource")
public:
    float get_volume();
    void set_volume(float value);
    float get_pitch();
    // An infinite or not-a-number pitch is logged and ignored by the engine.
    void set_pitch(float value);
    AudioClip* get_clip();
    void set_clip(AudioClip* value);
    // The delay counts samples at 44100 per second (deprecated; the engine warns).
    void Play(uint64_t delay);
    void Play() { Play(0); }
    void Stop();
    void Pause();
    static void INTERNAL_CALL_Pause(AudioSource* self);
    bool get_isPlaying();
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }
    bool get_loop();
    void set_loop(bool value);
    void set_playOnAwake(bool value);
    void set_bypassEffects(bool value);
    void set_bypassListenerEffects(bool value);
    void set_bypassReverbZones(bool value);
    void set_mute(bool value);
    void set_minDistance(float value);
    void set_maxDistance(float value);
    void set_rolloffMode(AudioRolloffMode value);
    // A temporary game object "One shot audio" at the position plays the clip once and is
    // destroyed after the clip's length times the time scale.
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume);
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position) { PlayClipAtPoint(clip, position, 1.0f); }
};
}
