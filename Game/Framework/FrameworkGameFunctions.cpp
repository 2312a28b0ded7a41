#include "Game/Framework/FrameworkGameFunctions.h"

#include "Game/Framework/FrameworkSupport.h"

namespace
{
FrameworkGameFunctions g_Functions;
}

FrameworkGameFunctions SetFrameworkGameFunctions(const FrameworkGameFunctions* functions)
{
    const FrameworkGameFunctions previous = g_Functions;
    g_Functions = functions != nullptr ? *functions : FrameworkGameFunctions{};
    return previous;
}

namespace FrameworkGame
{
bool PlayOneShot(RevazErevav::AudioClip* clip)
{
    return CallInstalled<&FrameworkGameFunctions::playOneShot>(g_Functions, "AudioManager.PlayOneShot", clip);
}

bool AudioDisabled()
{
    return CallInstalled<&FrameworkGameFunctions::audioDisabled>(g_Functions, "AudioManager.audioDisabled");
}

RevazErevav::Component* ButtonKeysOf(RevazErevav::GameObject* gameObject)
{
    return CallInstalled<&FrameworkGameFunctions::buttonKeysOf>(g_Functions, "CvUIButtonKeys lookup", gameObject);
}

void SelectButtonKeys(RevazErevav::Component* buttonKeys)
{
    CallInstalled<&FrameworkGameFunctions::selectButtonKeys>(g_Functions, "CvUIButtonKeys.Select", buttonKeys);
}
}
