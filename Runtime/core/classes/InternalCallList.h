// The internal-call list: binds the engine functions that script code calls to their
// script-side names, one group per script-side class, groups in case-insensitive
// alphabetical order of the full class name. Runs once, before the scripting domain exists.
#pragma once

#include <span>

#include "Runtime/scripting/ScriptingBridge.h"

struct InternalCallEntry
{
    const char* name; // full script-side name: "RevazErevav.Class::Method"
    InternalCallFunction function;
};

struct InternalCallGroup
{
    const char* className;
    std::span<const InternalCallEntry> entries;
};

void RegisterInternalCallGroups(std::span<const InternalCallGroup> groups);
void RegisterInternalCallList();
// The scripting start's first step: the internal-call list, then every module's second hook.
void RegisterAllInternalCalls();
