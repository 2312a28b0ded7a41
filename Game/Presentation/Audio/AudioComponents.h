// Scene components of the game's sound layer: CvAudioSource (a scene audio source that follows the
// effects volume and stops and restarts with the game's pause), PlayAudioClipOnEnable, and
// ResourceAudioClip (a clip named for the resources folder).
#pragma once

#include "Game/Events/EventRecords.h"
#include "Game/Presentation/Audio/AudioManager.h"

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

class PlayAudioClipOnEnable : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PlayAudioClipOnEnable, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Audio",
                 "PlayAudioClipOnEnable")
public:
    void OnEnable();

    RevazErevav::AudioClip* m_clip = nullptr;
};

class ResourceAudioClip : public ScriptObject
{
    SCRIPT_CLASS(ResourceAudioClip, ScriptObject, kGameAssemblyName, "Corvane.Audio", "ResourceAudioClip")
public:
    ScriptString* get_clipName() const { return m_clipName; }
    // Warns when the resources have no clip of the name.
    RevazErevav::AudioClip* GetAudioClip();
    bool UnloadAudioClip();
    bool PlayOneShot(bool unloadOnDone);

    ScriptString* m_clipName = nullptr;
};
}
