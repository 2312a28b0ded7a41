// Plays its sound when a transition of its name starts on the same object.
#pragma once

#include "ScriptEngine/Audio.h"

class CvTransitionSound : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvTransitionSound, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvTransitionSound")
public:
    void OnTransitionStart(ScriptString* nameOfStartedTransition);

    ScriptString* m_playOnTransitionName = nullptr;
    RevazErevav::AudioClip* m_audioToPlay = nullptr;
};
