// The marker of a save part.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
struct ISaveable
{
    SCRIPT_VIRTUAL_INTERFACE(ISaveable, kGameAssemblyName, "Corvane.Speck", "ISaveable")
public:
    virtual ~ISaveable() = default;
};
}
