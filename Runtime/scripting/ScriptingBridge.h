// The engine's side of the internal-call registry: engine functions are registered under
// their script-side names ("RevazErevav.Transform::INTERNAL_get_position"); the registry
// itself lives in the scripting runtime, whose call sites resolve them by lookup name.
#pragma once

#include <string>

using InternalCallFunction = const void*;

// Adds an internal call, or replaces the function of a name already present. The name
// is copied; `declaration` is the identity of the declaration the function was bound to.
void RegisterInternalCall(const char* name, InternalCallFunction function, const void* declaration = nullptr);
// The function registered under exactly this name, or null.
InternalCallFunction FindInternalCall(const std::string& name);
// What a script call site gets for a lookup name with its parameter list
// ("...::INTERNAL_get_position(RevazErevav.Vector3&)"): the exact name, else the name cut
// at "(", else null. A call site that gets null raises System.MissingMethodException.
InternalCallFunction ResolveInternalCall(const std::string& lookupName);
int GetInternalCallCount();
