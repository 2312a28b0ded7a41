/*
 * Wraps the game's audio manager and button-key component in plain functions and hands out one
 * constant table of their addresses, so that framework code can call up into the game without
 * including its headers.
 */
#include "Game/Presentation/FrameworkGameInstall.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Presentation/Audio/AudioManager.h"

namespace Corvane::Speck
{
namespace
{
bool PlayOneShot(RevazErevav::AudioClip* clip)
{
    return Corvane::Audio::AudioManager::PlayOneShot(clip);
}

bool AudioDisabled()
{
    return Corvane::Audio::AudioManager::get_audioDisabled();
}

RevazErevav::Component* ButtonKeysOf(RevazErevav::GameObject* gameObject)
{
    if (!Framework::IsAlive(gameObject))
        return nullptr;
    CvUIButtonKeys* keys = gameObject->GetComponent<CvUIButtonKeys>();
    // With the check on the object above, the caller gets either a live component or nullptr,
    // never a dead one.
    return Framework::IsAlive(keys) ? keys : nullptr;
}

void SelectButtonKeys(RevazErevav::Component* buttonKeys)
{
    CvUIButtonKeys::Select(buttonKeys);
}

// Filled by position, so the order must match the members of FrameworkGameFunctions. The table has
// static lifetime, so the pointer handed out stays valid.
constexpr FrameworkGameFunctions kGameFunctions{&PlayOneShot, &AudioDisabled, &ButtonKeysOf, &SelectButtonKeys};
}

const FrameworkGameFunctions* GameFrameworkFunctions()
{
    return &kGameFunctions;
}
}
