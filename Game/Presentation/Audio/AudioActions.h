// What state machines use of the game's sounds and music: the actions that play a one-shot clip
// (given or picked at random), music through the music service, or a scene source, and stop a scene
// source. Every action finishes on the frame it enters.
//
// Holds PlayOneShotAction, RandomOneShotAction, PlayCvMusicAction, PlayCvSoundAction,
// PlayCvAudioSourceAction and StopCvAudioSourceAction.
#pragma once

#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"

namespace Corvane::Speck
{
// The audio clip an object variable holds; null for no variable or no clip.
RevazErevav::AudioClip* ClipOf(StateWorks::StateKit::FsmObject* variable);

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
