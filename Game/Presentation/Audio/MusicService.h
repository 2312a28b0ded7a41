// MusicService: background music through one engine audio source of its own object. It switches
// tracks at once or with a one-second fade out and in, glides the source toward the player's
// music volume (kept in the preferences) when no fade runs, and pauses and resumes the source.
#pragma once

#include "Game/Framework/FrameworkRoutine.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Audio
{
class MusicService : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MusicService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Audio", "MusicService")
public:
    void Awake();
    void Update();
    // Pauses with the application; back from it, stays paused while the gameplay is.
    void OnApplicationPause(bool paused);

    // Nothing for a missing clip or the current music; with `fade` the running fade gives way.
    void PlayMusic(RevazErevav::AudioClip* clipToPlay, bool loops, bool fade);
    // The fade out, the switch and the fade in, a step at the end of each frame.
    FrameworkRoutine* FadeOutFadeInMusic(RevazErevav::AudioClip* nextMusic);
    bool IsPlaying(RevazErevav::AudioClip* clipToPlay);
    bool IsPlaying();
    // The queued clip while a fade runs, else the source's.
    RevazErevav::AudioClip* GetCurrentMusic();
    void StopMusic(RevazErevav::AudioClip* clipToStop);
    void Stop();
    void Pause(bool paused);
    void PauseMusic();
    void UnPauseMusic();
    float get_volume() const { return m_volume; }
    // Clamped to [0, 1] and written to the preferences; the frame update glides the source.
    void set_volume(float value);
    bool get_Enabled() const { return m_volume > 0.0f; }
    // Found or added on first use.
    RevazErevav::AudioSource* get_PlayingMusic();
    void set_PlayingMusic(RevazErevav::AudioSource* value) { m_playingMusic = value; }

    static constexpr const char* _musicVolumeKey = "musicPlayerPrefVolume";
    static constexpr float kGlidePerSecond = 4.0f;

    RevazErevav::AudioClip* m_queuedMusic = nullptr;
    RevazErevav::AudioSource* m_playingMusic = nullptr;
    RevazErevav::AudioSource* m_lastSong = nullptr;
    float m_volume = 0.0f;
    bool m_fading = false;
};
}
