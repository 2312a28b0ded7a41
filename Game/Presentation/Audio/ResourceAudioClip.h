// A clip named for the resources folder, loaded on demand.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Audio
{
class ResourceAudioClip : public ScriptObject
{
    SCRIPT_CLASS(ResourceAudioClip, ScriptObject, kGameAssemblyName, "Corvane.Audio", "ResourceAudioClip")
public:
    ScriptString* get_clipName() const { return m_clipName; }
    // Warns when the resources have no clip of the name.
    RevazErevav::AudioClip* GetAudioClip();
    bool UnloadAudioClip();
    bool PlayOneShot(bool unloadOnDone);

    ScriptString* m_clipName = nullptr;
};
}
