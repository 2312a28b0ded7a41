/*
 * Looks clips up by name in a cache and goes to the resources folder on a miss. GetClip fills the
 * map that UnloadClip and UnloadAll empty; they share its lower-cased keys, so a clip can be
 * unloaded under any casing of its name.
 */
#include "Game/Presentation/Audio/SimpleAudioResources.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Resources.h"

namespace Corvane::Audio
{
RevazErevav::AudioClip* SimpleAudioResources::GetClip(ScriptString* clipName)
{
    if (clipName == nullptr || Framework::Utf8(clipName).empty())
    {
        Framework::LogWarning("Clip name is null or empty");
        return nullptr;
    }
    ScriptString* key = Framework::LowerInvariant(clipName);
    if (RevazErevav::AudioClip** cached = m_clipsByName.Find(key))
        return *cached;
    // The path keeps the caller's casing though the key does not: with root "Audio", "Boom" loads
    // "Audio/Boom", and a later "BOOM" finds that entry.
    auto* clip = RevazErevav::Resources::Load<RevazErevav::AudioClip>(
        Framework::Text(Framework::Utf8(resourceRoot) + "/" + Framework::Utf8(clipName)));
    // A failed load is not cached, so the next request for that name tries again.
    if (clip != nullptr)
        m_clipsByName.Set(key, clip);
    return clip;
}

bool SimpleAudioResources::UnloadClip(ScriptString* clipName)
{
    if (clipName == nullptr || Framework::Utf8(clipName).empty())
    {
        Framework::LogWarning("Clip name is null or empty");
        return false;
    }
    ScriptString* key = Framework::LowerInvariant(clipName);
    RevazErevav::AudioClip** cached = m_clipsByName.Find(key);
    if (cached == nullptr)
        return false;
    RevazErevav::AudioClip* clip = *cached;
    // Without this removal a later GetClip would hand out the unloaded clip.
    m_clipsByName.Remove(key);
    RevazErevav::Resources::UnloadAsset(clip);
    return true;
}

void SimpleAudioResources::UnloadAll()
{
    // Taken before the loop because its body removes from the map.
    const auto entries = m_clipsByName.Entries();
    for (const auto& entry : entries)
    {
        m_clipsByName.Remove(entry.first);
        RevazErevav::Resources::UnloadAsset(entry.second);
    }
}
}

SCRIPT_MEMBERS(Corvane::Audio::SimpleAudioResources)
{
    SCRIPT_FIELD(resourceRoot);
    SCRIPT_METHOD(GetClip);
    SCRIPT_METHOD(UnloadClip);
    SCRIPT_METHOD(UnloadAll);
}
