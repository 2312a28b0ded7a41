// An audio module that records the player's calls of it, installed in place of the real one for
// its scope. Each call goes to `record` by name; onFixedUpdate and onUpdate run in the fixed step's
// and the frame's calls, so a test can act at those points of the player's frame.
#pragma once

#include <string>

#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"

class ScopedRecordingAudio : public IAudio
{
public:
    explicit ScopedRecordingAudio(void (*record)(const std::string& call)) : m_Record(record), m_Previous(GetIAudio())
    {
        SetIAudio(this);
    }
    ~ScopedRecordingAudio() { SetIAudio(m_Previous); }
    ScopedRecordingAudio(const ScopedRecordingAudio&) = delete;
    ScopedRecordingAudio& operator=(const ScopedRecordingAudio&) = delete;

    void FixedUpdate() override
    {
        m_Record("audio fixed update");
        if (onFixedUpdate != nullptr)
            onFixedUpdate();
    }
    void Update() override
    {
        m_Record("audio update");
        if (onUpdate != nullptr)
            onUpdate();
    }
    void UpdateVideoTextures() override { m_Record("video textures update"); }
    void SetPause(bool pause) override { m_Record(pause ? "audio pause" : "audio resume"); }
    void StopVideoTextures() override { m_Record("video textures stop"); }
    void PauseVideoTextures() override { m_Record("video textures pause"); }

    Object* CreateAudioClipFromWWW(WWW&, bool, bool, bool, int) override { return nullptr; }
    Object* CreateAudioClipOGGFromWWW(WWW&) override { return nullptr; }
    bool IsAudioFormatSupported(const std::string&) override { return false; }
    AudioDSPUnit* GetOrCreateFilterDSP(AudioCustomFilter&) override { return nullptr; }
    AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour&) override { return nullptr; }
    AudioDSPUnit* GetFilterDSP(AudioCustomFilter&) override { return nullptr; }
    void SetFilterDSPBypass(AudioDSPUnit*, bool) override {}
    void ApplyAudioSettings(int) override {}
    void DestroyAudioCustomFilter(AudioCustomFilter*) override {}

    void (*onFixedUpdate)() = nullptr;
    void (*onUpdate)() = nullptr;

private:
    void (*m_Record)(const std::string& call);
    IAudio* m_Previous;
};
