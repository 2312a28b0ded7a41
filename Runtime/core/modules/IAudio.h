// IAudio: what the player loop, the player's pause and the web requests ask of the audio
// without depending on it. The audio module registers one instance when its classes are
// registered (SetIAudio); GetIAudio() is null without the audio.
#pragma once

#include <string>

class Object;
class WWW;

class IAudio
{
public:
    virtual void SetPause(bool pause) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    // A clip reading the download (streamed while it arrives when asked), or none after the
    // clip's logged refusal.
    virtual Object* CreateAudioClipFromWWW(WWW& request, bool is3D, bool streaming, bool compressed, int type) = 0;
    // A 2D Ogg Vorbis clip made from the downloaded bytes, named after the URL's last component.
    virtual Object* CreateAudioClipOGGFromWWW(WWW& request) = 0;
    virtual bool IsAudioFormatSupported(const std::string& extension) = 0;
    // Applies the audio settings again (the manager's AwakeFromLoad).
    virtual void ApplyAudioSettings(int awakeMode) = 0;

protected:
    ~IAudio() = default;
};
