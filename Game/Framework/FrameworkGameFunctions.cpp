#include "Game/Framework/FrameworkGameFunctions.h"

#include <atomic>
#include <string>

#include "Game/Framework/FrameworkSupport.h"

namespace
{
FrameworkGameFunctions g_Functions;

// The operation when installed; otherwise null, after logging its absence once.
template <class F>
F* Installed(F* function, std::atomic<bool>& logged, const char* operation)
{
    if (function == nullptr && !logged.exchange(true))
        Framework::LogError(std::string(operation) + " not available");
    return function;
}
}

void SetFrameworkGameFunctions(const FrameworkGameFunctions* functions)
{
    g_Functions = functions != nullptr ? *functions : FrameworkGameFunctions{};
}

namespace FrameworkGame
{
bool PlayOneShot(RevazErevav::AudioClip* clip)
{
    static std::atomic<bool> logged{false};
    auto* play = Installed(g_Functions.playOneShot, logged, "AudioManager.PlayOneShot");
    return play != nullptr && play(clip);
}

bool AudioDisabled()
{
    static std::atomic<bool> logged{false};
    auto* disabled = Installed(g_Functions.audioDisabled, logged, "AudioManager.audioDisabled");
    return disabled != nullptr && disabled();
}

RevazErevav::Component* ButtonKeysOf(RevazErevav::GameObject* gameObject)
{
    static std::atomic<bool> logged{false};
    auto* lookup = Installed(g_Functions.buttonKeysOf, logged, "CvUIButtonKeys lookup");
    return lookup != nullptr ? lookup(gameObject) : nullptr;
}

void SelectButtonKeys(RevazErevav::Component* buttonKeys)
{
    static std::atomic<bool> logged{false};
    if (auto* select = Installed(g_Functions.selectButtonKeys, logged, "CvUIButtonKeys.Select"))
        select(buttonKeys);
}
}
