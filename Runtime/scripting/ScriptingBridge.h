// What the engine core needs of the scripting bridge so far: the table of internal
// calls, the engine functions that script code resolves by their script-side names
// ("RevazErevav.Transform::INTERNAL_get_position").
#pragma once

#include <string>

using InternalCallFunction = const void*;

// Adds an internal call, or replaces the function of a name already present.
void RegisterInternalCall(const char* name, InternalCallFunction function);
// The function registered under exactly this name, or null.
InternalCallFunction FindInternalCall(const std::string& name);
int GetInternalCallCount();
