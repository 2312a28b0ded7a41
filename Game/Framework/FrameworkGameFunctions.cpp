/*
 * Forwards each request of the framework's controls to the game through the function table that
 * the installed finder supplies, together with a name for the log. The table is looked up anew on
 * each call, so a finder that is installed or taken back later takes effect from the next call on.
 */
#include "Game/Framework/FrameworkGameFunctions.h"

#include "Game/Framework/CallInstalled.h"
#include "ScriptEngine/EngineAssembly.h"

namespace
{
// The table found, or one with every operation missing.
const FrameworkGameFunctions& Installed()
{
    // Its members are all null by their initialisers. It stands in when there is no finder or the
    // finder has no table, so the callers below need no null test of their own.
    static const FrameworkGameFunctions kNone;
    const FrameworkGameFunctions* functions = FrameworkGameFunctions::get_current();
    return functions != nullptr ? *functions : kNone;
}
}

namespace FrameworkGame
{
bool PlayOneShot(RevazErevav::AudioClip* clip)
{
    return CallInstalled<&FrameworkGameFunctions::playOneShot>(Installed(), "AudioManager.PlayOneShot", clip);
}

bool AudioDisabled()
{
    return CallInstalled<&FrameworkGameFunctions::audioDisabled>(Installed(), "AudioManager.audioDisabled");
}

RevazErevav::Component* ButtonKeysOf(RevazErevav::GameObject* gameObject)
{
    return CallInstalled<&FrameworkGameFunctions::buttonKeysOf>(Installed(), "CvUIButtonKeys lookup", gameObject);
}

void SelectButtonKeys(RevazErevav::Component* buttonKeys)
{
    CallInstalled<&FrameworkGameFunctions::selectButtonKeys>(Installed(), "CvUIButtonKeys.Select", buttonKeys);
}
}
