/*
 * Joins the audio classes to the engine's IAudio interface. RegisterAudioModule registers the
 * classes, then installs one static AudioModule that the rest of the engine calls through.
 * Per-frame calls go on to the manager while its kit system runs, and pause and settings go on to
 * a manager without one too. Clips are made as engine objects, then filled from a download, and
 * destroyed again when filling fails. Filter units cross the interface as opaque AudioDSPUnit
 * pointers.
 */
#include "Runtime/audio/AudioModule.h"

#include <string>

#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioCustomFilter.h"
#include "Runtime/audio/AudioFilters.h"
#include "Runtime/audio/AudioListener.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioReverbZone.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/audio/VideoTexture.h"
#include "Runtime/audio/WebCamTexture.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/WWW.h"

namespace audio_module
{
// Null both when no manager is loaded and when its kit system does not exist, so the per-frame
// calls below do nothing in either case.
AudioManager* RunningAudioManager()
{
    AudioManager* manager = GetAudioManagerPointer();
    return manager != nullptr && manager->GetFMODSystem() != nullptr ? manager : nullptr;
}

AudioClip* NewAudioClip()
{
    return static_cast<AudioClip*>(CreateObjectOfClass(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

class AudioModule final : public IAudio
{
public:
    // Goes to the manager even without a kit system, unlike the two updates below.
    void SetPause(bool pause) override
    {
        if (AudioManager* manager = GetAudioManagerPointer())
            manager->SetPause(pause);
    }
    void FixedUpdate() override
    {
        if (AudioManager* manager = RunningAudioManager())
            manager->FixedUpdate();
    }
    void Update() override
    {
        if (AudioManager* manager = RunningAudioManager())
            manager->Update();
    }
    void StopVideoTextures() override { BaseVideoTexture::StopVideoTextures(); }
    void UpdateVideoTextures() override { BaseVideoTexture::UpdateVideoTextures(); }
    void PauseVideoTextures() override { BaseVideoTexture::PauseVideoTextures(); }
    // The caller gets a filled clip or null: a clip whose stream could not be opened is destroyed
    // here, so no half-made object stays behind.
    Object* CreateAudioClipFromWWW(WWW& request, bool is3D, bool streaming, bool compressed, int type) override
    {
        AudioClip* clip = NewAudioClip();
        // Set before InitStream, so that the choice between 2D and 3D is in place when the stream
        // is opened.
        clip->Set3D(is3D);
        if (!clip->InitStream(&request, streaming, compressed, type))
        {
            DestroySingleObject(clip);
            return nullptr;
        }
        return clip;
    }
    Object* CreateAudioClipOGGFromWWW(WWW& request) override
    {
        AudioClip* clip = NewAudioClip();
        // A clip from memory has no asset name, so it takes the last part of the download's
        // address.
        clip->SetName(GetLastPathNameComponent(request.GetUrl()).c_str());
        if (!clip->InitFromMemory(request.GetData(), request.GetSize(), false, false, AudioClip::kCompressedInMemory,
                                  SoundKit::kTypeOggVorbis, SoundKit::kFormatPcm16))
        {
            DestroySingleObject(clip);
            return nullptr;
        }
        return clip;
    }
    // The leading :: picks the free function; without it the method would call itself without end.
    bool IsAudioFormatSupported(const std::string& extension) override { return ::IsAudioFormatSupported(extension); }
    AudioDSPUnit* GetOrCreateFilterDSP(AudioCustomFilter& filter) override { return ToUnit(filter.GetOrCreateDSP()); }
    AudioCustomFilter* CreateAudioCustomFilter(ScriptBehaviour& behaviour) override
    {
        return new AudioCustomFilter(&behaviour);
    }
    // Unlike GetOrCreateFilterDSP this makes no unit, so the result may be null;
    // SetFilterDSPBypass accepts that null.
    AudioDSPUnit* GetFilterDSP(AudioCustomFilter& filter) override { return ToUnit(filter.GetDSP()); }
    void SetFilterDSPBypass(AudioDSPUnit* unit, bool bypass) override
    {
        if (unit != nullptr)
            reinterpret_cast<SoundKit::DSP*>(unit)->setBypass(bypass);
    }
    // New settings take the same path as loaded ones, the manager's AwakeFromLoad, with the mode
    // handed over as a plain integer.
    void ApplyAudioSettings(int awakeMode) override
    {
        if (AudioManager* manager = GetAudioManagerPointer())
            manager->AwakeFromLoad(static_cast<AwakeFromLoadMode>(awakeMode));
    }
    void DestroyAudioCustomFilter(AudioCustomFilter* filter) override { delete filter; }

private:
    // Changes the pointer's type and not its address; SetFilterDSPBypass casts it back. A null
    // unit stays null.
    static AudioDSPUnit* ToUnit(SoundKit::DSP* unit) { return reinterpret_cast<AudioDSPUnit*>(unit); }
};
}  // namespace audio_module

void RegisterAudioModule()
{
    AudioManager::RegisterClassCallbacks();
    AudioListener::RegisterClassCallbacks();
    AudioSource::RegisterClassCallbacks();
    AudioClip::RegisterClassCallbacks();
    AudioBehaviour::RegisterClassCallbacks();
    AudioReverbFilter::RegisterClassCallbacks();
    AudioHighPassFilter::RegisterClassCallbacks();
    AudioChorusFilter::RegisterClassCallbacks();
    AudioReverbZone::RegisterClassCallbacks();
    AudioEchoFilter::RegisterClassCallbacks();
    AudioLowPassFilter::RegisterClassCallbacks();
    AudioDistortionFilter::RegisterClassCallbacks();
    AudioFilter::RegisterClassCallbacks();
    WebCamTexture::RegisterClassCallbacks();
    // The module lives from here to process exit.
    static audio_module::AudioModule module;
    // Installed last, so that whoever reaches the module finds the classes it creates already
    // registered.
    SetIAudio(&module);
}
