// BitConverter: little-endian numbers in byte arrays, whatever the machine's order. Reads are
// bounds-checked and raise System.ArgumentOutOfRangeException (System.ArgumentNullException for
// no array), so a malformed parameter stream fails the one read that meets it.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/CoreLibrary.h"

class BitConverter
{
public:
    static float ToSingle(const ScriptArrayOf<uint8_t>* bytes, int32_t startIndex);
    static int32_t ToInt32(const ScriptArrayOf<uint8_t>* bytes, int32_t startIndex);
    // True for any byte other than 0.
    static bool ToBoolean(const ScriptArrayOf<uint8_t>* bytes, int32_t index);

    static std::vector<uint8_t> GetBytes(float value);
    static std::vector<uint8_t> GetBytes(int32_t value);
    static std::vector<uint8_t> GetBytes(bool value);

    // Raises unless count bytes from start lie inside the array.
    static void CheckRange(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t count);
};
