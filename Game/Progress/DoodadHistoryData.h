// The use history of history doodads.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// Interface of a use history keyed by doodad id: RecordUse writes it, and the two queries read it
// back. It holds no data, so storage is up to the implementing class.
struct DoodadHistoryData
{
    SCRIPT_VIRTUAL_INTERFACE(DoodadHistoryData, kGameAssemblyName, "Corvane.Speck", "DoodadHistoryData")
public:
    // Virtual so that an implementation can be deleted through this type.
    virtual ~DoodadHistoryData() = default;
    virtual void RecordUse(ScriptString* doodadId) = 0;
    virtual bool HasBeenUsed(ScriptString* doodadId) = 0;
    virtual int64_t GetLastUseTime(ScriptString* doodadId) = 0;
};
}
