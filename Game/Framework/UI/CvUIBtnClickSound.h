// Plays a sound on every click of the button on its object, while enabled.
#pragma once

#include "Game/Framework/UI/CvUIBtn.h"
#include "ScriptEngine/Audio.h"

class CvUIBtnClickSound : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvUIBtnClickSound, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvUIBtnClickSound")
public:
    void OnEnable();
    void OnDisable();
    void PlaySound();

    RevazErevav::AudioClip* m_clickedSfx = nullptr;
    CvUIBtn* m_button = nullptr;
};
