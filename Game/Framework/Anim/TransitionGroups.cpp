/*
 * Looks a name up in the ordered map of groups; a name without an entry gives null, not an empty
 * array.
 */
#include "Game/Framework/Anim/TransitionGroups.h"

#include "Game/Framework/FrameworkText.h"

namespace Corvane::Anim
{
ScriptArrayOf<ScriptObject*>* TransitionGroups::Find(const char* name)
{
    ScriptArrayOf<ScriptObject*>** found = groups.Find(Framework::Text(name));
    return found != nullptr ? *found : nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Anim::TransitionGroups)
{
}
