/*
 * Splits numbers into little-endian bytes, a float by way of its bit pattern, and raises the
 * script exceptions for reads that fail the header's range check.
 */
#include "Kits/StateKit/BitConverter.h"

#include <cstring>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

void BitConverter::RaiseOutOfRange(const ScriptArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: value");
    ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException",
                            "Index was out of range. Must be non-negative and less than the size of the collection.");
}

std::vector<uint8_t> BitConverter::GetBytes(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return GetBytes(bits);
}

std::vector<uint8_t> BitConverter::GetBytes(int32_t value)
{
    // Low byte first, cut from the unsigned pattern: 258 gives 2, 1, 0, 0 and -2 gives 254, 255,
    // 255, 255.
    auto bits = static_cast<uint32_t>(value);
    return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
}

std::vector<uint8_t> BitConverter::GetBytes(bool value)
{
    return {uint8_t(value ? 1 : 0)};
}
