// What scales a moved object's edge speeds (the movable block, the hero's status effects).
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
struct IModifySpeed
{
    SCRIPT_VIRTUAL_INTERFACE(IModifySpeed, kGameAssemblyName, "Corvane.Speck", "IModifySpeed")
public:
    virtual ~IModifySpeed() = default;
    virtual float get_speedModifier() = 0;
};
}
