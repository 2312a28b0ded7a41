// Exact conversion between 16-bit half floats and 32-bit floats for the floating-point
// blitter: a 65,536-entry half-to-float table and a 512-entry exponent table, filled
// once at program start and read-only afterwards. Float to half rounds to nearest with
// ties away from zero (unlike the truncating vertex-data conversion of core/strings).
#pragma once

#include <cstdint>

namespace HalfFloat
{
// Fills both tables; run by a static initialiser before main.
void InitHalfTables();

float HalfToFloat(uint16_t half);
uint16_t FloatToHalf(float value);
// Zero and denormal results, the largest exponent, overflow, infinities and NaNs.
uint16_t FloatToHalfSlow(uint32_t floatBits);
} // namespace HalfFloat
