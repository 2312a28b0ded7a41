// The furthest completed level, for the file select.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
struct FurthestLevelData
{
    SCRIPT_STRUCT(FurthestLevelData, kGameAssemblyName, "Corvane.Speck", "FurthestLevelData")
public:
    int32_t zone;
    int32_t level;
    ScriptString* zoneName;
};
}
