// Type lookup by namespace-qualified name: the game's module, then the kit's own, then every
// other loaded module; successful lookups are cached, misses searched again.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace StateWorks::StateKit::ReflectionUtils
{
// The class of that full name ("StateWorks.StateKit.Actions.FloatClamp"), or none; creates nothing.
ScriptClass* GetGlobalType(const std::string& fullName);
}
