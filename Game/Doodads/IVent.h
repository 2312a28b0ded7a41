// A vent, as its steam column knows it.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
struct IVent
{
    SCRIPT_VIRTUAL_INTERFACE(IVent, kGameAssemblyName, "Corvane.Speck", "IVent")
public:
    virtual ~IVent() = default;
};
}
