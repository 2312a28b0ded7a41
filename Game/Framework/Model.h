// A model a presenter shows: the contract every model of a screen, panel or window implements.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

struct Model
{
    SCRIPT_VIRTUAL_INTERFACE(Model, kGameAssemblyName, "", "Model")
public:
    virtual ~Model() = default;
};
