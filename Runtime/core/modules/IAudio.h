// IAudio: what the player loop, the player's pause, quit and level loads, the web requests and the
// script behaviours' filters ask of the audio without depending on it. The audio module registers one instance when its classes are
// registered (SetIAudio); GetIAudio() is null without the audio.
#pragma once

#include <string>

class AudioCustomFilter;
class Object;
class ScriptBehaviour;
class WWW;
// A unit of the sound kit, opaque outside the audio.
struct AudioDSPUnit;

class IAudio
{
public:
    virtual void SetPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    // The video textures: stopped at quit, updated each frame, paused before a level load.
    virtual void StopVideoTextures() = 0;
    virtual void UpdateVideoTextures() = 0;
    virtual void PauseVideoTextures() = 0;
    // A clip reading the download (streamed while it arrives when asked), or none after the
    // clip's logged refusal.
    virtual Object* CreateAudioClipFromWWW(WWW& request, bool is3D, bool streaming, bool compressed, int type) = 0;
    // A 2D Ogg Vorbis clip made from the downloaded bytes, named after the URL's last component.
    // No engine code asks for it (a script's download clip comes from CreateAudioClipFromWWW); it
    // keeps its place among the module's operations, as ApplyAudioSettings does.
    virtual Object* CreateAudioClipOGGFromWWW(WWW& request) = 0;
    virtual bool IsAudioFormatSupported(const std::string& extension) = 0;
    // A script behaviour's filter: its unit (made again after a release), a new filter (its unit
    // made at once, bypassed), the unit only when made, and the unit's bypass.
    virtual AudioDSPUnit* GetOrCreateFilterDSP(AudioCustomFilter& filter) = 0;
    virtual AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour& behaviour) = 0;
    virtual AudioDSPUnit* GetFilterDSP(AudioCustomFilter& filter) = 0;
    virtual void SetFilterDSPBypass(AudioDSPUnit* unit, bool bypass) = 0;
    // Applies the audio settings again (the manager's AwakeFromLoad).
    virtual void ApplyAudioSettings(int awakeMode) = 0;
    // The behaviour's release: the filter's unit goes first (after the mixer has left it), then
    // the filter.
    virtual void DestroyAudioCustomFilter(AudioCustomFilter* filter) = 0;

protected:
    ~IAudio() = default;
};
