// What scenes and state machines use of the game's sounds and music: a table sound played at
// start, the options screen's effects- and music-volume bars (a move of the bar past 0.1 sets
// the volume; the effects bar plays a preview), the music service's registration, and the actions
// that play a one-shot clip (given or picked at random), music through the service, or a scene
// source. Every action finishes on the frame it enters.
#pragma once

#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Framework/UI/CvUIProgBar.h"
#include "Game/Presentation/Audio/AudioComponents.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"

namespace Corvane::Speck
{
// The audio clip an object variable holds; null for no variable or no clip.
RevazErevav::AudioClip* ClipOf(StateWorks::StateKit::FsmObject* variable);

class AutoplayAudio : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoplayAudio, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "AutoplayAudio")
public:
    // The table's repeating form of `audioToAutoplay`.
    void Start();

    AudioSingletonEnum audioToAutoplay = AudioSingletonEnum::Death;
};

class AudioVolumeBar : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AudioVolumeBar, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "AudioVolumeBar")
public:
    void Awake();
    void Start();
    void Update();

    RevazErevav::AudioClip* m_volumeTestSfx = nullptr;

private:
    CvUIProgBar* m_volumeBar = nullptr;
};

// The clip of the object variable through AudioManager.PlayOneShot; a variable without a clip
// logs "Unable to play one shot audio clip.".
class PlayOneShotAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PlayOneShotAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "PlayOneShotAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmObject* m_audioClip = nullptr;
};

// One clip of the list, picked uniformly; an empty list plays nothing.
class RandomOneShotAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(RandomOneShotAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "RandomOneShotAction")
public:
    void OnEnter() override;

    ScriptArrayOf<StateWorks::StateKit::FsmObject*>* m_audioClips = nullptr;
};

class PlayCvMusicAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PlayCvMusicAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "", "PlayCvMusicAction")
public:
    void Reset() override;
    // The located music service's PlayMusic (music, loop, fade).
    void OnEnter() override;

    RevazErevav::AudioClip* music = nullptr;
    bool loop = true;
    bool fade = true;
};

class PlayCvSoundAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PlayCvSoundAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "", "PlayCvSoundAction")
public:
    void OnEnter() override;

    RevazErevav::AudioClip* sfx = nullptr;
};

class PlayCvAudioSourceAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PlayCvAudioSourceAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "",
                 "PlayCvAudioSourceAction")
public:
    void OnEnter() override;

    Corvane::Audio::CvAudioSource* audioSource = nullptr;
    bool loop = false;
};

class StopCvAudioSourceAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(StopCvAudioSourceAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "",
                 "StopCvAudioSourceAction")
public:
    void OnEnter() override;

    Corvane::Audio::CvAudioSource* audioSource = nullptr;
};
}

namespace Corvane::Audio
{
class MusicServiceRegistration : public GenericMBServiceRegistrationOf<MusicService>
{
    SCRIPT_CLASS(MusicServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Audio",
                 "MusicServiceRegistration")
};

class MusicVolumeBar : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MusicVolumeBar, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Audio", "MusicVolumeBar")
public:
    void Awake();
    void Start();
    void Update();

private:
    MusicService* m_music = nullptr;
    ::CvUIProgBar* m_volumeBar = nullptr;
};
}
