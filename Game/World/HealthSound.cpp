/*
 * Plays a looping warning from two inputs: health changes decide whether it is wanted, cut scenes
 * only interrupt it. Awake finds the health and audio components, and OnEnable and OnDisable add
 * and remove the two callbacks. The free functions turn each callback into a member call, and both
 * handlers then act on the audio source, sharing m_isSoundActive.
 */
#include "Game/World/HealthSound.h"

#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/World/GameplayScenePresenter.h"

namespace Corvane::Speck
{
namespace
{
// The cast holds because OnEnable registers this function with a HealthSound as target.
void HealthChanged(const CvCallback& callback, float current, float maximum)
{
    static_cast<HealthSound*>(callback.target)->HandleHealthChange(current, maximum);
}

void CinematicChanged(const CvCallback& callback, bool showing)
{
    static_cast<HealthSound*>(callback.target)->OnGameplayCinematic(showing);
}
}

void HealthSound::Awake()
{
    m_health = GetComponent<HealthController>();
    m_audio = GetComponent<Corvane::Audio::CvAudioSource>();
    m_isSoundActive = false;
    // Without either part the warning has nothing to follow or nothing to play: reported once
    // here, and the handlers leave it silent.
    const std::string owner = Framework::Utf8(get_gameObject()->get_name());
    if (m_health == nullptr)
        Framework::LogError(Framework::RealTimeAndBlank() + "HealthSound on " + owner + " has no HealthController.");
    if (m_audio == nullptr)
    {
        Framework::LogError(Framework::RealTimeAndBlank() + "HealthSound on " + owner + " has no CvAudioSource.");
        return;
    }
    m_audio->Stop();
}

void HealthSound::OnEnable()
{
    if (m_health != nullptr)
        m_health->add_HealthChangedEvent(CvCallback::Make(&HealthChanged, this));
    // Outside the gameplay scene there is no cut scene to follow.
    if (GameplayScenePresenter* presenter = GameplayScenePresenter::get_instance())
        presenter->add_ShowingCinematic(CvCallback::Make(&CinematicChanged, this));
}

void HealthSound::OnDisable()
{
    // Tested with IsAlive, not just for null as in OnEnable, because the controller may have been
    // destroyed first. The callback is built again from the same function and target, as no handle
    // to the registered one is kept.
    if (Framework::IsAlive(m_health))
        m_health->remove_HealthChangedEvent(CvCallback::Make(&HealthChanged, this));
    if (GameplayScenePresenter* presenter = GameplayScenePresenter::get_instance())
        presenter->remove_ShowingCinematic(CvCallback::Make(&CinematicChanged, this));
}

// Takes a loop flag and is called only by the handlers; it is not among the script methods
// registered below. Both callers check m_audio first.
void HealthSound::Start(bool loop)
{
    m_audio->set_loop(loop);
    m_audio->Play();
}

void HealthSound::Silence()
{
    m_audio->set_loop(false);
    m_audio->Stop();
}

void HealthSound::HandleHealthChange(float newHealth, float)
{
    if (m_audio == nullptr)
        return;
    // With kLastUnit at 1.00001, health 2 silences the warning, 1 starts it, 0.5 keeps it and 0
    // silences it again. The small excess lets a 1 with a rounding error still count.
    if (newHealth > kLastUnit || newHealth <= 0.0f)
    {
        if (m_audio->get_isPlaying())
        {
            Silence();
            m_isSoundActive = false;
        }
    }
    else if (!m_audio->get_isPlaying())
    {
        Start(true);
        m_isSoundActive = true;
    }
}

void HealthSound::OnGameplayCinematic(bool showingCinematic)
{
    if (!m_isSoundActive || m_audio == nullptr)
        return;
    // m_isSoundActive stays true while the cut scene mutes the source; that is how the call with
    // false knows there is a warning to bring back.
    if (showingCinematic)
    {
        if (m_audio->get_isPlaying())
            Silence();
    }
    else if (!m_audio->get_isPlaying())
        Start(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::HealthSound)
{
    SCRIPT_FIELD(m_health).Private();
    SCRIPT_FIELD(m_audio).Private();
    SCRIPT_FIELD(m_isSoundActive).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandleHealthChange);
    SCRIPT_METHOD(OnGameplayCinematic);
}
