// LowLevelAllocator: the thin layer over the system heap that the heap and stack
// allocators take their own storage from. Each block carries a 16-byte prefix whose
// first word records the requested size, keeping the heap's 16-byte alignment.
#pragma once

#include <cstdint>

struct LowLevelAllocator
{
    // Null when the system heap fails or the size does not fit the 32-bit record.
    static void* Malloc(uint64_t size);
    // Null on failure, with the old block still valid.
    static void* Realloc(void* pointer, uint64_t size);
    static void Free(void* pointer);
    static void* CallocZeroed(uint64_t count, uint64_t elementSize);
    static uint32_t GetRecordedSize(const void* pointer);
};
