// BitConverter: little-endian numbers in byte arrays, whatever the machine's order. Reads are
// bounds-checked and raise System.ArgumentOutOfRangeException (System.ArgumentNullException for
// no array), so a malformed parameter stream fails the one read that meets it.
#pragma once

#include <cstdint>
#include <cstring>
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
    static void CheckRange(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t count)
    {
        // 64-bit sums: a hostile start near the int limit must not wrap into range.
        if (bytes == nullptr || start < 0 || count < 0 ||
            int64_t(start) + int64_t(count) > int64_t(bytes->GetLength())) [[unlikely]]
            RaiseOutOfRange(bytes);
    }

private:
    [[noreturn, gnu::cold]] static void RaiseOutOfRange(const ScriptArrayOf<uint8_t>* bytes);
};

inline int32_t BitConverter::ToInt32(const ScriptArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    CheckRange(bytes, startIndex, 4);
    const uint8_t* at = bytes->begin() + startIndex;
    uint32_t bits = uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
    return static_cast<int32_t>(bits);
}

inline float BitConverter::ToSingle(const ScriptArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    int32_t bits = ToInt32(bytes, startIndex);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline bool BitConverter::ToBoolean(const ScriptArrayOf<uint8_t>* bytes, int32_t index)
{
    CheckRange(bytes, index, 1);
    return (*bytes)[index] != 0;
}
