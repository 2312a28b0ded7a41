/*
 * Shared helpers for implementations of the Anim interface. They keep no state: PlayRandomClip
 * works purely through the interface it is given, and the others raise an error, supply text or
 * look up a game object.
 */
#include "Game/Presentation/Anim.h"

#include <string>
#include <vector>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"

namespace Corvane::Speck
{
namespace AnimSupport
{
void NotSupported()
{
    Framework::RaiseNotSupported("Implement me if you want this functionality.");
}

// Gathers the matching names first, then draws one index, so each match is equally likely. Case
// counts and only the start is compared: "idle" matches "idle_2" but not "Idle" or "my_idle". An
// empty prefix matches every name that is not null.
void PlayRandomClip(Anim& anim, ScriptString* prefix)
{
    ScriptArrayOf<ScriptString*>* names = anim.get_clipNames();
    const std::string start = Framework::Utf8(Framework::Required(prefix));
    // The collecting allocator lets the garbage collector see the string pointers held in the
    // vector's buffer.
    std::vector<ScriptString*, gc_allocator<ScriptString*>> matching;
    for (int32_t i = 0; i < Framework::Required(names)->GetLength(); ++i)
        if (ScriptString* name = (*names)[i]; name != nullptr && Framework::Utf8(name).starts_with(start))
            matching.push_back(name);
    // Without this, the draw below would index an empty vector.
    if (matching.empty())
        return;
    anim.PlayIfNotPlaying(matching[RevazErevav::Random::Range(0, static_cast<int32_t>(matching.size()))]);
}

std::string FramePrefix()
{
    return std::to_string(RevazErevav::Time::get_frameCount());
}

RevazErevav::GameObject* LiveGameObjectOf(RevazErevav::Component* component)
{
    // Checked before the component is asked for its game object, which then needs its own check.
    if (!Framework::IsAlive(component))
        return nullptr;
    RevazErevav::GameObject* gameObject = component->get_gameObject();
    return Framework::IsAlive(gameObject) ? gameObject : nullptr;
}
}
}

SCRIPT_MEMBERS(Corvane::Speck::Anim)
{
}
