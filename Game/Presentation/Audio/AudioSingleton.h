// AudioSingleton: the game's shared sound effects by id. One table survives scene loads; it plays
// every row of an id through the game audio manager, throttling the sounds that may be asked for
// every frame (one repeating sound per 0.05 s of real time, whatever its id), and pauses all
// effects with the application. ZorAudioChannel: the game's own channels.
#pragma once

#include "Game/Presentation/Audio/AudioChannel.h"
#include "Game/Presentation/Audio/AudioSingletonData.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Presentation/Audio/MyManagedAudioSource.h"

namespace Corvane::Speck
{
class AudioSingleton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AudioSingleton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "AudioSingleton")
public:
    void Awake();
    void OnDestroy();
    void OnApplicationPause(bool paused);

    static AudioSingleton* get_instance() { return s_instance; }
    bool get_isPaused() const { return isPaused; }

    void PlaySound(AudioSingletonEnum whichOne, bool repeats);
    // Through the instance (nothing without one), unless the sound played less than `interval`
    // before `now`; a play then remembers `now` in lastPlayed.
    static void PlaySoundAtMostEvery(AudioSingletonEnum whichOne, float now, float interval, float& lastPlayed);
    // The handle of the first row of the id that starts (the clip does not loop), or none.
    Corvane::Audio::MyManagedAudioSource* PlaySoundLoop(AudioSingletonEnum whichOne);
    // Logs every row whose id occurs more than once.
    void CheckDuplicates();

    ScriptArrayOf<AudioSingletonData*>* m_audioList = nullptr;
    float m_timeBetweenRepeatingSfx = 0.05f;

private:
    static inline AudioSingleton* s_instance = nullptr;
    Corvane::Audio::MyManagedAudioSource* m_myAudio = nullptr;
    // Before the first repeating sound: long ago, so the first one plays at any start-up time.
    float m_timeOfLastRepeatedSfx = -1.0e30f;
    bool isPaused = false;
};

class ZorAudioChannel
{
public:
    static const Corvane::Audio::AudioChannel& COINS();
};
}
