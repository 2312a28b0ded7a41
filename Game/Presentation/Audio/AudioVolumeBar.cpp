/*
 * Ties a progress bar to the effects volume: Awake finds the bar, Start fills it from the manager,
 * and Update polls it and writes larger moves back.
 */
#include "Game/Presentation/Audio/AudioVolumeBar.h"

#include <cmath>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/UI/CvUIProgBar.h"
#include "Game/Presentation/Audio/AudioManager.h"

namespace Corvane::Speck
{
namespace
{
using Corvane::Audio::AudioManager;

bool ActiveInHierarchy(RevazErevav::Component* component)
{
    return component->get_gameObject()->get_activeInHierarchy();
}
}

void AudioVolumeBar::Awake()
{
    m_volumeBar = get_gameObject()->GetComponent<CvUIProgBar>();
}

void AudioVolumeBar::Start()
{
    Framework::Required(m_volumeBar)->set_pctFull(AudioManager::get_volume());
}

void AudioVolumeBar::Update()
{
    if (!ActiveInHierarchy(this))
        return;
    const float fill = Framework::Required(m_volumeBar)->get_pctFull();
    // At a volume of 0.8, a fill of 0.75 changes nothing and 0.6 is applied. The dead zone keeps
    // small moves from setting off the preview again and again.
    if (std::fabs(fill - AudioManager::get_volume()) <= 0.1f)
        return;
    AudioManager::set_volume(fill);
    AudioManager::PlayOneShot(m_volumeTestSfx);
}
}

SCRIPT_MEMBERS(Corvane::Speck::AudioVolumeBar)
{
    SCRIPT_FIELD(m_volumeTestSfx);
    SCRIPT_FIELD(m_volumeBar).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
