// Internal calls in groups: each binding module lists the engine functions one script-side
// class calls, under their full script-side names, and registers a group at a time with the
// scripting bridge's registry.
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
