// The handle a play gives out. Once detached it reads false, null and 0 and ignores writes.
// DonePlaying callbacks: void(const CvCallback&).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Audio
{
class PooledAudioSource;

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
}
