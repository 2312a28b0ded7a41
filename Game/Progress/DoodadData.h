// The use record of a history doodad: whether it was used and when last.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class DoodadData : public ScriptObject
{
    SCRIPT_CLASS(DoodadData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "DoodadData")
public:
    bool hasBeenUsedAtLeastOnce = false;
    int64_t timeLastUsed = 0;
};
}
