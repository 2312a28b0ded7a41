// The options screen's music-volume bar: a move of the bar past 0.1 sets the music's volume.
#pragma once

#include "Game/Framework/UI/CvUIProgBar.h"
#include "Game/Presentation/Audio/MusicService.h"

namespace Corvane::Audio
{
class MusicVolumeBar : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MusicVolumeBar, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Audio", "MusicVolumeBar")
public:
    void Awake();
    void Start();
    void Update();

private:
    MusicService* m_music = nullptr;
    ::CvUIProgBar* m_volumeBar = nullptr;
};
}
