// Helpers the sources of Vector2Int and Vector2IntEqualityComparer share.
#pragma once

#include <vector>

#include "Game/Math/Vector2Int.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

// Script integers wrap around in 32 bits.
inline int32_t Wrapped(uint32_t value)
{
    return static_cast<int32_t>(value);
}

inline const Vector2Int& Present(const Vector2Int* vector)
{
    if (vector == nullptr)
        ScriptRuntime::RaiseNullReference();
    return *vector;
}
