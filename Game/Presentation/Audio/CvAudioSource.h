// A scene audio source that follows the effects volume and stops and restarts with the game's
// pause.
#pragma once

#include "Game/Events/EventTypes.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Audio
{
class CvAudioSource : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvAudioSource, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Audio", "CvAudioSource")
public:
    // The source's defaults for a 2D effect in the editor.
    void Reset();
    void Awake();
    void Start();
    void OnDestroy();
    void OnEnable();
    void OnDisable();
    void HandlePauseEvent(PauseEvent* pauseEvent);
    void OnVolumeChanged(float volume);

    bool get_isPlaying() { return Source()->get_isPlaying(); }
    bool get_loop() { return Source()->get_loop(); }
    void set_loop(bool value) { Source()->set_loop(value); }
    RevazErevav::AudioClip* get_clip() { return Source()->get_clip(); }
    void set_clip(RevazErevav::AudioClip* value) { Source()->set_clip(value); }
    void Play() { Source()->Play(); }
    void Stop() { Source()->Stop(); }
    void Pause() { Source()->Pause(); }

    bool disableOnGamePause = true;
    float originalVolume = 1.0f;

private:
    RevazErevav::AudioSource* Source();
    bool m_isAudioActive = false;
};
}
