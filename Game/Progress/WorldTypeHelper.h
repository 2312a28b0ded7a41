// The names and numbers of the worlds.
#pragma once

#include "Game/Progress/WorldType.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class WorldTypeHelper : public ScriptObject
{
    SCRIPT_CLASS(WorldTypeHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "WorldTypeHelper")
public:
    // Debug and ice give fixed text, the other worlds a localized name.
    static ScriptString* GetName(WorldType w);
    // Not the enum value: lava is 6 there but 4 here.
    static int32_t GetWorldNumber(WorldType w);
};
}
