// A float or double as a 32-bit integer for values that can be anything (stored data, a script's
// numbers, a device's answer). A C++ cast of a value whose truncation is no 32-bit integer is
// undefined, so every such conversion asks FitsInt32 first. Uses nothing but <cmath>.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// True when the value truncated toward zero is a 32-bit integer: -2^31 - 1 < value < 2^31, false
// for NaN and infinity. A double holds every float exactly, so one test serves both.
inline bool FitsInt32(double value)
{
    return value > -2147483649.0 && value < 2147483648.0;
}

// Truncated toward zero, held at the ends of the range, and 0 for NaN.
inline int32_t SaturatingInt32(double value)
{
    if (FitsInt32(value))
        return static_cast<int32_t>(value);
    if (std::isnan(value))
        return 0;
    return value > 0.0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}
