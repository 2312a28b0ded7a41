// Clips by name under a resources folder, cached under the lower-cased name.
#pragma once

#include "Game/Framework/InsertionOrderedMap.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Audio
{
class SimpleAudioResources : public ScriptObject
{
    SCRIPT_CLASS(SimpleAudioResources, ScriptObject, kGameAssemblyName, "Corvane.Audio", "SimpleAudioResources")
public:
    RevazErevav::AudioClip* GetClip(ScriptString* clipName);
    // False when the name is null, empty or not cached.
    bool UnloadClip(ScriptString* clipName);
    void UnloadAll();

    // Holds just clips that did load; look up with a lower-cased key.
    InsertionOrderedMap<ScriptString*, RevazErevav::AudioClip*, ScriptStringEqual> m_clipsByName;
    // Joined to the clip name with "/" on a cache miss; clips already cached ignore a change.
    ScriptString* resourceRoot = nullptr;
};
}
