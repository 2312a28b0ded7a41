// Helpers for the transfer tests: one value written through the binary writer into bytes,
// bytes read back through the binary reader, and byte lists for golden comparisons.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/TransferFunctions.h"

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const DynamicArray<uint8_t>& array)
{
    return Bytes(array.begin(), array.end());
}

inline DynamicArray<uint8_t> ToArray(const Bytes& bytes)
{
    DynamicArray<uint8_t> array;
    array.assign(bytes.data(), bytes.data() + bytes.size());
    return array;
}

// The four little-endian bytes of a float or a 32-bit integer.
template <class T>
void AppendValue(Bytes& bytes, T value)
{
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// Writes one value as a field, the way a class body would.
template <class T>
Bytes WriteValue(T& value, uint32_t transferFlags = 0)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer(transferFlags);
    writer.GetCachedWriter().InitWrite(cacher);
    writer.Transfer(value, "value");
    writer.GetCachedWriter().Finish();
    return ToBytes(array);
}

struct ReadResult
{
    bool failed;
    size_t endPosition;
};

template <class T>
ReadResult ReadValue(const Bytes& bytes, T& value, uint32_t transferFlags = 0)
{
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader(transferFlags);
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    reader.Transfer(value, "value");
    const size_t end = reader.GetCachedReader().End();
    return ReadResult{reader.HasFailed(), end};
}
