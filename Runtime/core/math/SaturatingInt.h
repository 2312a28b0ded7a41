// A float as a 32-bit integer for values that can be any float (stored data, a script's
// numbers): truncated toward zero, held at the ends of the range, and 0 for NaN. A C++ cast of a
// float outside the range is undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t SaturatingInt32(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
