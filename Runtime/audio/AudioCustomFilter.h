// AudioCustomFilter: the filter of a script behaviour whose script defines "OnAudioFilterRead".
// Owns one kit unit whose read callback, on the mixer thread, hands each block to the script in
// a float array and takes the changed samples back. Sources and the listener place the unit like
// a built-in filter's; a source without a clip plays it as its sound.
#pragma once

#include "Platform/SoundKit/SoundKit.h"
#include "Runtime/scripting/ScriptingGlue.h"

class AudioSource;
class ScriptBehaviour;

class AudioCustomFilter
{
public:
    // Makes the unit at once (bypassed until the behaviour is enabled).
    explicit AudioCustomFilter(ScriptBehaviour* behaviour);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    SoundKit::DSP* GetOrCreateDSP();
    SoundKit::DSP* GetDSP() const { return m_DSP; }
    // Stops a source that plays the unit as its sound, then releases the unit; the kit returns
    // from the release only once the mixer has left the unit.
    void ReleaseDSP();
    ScriptBehaviour* GetBehaviour() const { return m_Behaviour; }

    // The kit's input buffer callback: the shared script array's elements, once made and of the
    // block's length, so the script filters the block where the mixer put it.
    static float* InputBufferCallback(SoundKit::DspState* state, unsigned int samples);
    // The kit's read callback: the script's "OnAudioFilterRead" over the block; a throwing script
    // leaves the output as it was and answers a failure.
    static int ReadCallback(SoundKit::DspState* state, float* inBuffer, float* outBuffer, unsigned int length,
                            int inChannels, int outChannels);

    // The source playing the unit as its sound; set and cleared by that source.
    AudioSource* m_PlayingSource = nullptr;

private:
    ScriptDomain* m_Domain = nullptr;
    SoundKit::DSP* m_DSP = nullptr;
    ScriptBehaviour* m_Behaviour;
};

// The filter behind a unit's user data, or none (a built-in unit).
AudioCustomFilter* GetAudioCustomFilterOfUnit(SoundKit::DSP* unit);
