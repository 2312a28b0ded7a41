// A placement that creates a managed object on demand and deletes it again.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

struct GenericObjectPlacement
{
    SCRIPT_VIRTUAL_INTERFACE(GenericObjectPlacement, kGameAssemblyName, "", "GenericObjectPlacement")
public:
    virtual ~GenericObjectPlacement() = default;
    virtual ScriptObject* get_ManagedObject() = 0;
    virtual void EnsureCreated() = 0;
    virtual void Delete() = 0;
};
