// The options screen's effects-volume bar: a move of the bar past 0.1 sets the volume and plays a
// preview.
#pragma once

#include "Game/Framework/UI/CvUIProgBar.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
class AudioVolumeBar : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AudioVolumeBar, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "AudioVolumeBar")
public:
    void Awake();
    void Start();
    void Update();

    RevazErevav::AudioClip* m_volumeTestSfx = nullptr;

private:
    CvUIProgBar* m_volumeBar = nullptr;
};
}
