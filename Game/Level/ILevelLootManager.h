// The level's loot manager as the gameplay manager starts it: the loot lives with the world, above
// the game clock, so the manager knows its copy by this face alone.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
struct ILevelLootManager
{
    SCRIPT_VIRTUAL_INTERFACE(ILevelLootManager, kGameAssemblyName, "Corvane.Speck", "ILevelLootManager")
public:
    virtual ~ILevelLootManager() = default;
    virtual void Init() = 0;
};
}
