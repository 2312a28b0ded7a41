/*
 * Samples the music service at a fixed frame interval and logs the clip, volume and playing state.
 * It keeps no state of its own: the service is looked up again for every sample, so one that is
 * registered late or replaced is picked up.
 */
#include "Game/Demo/MusicProbe.h"

#include "Game/Framework/ServiceLocator.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

void MusicProbe::Awake()
{
    DontDestroyOnLoad(get_gameObject());
}

void MusicProbe::Update()
{
    const int32_t frame = RevazErevav::Time::get_frameCount();
    // Uses the engine's frame count, not one kept here: frame 120 passes and 121 does not,
    // whenever the probe woke. Without a locator the sample is skipped.
    if (frame % 60 != 0 || ServiceLocator::get_Get() == nullptr)
        return;
    auto* music = ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>();
    if (music == nullptr)
        return;
    RevazErevav::AudioSource* source = music->get_PlayingMusic();
    RevazErevav::AudioClip* clip = source->get_clip();
    Framework::LogInfo("Music at frame " + std::to_string(frame) + ": " +
                       (clip != nullptr ? Framework::Utf8(clip->get_name()) : std::string("none")) + " volume " +
                       ScriptRuntime::FormatFloat(source->get_volume(), "") + " playing " +
                       (source->get_isPlaying() ? "True" : "False"));
}

SCRIPT_MEMBERS(MusicProbe)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
