/*
 * Converts between half and single floats by table lookup, with a bitwise slow path for the cases
 * the exponent table marks with 0. A static object fills both tables during start-up. Static
 * initialisers in other source files have no fixed order against it, so they must not count on
 * filled tables.
 */
#include "Runtime/graphics/blitter/HalfTables.h"

#include <bit>

namespace HalfFloat
{
namespace
{
uint32_t HalfToFloatTable[65536];
// Indexed by the top nine bits of a float, sign and exponent together; 0 sends the value to
// FloatToHalfSlow.
uint16_t HalfExponentTable[512];

struct HalfTablesInitializer
{
    HalfTablesInitializer() { InitHalfTables(); }
} g_HalfTablesInitializer;
} // namespace

void InitHalfTables()
{
    for (uint32_t h = 0; h < 65536; ++h)
    {
        const uint32_t sign = (h >> 15) << 31;
        const uint32_t exponent = (h >> 10) & 31;
        uint32_t mantissa = h & 0x3FF;
        uint32_t bits;
        if (exponent == 31)
            bits = sign | 0x7F800000 | mantissa << 13;
        else if (exponent != 0)
            bits = sign | (exponent + 112) << 23 | mantissa << 13;
        else if (mantissa == 0)
            bits = sign;
        else
        {
            // A half denormal becomes a normal float: the mantissa is shifted until its leading
            // bit reaches 0x400, and each shift lowers the exponent. For h = 1 that takes 10
            // shifts and gives exponent 103, which is 2^-24.
            uint32_t shifts = 0;
            while ((mantissa & 0x400) == 0)
            {
                mantissa <<= 1;
                ++shifts;
            }
            bits = sign | (113 - shifts) << 23 | (mantissa & 0x3FF) << 13;
        }
        HalfToFloatTable[h] = bits;
    }
    for (uint32_t i = 0; i < 256; ++i)
    {
        // These are half exponents 1 to 29. Exponent 30 is left out because rounding up could
        // carry it into 31, the infinity pattern.
        const uint16_t entry = (i >= 113 && i <= 141) ? static_cast<uint16_t>((i - 112) << 10) : 0;
        HalfExponentTable[i] = entry;
        HalfExponentTable[i + 256] = entry != 0 ? static_cast<uint16_t>(entry | 0x8000) : 0;
    }
}

float HalfToFloat(uint16_t half) { return std::bit_cast<float>(HalfToFloatTable[half]); }

uint16_t FloatToHalf(float value)
{
    // Negative zero also compares equal, so it loses its sign.
    if (value == 0.0f)
        return 0;
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t exponent = HalfExponentTable[bits >> 23];
    // Adding 0x1000, half of the last kept bit, rounds; a carry out of the mantissa correctly
    // raises the exponent by one. For 1.0f the entry is 0x3C00 and nothing is added.
    if (exponent != 0)
        return static_cast<uint16_t>(exponent + (((bits & 0x7FFFFF) + 0x1000) >> 13));
    return FloatToHalfSlow(bits);
}

uint16_t FloatToHalfSlow(uint32_t floatBits)
{
    const uint32_t sign = (floatBits >> 16) & 0x8000;
    const int biasedExponent = static_cast<int>((floatBits >> 23) & 0xFF);
    int exponent = biasedExponent - 112;
    uint32_t mantissa = floatBits & 0x7FFFFF;

    if (exponent <= 0)
    {
        if (exponent < -10)
            return 0;
        // The implicit leading bit is made explicit and shifted down to denormal scale. For 2^-25
        // the shift is 11 and leaves 0x1000, which rounds up to 1, the smallest half.
        mantissa = (mantissa | 0x800000) >> (113 - biasedExponent);
        if (mantissa & 0x1000)
            mantissa += 0x2000;
        return static_cast<uint16_t>(sign | (mantissa >> 13));
    }
    if (biasedExponent == 255)
    {
        if (mantissa == 0)
            return static_cast<uint16_t>(sign | 0x7C00);
        // A payload whose top ten bits are zero still has to stay a NaN.
        const uint32_t payload = mantissa >> 13;
        return static_cast<uint16_t>(sign | 0x7C00 | (payload != 0 ? payload : 0x200));
    }
    if (mantissa & 0x1000)
    {
        mantissa += 0x2000;
        // Rounding overflowed the mantissa: 65520 reaches this with exponent 30, moves to 31 and
        // becomes infinity, while 65519 rounds down to 0x7BFF.
        if (mantissa & 0x800000)
        {
            mantissa = 0;
            exponent += 1;
        }
    }
    if (exponent > 30)
    {
        // Raise the processor's overflow condition as a hardware conversion would.
        volatile float overflow = 1e10f;
        for (int i = 0; i < 10; ++i)
            overflow = overflow * overflow;
        return static_cast<uint16_t>(sign | 0x7C00);
    }
    return static_cast<uint16_t>(sign | exponent << 10 | mantissa >> 13);
}
} // namespace HalfFloat
