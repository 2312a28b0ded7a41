// A presenter's binding: what unbinds it later and says whether it is still bound.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

struct Binding
{
    SCRIPT_VIRTUAL_INTERFACE(Binding, kGameAssemblyName, "", "Binding")
public:
    virtual ~Binding() = default;
    virtual void Unbind() = 0;
    virtual bool get_isBound() = 0;
};
