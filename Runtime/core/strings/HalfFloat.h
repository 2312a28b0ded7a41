// Conversion of 32-bit floats to 16-bit half floats through two 256-entry tables
// indexed by the float's exponent field, built once on first use. The mantissa is
// truncated, not rounded; used for vertex data that the GPU reads as halves.
#pragma once

#include <cstdint>

struct FloatToHalfTables
{
    uint16_t base[256];
    uint8_t shift[256];
    bool built = false;

    void Build();
};

// The process-wide tables; safe to call from any thread (built under the static guard).
const FloatToHalfTables& GetFloatToHalfTables();

uint16_t FloatToHalf(float value);
