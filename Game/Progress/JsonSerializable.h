// A record that writes itself as JSON text and reads itself back from it.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
struct JsonSerializable
{
    SCRIPT_VIRTUAL_INTERFACE(JsonSerializable, kGameAssemblyName, "Corvane.Speck", "JsonSerializable")
public:
    virtual ~JsonSerializable() = default;
    virtual ScriptString* ToJson() = 0;
    virtual void LoadJson(ScriptString* jsonData) = 0;
};
}
