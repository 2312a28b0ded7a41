// A row of the audio table: a sound's id and its clip.
#pragma once

#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
class AudioSingletonData : public ScriptObject
{
    SCRIPT_CLASS(AudioSingletonData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "AudioSingletonData")
public:
    AudioSingletonEnum m_id = AudioSingletonEnum::Death;
    RevazErevav::AudioClip* m_clip = nullptr;
};
}
