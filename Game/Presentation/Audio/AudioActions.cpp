/*
 * State machine actions that start or stop audio in OnEnter and then call Finish at once, so a
 * state never waits for a sound to end. One-shots go through AudioManager, music through the
 * located MusicService, and the source actions drive a CvAudioSource directly. ClipOf unwraps the
 * clip from an object variable for the two actions that take such variables.
 */
#include "Game/Presentation/Audio/AudioActions.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Kits/StateKit/NamedVariable.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Random.h"

namespace Corvane::Speck
{
namespace
{
using Corvane::Audio::AudioManager;
}

RevazErevav::AudioClip* ClipOf(StateWorks::StateKit::FsmObject* variable)
{
    return variable != nullptr ? ScriptViewAs<RevazErevav::AudioClip>(variable->get_Value()) : nullptr;
}

void PlayOneShotAction::OnEnter()
{
    // A missing variable and a variable without a clip both arrive here as null; the warning does
    // not hold up the state machine, as Finish still runs.
    if (RevazErevav::AudioClip* clip = ClipOf(m_audioClip))
        AudioManager::PlayOneShot(clip);
    else
        Framework::LogWarning("Unable to play one shot audio clip.");
    Finish();
}

void RandomOneShotAction::OnEnter()
{
    // A missing list counts as an empty one.
    const int32_t count = m_audioClips != nullptr ? m_audioClips->GetLength() : 0;
    // The count is the exclusive upper bound: three clips give index 0, 1 or 2. An empty entry
    // logs no warning here, unlike in PlayOneShotAction.
    if (count > 0)
        AudioManager::PlayOneShot(ClipOf((*m_audioClips)[RevazErevav::Random::Range(0, count)]));
    Finish();
}

// Restores the same defaults as the field initialisers in the header; keep the two in step.
void PlayCvMusicAction::Reset()
{
    music = nullptr;
    loop = true;
    fade = true;
}

void PlayCvMusicAction::OnEnter()
{
    // A scene run without the start-up scene's locator or music registration (a level loaded on its own)
    // plays no music, as every other caller of the service does; the locator logs a missing registration.
    auto* service =
        ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>() : nullptr;
    // Skipping the music must not skip Finish, or the state would never complete this action.
    if (service != nullptr)
        service->PlayMusic(music, loop, fade);
    Finish();
}

void PlayCvSoundAction::OnEnter()
{
    AudioManager::PlayOneShot(sfx);
    Finish();
}

void PlayCvAudioSourceAction::OnEnter()
{
    // The loop flag is set before Play, so playback starts with the right setting. Required covers
    // the next line's use of the source too.
    Framework::Required(audioSource)->set_loop(loop);
    audioSource->Play();
    Finish();
}

void StopCvAudioSourceAction::OnEnter()
{
    // Also clears the loop flag, so a later Play on this source does not loop unless the flag is
    // set again.
    Framework::Required(audioSource)->set_loop(false);
    audioSource->Stop();
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::PlayOneShotAction)
{
    SCRIPT_FIELD(m_audioClip);
}

SCRIPT_MEMBERS(Corvane::Speck::RandomOneShotAction)
{
    SCRIPT_FIELD(m_audioClips);
}

SCRIPT_MEMBERS(Corvane::Speck::PlayCvMusicAction)
{
    SCRIPT_FIELD(music);
    SCRIPT_FIELD(loop);
    SCRIPT_FIELD(fade);
}

SCRIPT_MEMBERS(Corvane::Speck::PlayCvSoundAction)
{
    SCRIPT_FIELD(sfx);
}

SCRIPT_MEMBERS(Corvane::Speck::PlayCvAudioSourceAction)
{
    SCRIPT_FIELD(audioSource);
    SCRIPT_FIELD(loop);
}

SCRIPT_MEMBERS(Corvane::Speck::StopCvAudioSourceAction)
{
    SCRIPT_FIELD(audioSource);
}
