// Every label served straight by the system heap: the form used under sanitizers and
// valgrind, where the labelled allocators would hide the heap from the tools.
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/BaseAllocator.h"

#if defined(BRAMBLETON_PLAIN_MALLOC)

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
thread_local uint64_t tHeapAllocations = 0;
}

uint64_t GetThreadHeapAllocationCount()
{
    return tHeapAllocations;
}

void* AllocateWithLabel(uint64_t size, uint32_t alignment, MemLabel, uint32_t, const char*, int)
{
    ++tHeapAllocations;
    // The same limit as the labelled allocators, so both builds refuse the same requests.
    if (size >= kMaxAllocationSize)
        return nullptr;
    void* block = nullptr;
    if (posix_memalign(&block, EffectiveAlignment(alignment), size == 0 ? 1 : size) != 0)
        return nullptr;
    return block;
}

void* NewWithLabel(uint64_t size, MemLabel label, uint32_t alignment, const char* file, int line)
{
    return AllocateWithLabel(size, alignment, label, 0, file, line);
}

void* ReallocateWithLabel(void* pointer, uint64_t size, uint32_t alignment, MemLabel label, uint32_t options,
                          const char* file, int line)
{
    if (pointer == nullptr)
        return AllocateWithLabel(size, alignment, label, options, file, line);
    void* block = AllocateWithLabel(size, alignment, label, options, file, line);
    if (block == nullptr)
        return nullptr;
    const size_t oldSize = malloc_usable_size(pointer);
    memcpy(block, pointer, oldSize < size ? oldSize : size);
    free(pointer);
    return block;
}

void FreeWithLabel(void* pointer, MemLabel)
{
    free(pointer);
}

void DeleteWithLabel(void* pointer, MemLabel label)
{
    FreeWithLabel(pointer, label);
}

#endif
