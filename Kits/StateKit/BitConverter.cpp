#include "Kits/StateKit/BitConverter.h"

#include <cstring>

void BitConverter::CheckRange(const ScriptArrayOf<uint8_t>* bytes, int32_t start, int32_t count)
{
    if (bytes == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: value");
    // 64-bit sums: a hostile start near the int limit must not wrap into range.
    if (start < 0 || count < 0 || int64_t(start) + int64_t(count) > int64_t(bytes->GetLength()))
        ScriptRuntime::RaiseNew(
            "System", "ArgumentOutOfRangeException",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
}

float BitConverter::ToSingle(const ScriptArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    int32_t bits = ToInt32(bytes, startIndex);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int32_t BitConverter::ToInt32(const ScriptArrayOf<uint8_t>* bytes, int32_t startIndex)
{
    CheckRange(bytes, startIndex, 4);
    const uint8_t* at = bytes->begin() + startIndex;
    uint32_t bits = uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
    return static_cast<int32_t>(bits);
}

bool BitConverter::ToBoolean(const ScriptArrayOf<uint8_t>* bytes, int32_t index)
{
    CheckRange(bytes, index, 1);
    return (*bytes)[index] != 0;
}

std::vector<uint8_t> BitConverter::GetBytes(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return GetBytes(bits);
}

std::vector<uint8_t> BitConverter::GetBytes(int32_t value)
{
    auto bits = static_cast<uint32_t>(value);
    return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
}

std::vector<uint8_t> BitConverter::GetBytes(bool value)
{
    return {uint8_t(value ? 1 : 0)};
}
