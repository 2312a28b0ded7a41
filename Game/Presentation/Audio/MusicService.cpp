/*
 * Plays music on one audio source and steers that source's volume toward m_volume. Two routines
 * write the source's volume: FadeStep during a track change and Update at other times, with
 * m_fading keeping Update out while a fade runs. PlayMusic either switches the clip directly or
 * starts the fade coroutine, which records the coming clip in m_queuedMusic until the switch.
 * Setting the volume changes only the target and the preference; the source follows over the next
 * frames.
 */
#include "Game/Presentation/Audio/MusicService.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/StoredFloatPreference.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Audio
{
namespace
{
// The preference's volume, 1.0 when the key holds none or no number (a damaged file's "nan"
// would leave the music silent, its fades never ending and the volume bar unable to move it).
float StoredMusicVolume()
{
    const float stored = Framework::StoredFloatPreference(MusicService::_musicVolumeKey, 1.0f);
    return std::isnan(stored) ? 1.0f : stored;
}

// One run of the fade.
class MusicFade : public ScriptObject
{
    SCRIPT_CLASS(MusicFade, ScriptObject, kGameAssemblyName, "Corvane.Audio", "MusicFade")
public:
    RevazErevav::AudioClip* nextMusic = nullptr;
    float fadeOutDuration = 1.0f;
    float fadeInDuration = 1.0f;
    float fadeOutSpeed = 0.0f;
    float fadeInSpeed = 0.0f;
};

enum FadeState : int32_t
{
    kFadeStart = 0,
    kFadingOut = 1,
    kFadingIn = 2
};

// Resumable: routine.state tells where to go on, and the ifs fall through, so one call can start
// the fade, find the source silent, switch clips and begin the fade in. It yields after each
// volume change and returns false once the target is reached.
bool FadeStep(FrameworkRoutine& routine)
{
    auto* service = static_cast<MusicService*>(routine.self);
    auto* fade = static_cast<MusicFade*>(routine.argument);
    RevazErevav::AudioSource* source = service->get_PlayingMusic();
    if (routine.state == kFadeStart)
    {
        service->m_queuedMusic = fade->nextMusic;
        // Speeds are volume per second: a volume of 0.8 over 1 second falls by 0.2 in a frame of
        // 0.25 seconds. A source already partly faded therefore reaches zero sooner.
        fade->fadeOutSpeed = service->m_volume / fade->fadeOutDuration;
        service->m_fading = true;
        routine.state = kFadingOut;
    }
    if (routine.state == kFadingOut)
    {
        if (source->get_volume() != 0.0f)
        {
            // With no music volume to fade by, the sound is cut at once rather than held.
            const float next = fade->fadeOutSpeed > 0.0f
                                   ? source->get_volume() - fade->fadeOutSpeed * RevazErevav::Time::get_deltaTime()
                                   : 0.0f;
            // The floor makes the last step land on exactly 0, which the comparison above needs to
            // end the fade out.
            source->set_volume(std::max(next, 0.0f));
            return routine.Yield(kFadingOut, ScriptNew<RevazErevav::WaitForEndOfFrame>());
        }
        source->set_clip(fade->nextMusic);
        source->Play();
        // From here the source itself holds the new clip, so GetCurrentMusic gives the same answer
        // without the queue.
        service->m_queuedMusic = nullptr;
        fade->fadeInSpeed = service->m_volume / fade->fadeInDuration;
        routine.state = kFadingIn;
    }
    // The target is read afresh in each step, so a volume lowered during the fade in caps the
    // source at once. A target of 0 ends the fade in the same call as the switch.
    if (source->get_volume() != service->m_volume)
    {
        const float next = source->get_volume() + fade->fadeInSpeed * RevazErevav::Time::get_deltaTime();
        source->set_volume(std::min(next, service->m_volume));
        return routine.Yield(kFadingIn, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    }
    service->m_fading = false;
    return false;
}
}

void MusicService::Awake()
{
    AudioManager::Init();
    // m_volume starts at 0, so until this runs the music has a silent target.
    set_volume(StoredMusicVolume());
}

void MusicService::Update()
{
    if (m_fading)
        return;
    RevazErevav::AudioSource* source = get_PlayingMusic();
    const float current = source->get_volume();
    if (current == m_volume)
        return;
    // At 4 per second a full sweep takes a quarter of a second; a frame of 0.02 seconds moves the
    // source by 0.08. The min and max land on the target itself, so the equality test above stops
    // the glide.
    const float step = kGlidePerSecond * RevazErevav::Time::get_deltaTime();
    source->set_volume(current < m_volume ? std::min(current + step, m_volume) : std::max(current - step, m_volume));
}

void MusicService::OnApplicationPause(bool paused)
{
    if (paused)
        PauseMusic();
    else if (!Speck::GameplayManager::IsGameplayPaused())
        UnPauseMusic();
}

RevazErevav::AudioSource* MusicService::get_PlayingMusic()
{
    // The cached source is looked up again once it is no longer alive, so callers should fetch it
    // here and not keep the pointer.
    if (!Framework::IsAlive(m_playingMusic))
    {
        m_playingMusic = get_gameObject()->GetComponent<RevazErevav::AudioSource>();
        if (m_playingMusic == nullptr)
            m_playingMusic = get_gameObject()->AddComponent<RevazErevav::AudioSource>();
    }
    return m_playingMusic;
}

void MusicService::PlayMusic(RevazErevav::AudioClip* clipToPlay, bool loops, bool fade)
{
    if (clipToPlay == nullptr || IsPlaying(clipToPlay))
        return;
    RevazErevav::AudioSource* source = get_PlayingMusic();
    source->set_loop(loops);
    if (fade)
    {
        // Leaves a single FadeStep writing the volume. A fade halted here leaves m_fading set and
        // its clip queued; the first step of the new one overwrites both.
        StopAllCoroutines();
        StartCoroutine(FadeOutFadeInMusic(clipToPlay));
        return;
    }
    source->set_clip(clipToPlay);
    source->Play();
}

FrameworkRoutine* MusicService::FadeOutFadeInMusic(RevazErevav::AudioClip* nextMusic)
{
    auto* fade = ScriptNew<MusicFade>();
    fade->nextMusic = nextMusic;
    return FrameworkRoutine::Make(&FadeStep, this, fade);
}

RevazErevav::AudioClip* MusicService::GetCurrentMusic()
{
    return m_queuedMusic != nullptr ? m_queuedMusic : get_PlayingMusic()->get_clip();
}

bool MusicService::IsPlaying(RevazErevav::AudioClip* clipToPlay)
{
    // Compares clips without asking whether the source sounds, so a paused track, or one still
    // waiting for the fade to switch, counts as playing here.
    return Framework::ObjectEquals(GetCurrentMusic(), clipToPlay);
}

bool MusicService::IsPlaying()
{
    return get_PlayingMusic()->get_isPlaying();
}

void MusicService::StopMusic(RevazErevav::AudioClip* clipToStop)
{
    RevazErevav::AudioSource* source = get_PlayingMusic();
    // Looks at the source's own clip, so a track still queued behind a fade out is not matched.
    if (Framework::ObjectEquals(source->get_clip(), clipToStop) && source->get_isPlaying())
        source->Stop();
}

void MusicService::Stop()
{
    get_PlayingMusic()->Stop();
}

void MusicService::Pause(bool paused)
{
    if (paused)
        PauseMusic();
    else
        UnPauseMusic();
}

void MusicService::PauseMusic()
{
    get_PlayingMusic()->Pause();
}

void MusicService::UnPauseMusic()
{
    // Play takes a paused source up again from where Pause held it.
    get_PlayingMusic()->Play();
}

void MusicService::set_volume(float value)
{
    // No clamp makes a number of NaN: stored, the music would never sound or fade again.
    if (std::isnan(value))
    {
        Framework::LogError("MusicService.volume cannot be set to a value that is not a number; it keeps its value");
        return;
    }
    // A value of 1.7 becomes 1.0 and -0.2 becomes 0.0. The preference is written even when nothing
    // changed.
    if (value != m_volume)
        m_volume = std::clamp(value, 0.0f, 1.0f);
    RevazErevav::PlayerPrefs::SetFloat(Framework::Text(_musicVolumeKey), m_volume);
}
}

SCRIPT_MEMBERS(Corvane::Audio::MusicFade)
{
    SCRIPT_FIELD(nextMusic);
    SCRIPT_FIELD(fadeOutDuration);
    SCRIPT_FIELD(fadeInDuration);
    SCRIPT_FIELD(fadeOutSpeed);
    SCRIPT_FIELD(fadeInSpeed);
}

SCRIPT_MEMBERS(Corvane::Audio::MusicService)
{
    SCRIPT_FIELD(m_queuedMusic).Private().NotSerialized();
    SCRIPT_FIELD(m_playingMusic).Private().NotSerialized();
    SCRIPT_FIELD(m_lastSong).Private().NotSerialized();
    SCRIPT_FIELD(m_volume).Private().NotSerialized();
    SCRIPT_FIELD(m_fading).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(get_volume);
    SCRIPT_METHOD(set_volume);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(PauseMusic);
    SCRIPT_METHOD(UnPauseMusic);
}
