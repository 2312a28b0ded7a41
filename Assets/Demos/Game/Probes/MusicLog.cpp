/*
 * Polls the music service's source each frame and logs its clip, playing state and volume when
 * they differ from what was last logged. Two volumes are remembered: the one of the frame before,
 * to tell whether a fade has settled, and the one last written.
 */
#include "Assets/Demos/Game/Probes/MusicLog.h"

#include <string>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"

void MusicLog::Awake()
{
    // Applies to the whole game object, so its other components stay across scene loads too.
    RevazErevav::Object::DontDestroyOnLoad(get_gameObject());
}

void MusicLog::Update()
{
    if (!ServiceLocator::get_isEnabled())
        return;
    auto* music = ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>();
    if (music == nullptr)
        return;
    RevazErevav::AudioSource* source = music->get_PlayingMusic();
    RevazErevav::AudioClip* clip = source->get_clip();
    const bool playing = source->get_isPlaying();
    const float volume = source->get_volume();
    // Volumes of 1.0, 0.8, 0.5 and 0.5 log at the second 0.5, the first frame equal to the one
    // before. A change of clip or playing state logs at once, with whatever volume the fade has
    // then.
    const bool settled = volume == m_lastVolume;
    m_lastVolume = volume;
    if (Framework::ObjectEquals(clip, m_clip) && playing == m_playing && !(settled && volume != m_loggedVolume))
        return;
    m_clip = clip;
    m_playing = playing;
    m_loggedVolume = volume;
    const std::string name = clip != nullptr ? Framework::Utf8(clip->get_name()) : "none";
    RevazErevav::Debug::Log(Framework::Text("MusicSource: " + name + " playing " + (playing ? "True" : "False") +
                                            " volume " + ScriptRuntime::FormatFloat(volume, "F2")));
}

SCRIPT_MEMBERS(MusicLog)
{
    SCRIPT_FIELD(m_clip).Private().NotSerialized();
    SCRIPT_FIELD(m_playing).Private().NotSerialized();
    SCRIPT_FIELD(m_loggedVolume).Private().NotSerialized();
    SCRIPT_FIELD(m_lastVolume).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
