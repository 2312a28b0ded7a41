// Plays a sound of the audio table at start.
#pragma once

#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class AutoplayAudio : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoplayAudio, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "AutoplayAudio")
public:
    // The table's repeating form of `audioToAutoplay`.
    void Start();

    AudioSingletonEnum audioToAutoplay = AudioSingletonEnum::Death;
};
}
