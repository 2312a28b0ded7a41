// The marker every event record implements.
#pragma once

#include <gc/gc_allocator.h>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

struct SpeckEvent
{
    SCRIPT_VIRTUAL_INTERFACE(SpeckEvent, kGameAssemblyName, "", "SpeckEvent")
public:
    virtual ~SpeckEvent() = default;
};
