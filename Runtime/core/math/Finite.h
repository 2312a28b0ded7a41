// Finite tests for plain floats: a value, or a run of values, that is neither NaN nor infinite.
// The math types' own tests (IsFinite of a vector, quaternion, rectangle, matrix or colour)
// stand beside each type and build on these. Uses nothing but <cmath>.
#pragma once

#include <cmath>
#include <cstddef>

inline bool IsFinite(float value)
{
    return std::isfinite(value);
}

inline bool AllFinite(const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (!std::isfinite(values[i]))
            return false;
    }
    return true;
}
