/*
 * Links the volume bar and the music service by polling. Start needs the bar found in Awake and
 * sets it to the current volume, so the first Update normally sees no difference to act on.
 */
#include "Game/Presentation/Audio/MusicVolumeBar.h"

#include <cmath>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/UI/CvUIProgBar.h"
#include "Game/Presentation/Audio/MusicService.h"

namespace Corvane::Audio
{
void MusicVolumeBar::Awake()
{
    m_volumeBar = get_gameObject()->GetComponent<::CvUIProgBar>();
}

void MusicVolumeBar::Start()
{
    m_music = Framework::Required(ServiceLocator::get_Get())->GetService<MusicService>();
    Framework::Required(m_volumeBar)->set_pctFull(Framework::Required(m_music)->get_volume());
}

void MusicVolumeBar::Update()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    const float fill = Framework::Required(m_volumeBar)->get_pctFull();
    // With the music at 0.5, a fill of 0.55 is ignored, while 0.65 becomes the new volume.
    if (std::fabs(fill - Framework::Required(m_music)->get_volume()) >= 0.1f)
        m_music->set_volume(fill);
}
}

SCRIPT_MEMBERS(Corvane::Audio::MusicVolumeBar)
{
    SCRIPT_FIELD(m_music).Private().NotSerialized();
    SCRIPT_FIELD(m_volumeBar).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
