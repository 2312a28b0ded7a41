/*
 * Keeps an audio source's volume at its own level times the shared effects volume, and silences it
 * while the game is paused. Awake records the source's level before Start scales it, so that order
 * matters. Start and OnDestroy bracket the volume subscription, while OnEnable and OnDisable
 * bracket the pause one.
 */
#include "Game/Presentation/Audio/CvAudioSource.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/Audio/AudioManager.h"

namespace Corvane::Audio
{
namespace
{
void CallHandlePauseEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<CvAudioSource*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}

void CallOnVolumeChanged(const CvCallback& callback, float volume)
{
    static_cast<CvAudioSource*>(callback.target)->OnVolumeChanged(volume);
}
}

RevazErevav::AudioSource* CvAudioSource::Source()
{
    return Framework::Required(get_gameObject()->GetComponent<RevazErevav::AudioSource>());
}

void CvAudioSource::Reset()
{
    RevazErevav::AudioSource* source = Source();
    source->set_bypassEffects(true);
    source->set_bypassListenerEffects(true);
    source->set_bypassReverbZones(true);
    source->set_minDistance(3.0f);
    source->set_maxDistance(20.0f);
    source->set_rolloffMode(RevazErevav::AudioRolloffMode::Linear);
}

void CvAudioSource::Awake()
{
    originalVolume = Source()->get_volume();
}

void CvAudioSource::Start()
{
    AudioManager::add_VolumeChanged(CvCallback::Make(&CallOnVolumeChanged, this));
    // With a recorded level of 0.8 and an effects volume of 0.5 the source plays at 0.4.
    Source()->set_volume(originalVolume * AudioManager::get_volume());
}

void CvAudioSource::OnVolumeChanged(float volume)
{
    // Scales from the recorded level, not the current one; otherwise successive changes would
    // multiply up and a volume of 0 could not be undone.
    Source()->set_volume(originalVolume * volume);
}

void CvAudioSource::OnDestroy()
{
    AudioManager::remove_VolumeChanged(CvCallback::Make(&CallOnVolumeChanged, this));
}

void CvAudioSource::OnEnable()
{
    if (disableOnGamePause)
        EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&CallHandlePauseEvent, this));
}

void CvAudioSource::OnDisable()
{
    // Tests the same flag as OnEnable, so the flag has to keep its value in between for the two
    // calls to pair up.
    if (disableOnGamePause)
        EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&CallHandlePauseEvent, this));
}

void CvAudioSource::HandlePauseEvent(PauseEvent* pauseEvent)
{
    Framework::Required(pauseEvent);
    RevazErevav::AudioSource* source = Source();
    // Both flags must agree: paused with get_pauseTobbin set stops the source, neither set
    // restarts it, and a mixed event changes nothing.
    if (pauseEvent->get_paused() && pauseEvent->get_pauseTobbin())
    {
        if (source->get_isPlaying() && !m_isAudioActive)
        {
            // Remembers that the pause did the stopping, so a source that was already silent is
            // not started when the game resumes.
            m_isAudioActive = true;
            source->Stop();
        }
    }
    else if (!pauseEvent->get_paused() && !pauseEvent->get_pauseTobbin())
    {
        if (!source->get_isPlaying() && m_isAudioActive)
        {
            m_isAudioActive = false;
            source->Play();
        }
    }
}
}

SCRIPT_MEMBERS(Corvane::Audio::CvAudioSource)
{
    SCRIPT_FIELD(disableOnGamePause);
    SCRIPT_FIELD(originalVolume).NotSerialized();
    SCRIPT_FIELD(m_isAudioActive).Private().NotSerialized();
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandlePauseEvent);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_loop);
    SCRIPT_METHOD(set_loop);
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(set_clip);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(Pause);
}
