/*
 * Callers hold pointers 16 bytes past the raw malloc block: Finish steps over the prefix, and
 * Realloc, Free and GetRecordedSize step back, so pointers from plain malloc must never be passed
 * in.
 */
#include "Runtime/core/memory/LowLevelAllocator.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr uint64_t kPrefixSize = 16;
// The prefix records the size in 32 bits; nothing larger is asked for.
constexpr uint64_t kLargestBlock = 0xFFFFFFFFull - kPrefixSize;

void* Finish(void* raw, uint64_t size)
{
    if (raw == nullptr)
        return nullptr;
    *static_cast<uint32_t*>(raw) = static_cast<uint32_t>(size);
    return static_cast<char*>(raw) + kPrefixSize;
}
}

void* LowLevelAllocator::Malloc(uint64_t size)
{
    // Tested before the addition, which then cannot wrap: the largest size let through,
    // 0xFFFFFFEF, makes a raw request of 0xFFFFFFFF.
    if (size > kLargestBlock)
        return nullptr;
    return Finish(malloc(size + kPrefixSize), size);
}

void* LowLevelAllocator::Realloc(void* pointer, uint64_t size)
{
    if (pointer == nullptr)
        return Malloc(size);
    if (size > kLargestBlock)
        return nullptr;
    return Finish(realloc(static_cast<char*>(pointer) - kPrefixSize, size + kPrefixSize), size);
}

void LowLevelAllocator::Free(void* pointer)
{
    if (pointer != nullptr)
        free(static_cast<char*>(pointer) - kPrefixSize);
}

void* LowLevelAllocator::CallocZeroed(uint64_t count, uint64_t elementSize)
{
    // Dividing avoids a wrapped product: 2^32 elements of 2^32 bytes would multiply to 0 in 64
    // bits, but here the quotient is 0 and the count exceeds it.
    if (elementSize != 0 && count > kLargestBlock / elementSize)
        return nullptr;
    const uint64_t size = count * elementSize;
    void* raw = malloc(size + kPrefixSize);
    if (raw == nullptr)
        return nullptr;
    memset(raw, 0, size + kPrefixSize);
    return Finish(raw, size);
}

uint32_t LowLevelAllocator::GetRecordedSize(const void* pointer)
{
    // Reads the prefix without a null check, so the pointer must be a live block.
    return *reinterpret_cast<const uint32_t*>(static_cast<const char*>(pointer) - kPrefixSize);
}
