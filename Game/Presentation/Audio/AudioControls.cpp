/*
 * Connects scene behaviours and state machine actions to sound and music. Effects go to the static
 * AudioManager, table sounds to AudioSingleton, and music to a MusicService taken from the
 * ServiceLocator. The two volume bars find their progress bar in Awake, fill it from the current
 * volume in Start and poll it in Update; without that first fill, the bar's initial position could
 * be taken for a change by the player. The actions do their work in OnEnter and call Finish at
 * once, without waiting for the sound to end.
 */
#include "Game/Presentation/Audio/AudioControls.h"

#include <cmath>

#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
namespace
{
using Corvane::Audio::AudioManager;

bool ActiveInHierarchy(RevazErevav::Component* component)
{
    return component->get_gameObject()->get_activeInHierarchy();
}
}

RevazErevav::AudioClip* ClipOf(StateWorks::StateKit::FsmObject* variable)
{
    return variable != nullptr ? ScriptViewAs<RevazErevav::AudioClip>(variable->get_Value()) : nullptr;
}

void AutoplayAudio::Start()
{
    // AudioSingleton sets its instance in Awake, so that must have run before this. Passing true
    // puts the sound under the shared repeat throttle: it is dropped if another repeating sound
    // started just before.
    Framework::Required(AudioSingleton::get_instance())->PlaySound(audioToAutoplay, true);
}

void AudioVolumeBar::Awake()
{
    m_volumeBar = get_gameObject()->GetComponent<CvUIProgBar>();
}

void AudioVolumeBar::Start()
{
    Framework::Required(m_volumeBar)->set_pctFull(AudioManager::get_volume());
}

void AudioVolumeBar::Update()
{
    if (!ActiveInHierarchy(this))
        return;
    const float fill = Framework::Required(m_volumeBar)->get_pctFull();
    // With the volume at 0.5, a fill of 0.58 is ignored, while 0.65 sets the volume and plays the
    // preview. Once the manager reports the new volume the gap is closed, so holding the bar still
    // does not replay the preview each frame.
    if (std::fabs(fill - AudioManager::get_volume()) <= 0.1f)
        return;
    AudioManager::set_volume(fill);
    AudioManager::PlayOneShot(m_volumeTestSfx);
}

void PlayOneShotAction::OnEnter()
{
    // The empty case is caught here because AudioManager logs a null clip in debug builds only.
    if (RevazErevav::AudioClip* clip = ClipOf(m_audioClip))
        AudioManager::PlayOneShot(clip);
    else
        Framework::LogWarning("Unable to play one shot audio clip.");
    Finish();
}

void RandomOneShotAction::OnEnter()
{
    const int32_t count = m_audioClips != nullptr ? m_audioClips->GetLength() : 0;
    // The count check keeps an empty or null list away from Range. The index relies on Range
    // leaving out its upper bound: three clips give 0, 1 or 2. A picked variable without a clip
    // reaches PlayOneShot as null, which returns false.
    if (count > 0)
        AudioManager::PlayOneShot(ClipOf((*m_audioClips)[RevazErevav::Random::Range(0, count)]));
    Finish();
}

void PlayCvMusicAction::Reset()
{
    music = nullptr;
    loop = true;
    fade = true;
}

void PlayCvMusicAction::OnEnter()
{
    Framework::Required(ServiceLocator::get_Get())
        ->GetService<Corvane::Audio::MusicService>()
        ->PlayMusic(music, loop, fade);
    Finish();
}

void PlayCvSoundAction::OnEnter()
{
    AudioManager::PlayOneShot(sfx);
    Finish();
}

void PlayCvAudioSourceAction::OnEnter()
{
    // The loop flag is set before Play so that the sound starts with it, replacing whatever the
    // source had.
    Framework::Required(audioSource)->set_loop(loop);
    audioSource->Play();
    Finish();
}

void StopCvAudioSourceAction::OnEnter()
{
    // Looping stays off after the stop, so a later plain Play on this source runs once unless the
    // flag is set again.
    Framework::Required(audioSource)->set_loop(false);
    audioSource->Stop();
    Finish();
}
}

namespace Corvane::Audio
{
void MusicVolumeBar::Awake()
{
    m_volumeBar = get_gameObject()->GetComponent<::CvUIProgBar>();
}

void MusicVolumeBar::Start()
{
    m_music = Framework::Required(ServiceLocator::get_Get())->GetService<MusicService>();
    Framework::Required(m_volumeBar)->set_pctFull(Framework::Required(m_music)->get_volume());
}

void MusicVolumeBar::Update()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    const float fill = Framework::Required(m_volumeBar)->get_pctFull();
    // Unlike the effects bar, a gap of exactly 0.1 counts as a move here, and no preview is
    // played.
    if (std::fabs(fill - Framework::Required(m_music)->get_volume()) >= 0.1f)
        m_music->set_volume(fill);
}
}

SCRIPT_MEMBERS(Corvane::Speck::AutoplayAudio)
{
    SCRIPT_FIELD(audioToAutoplay);
    SCRIPT_METHOD(Start);
}

SCRIPT_MEMBERS(Corvane::Speck::AudioVolumeBar)
{
    SCRIPT_FIELD(m_volumeTestSfx);
    // Found again in Awake on each run, so it is not saved with the scene.
    SCRIPT_FIELD(m_volumeBar).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

// The registration adds no script members of its own.
SCRIPT_MEMBERS(Corvane::Audio::MusicServiceRegistration) {}

SCRIPT_MEMBERS(Corvane::Audio::MusicVolumeBar)
{
    SCRIPT_FIELD(m_music).Private().NotSerialized();
    SCRIPT_FIELD(m_volumeBar).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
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
