// The equality comparer of integer keys.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class IntEqualityComparer : public ScriptObject
{
    SCRIPT_CLASS(IntEqualityComparer, ScriptObject, kGameAssemblyName, "", "IntEqualityComparer")
public:
    bool Equals(int32_t x, int32_t y) { return x == y; }
    // The value is its own hash, so equal keys hash alike and 7 and 8 stay apart.
    int32_t GetHashCode(int32_t i) { return i; }
};
