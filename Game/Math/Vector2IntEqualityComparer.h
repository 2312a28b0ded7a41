// Compares grid cells by value, for the dictionaries keyed by them.
#pragma once

#include "Game/Math/Vector2Int.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class Vector2IntEqualityComparer : public ScriptObject
{
    SCRIPT_CLASS(Vector2IntEqualityComparer, ScriptObject, kGameAssemblyName, "", "Vector2IntEqualityComparer")
public:
    bool Equals(const Vector2Int* a, const Vector2Int* b) const;
    // y * 29 + x * 13, wrapping in 32 bits (not Vector2Int's own hash).
    int32_t GetHashCode(const Vector2Int* vector) const;
};
