#include "Runtime/core/strings/HalfFloat.h"

#include <cstring>

void FloatToHalfTables::Build()
{
    for (int i = 0; i < 256; ++i)
    {
        const int e = i - 127;
        if (e < -24)
        {
            // Too small even for a denormal half: signed zero.
            base[i] = 0;
            shift[i] = 24;
        }
        else if (e < -14)
        {
            // Denormal halves: the implicit leading one moves into the mantissa.
            base[i] = static_cast<uint16_t>(0x0400 >> (-e - 14));
            shift[i] = static_cast<uint8_t>(-e - 1);
        }
        else if (e <= 15)
        {
            base[i] = static_cast<uint16_t>((e + 15) << 10);
            shift[i] = 13;
        }
        else if (e < 128)
        {
            // Too large: infinity.
            base[i] = 0x7C00;
            shift[i] = 24;
        }
        else
        {
            // Infinity and NaN keep their top mantissa bits.
            base[i] = 0x7C00;
            shift[i] = 13;
        }
    }
    built = true;
}

const FloatToHalfTables& GetFloatToHalfTables()
{
    static const FloatToHalfTables tables = [] {
        FloatToHalfTables built;
        built.Build();
        return built;
    }();
    return tables;
}

uint16_t FloatToHalf(float value)
{
    const FloatToHalfTables& tables = GetFloatToHalfTables();
    uint32_t bits;
    memcpy(&bits, &value, sizeof(bits));
    const uint32_t exponent = (bits >> 23) & 0xFF;
    return static_cast<uint16_t>(((bits >> 16) & 0x8000) | tables.base[exponent] |
                                 ((bits & 0x7FFFFF) >> tables.shift[exponent]));
}
