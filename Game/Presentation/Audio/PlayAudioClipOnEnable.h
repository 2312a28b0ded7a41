// Plays a clip each time its object is enabled.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Audio
{
class PlayAudioClipOnEnable : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PlayAudioClipOnEnable, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Audio",
                 "PlayAudioClipOnEnable")
public:
    void OnEnable();

    RevazErevav::AudioClip* m_clip = nullptr;
};
}
