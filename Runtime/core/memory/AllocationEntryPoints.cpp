// The entry points over the allocator hub (the normal build; sanitizer builds use
// PlainMallocRouting.cpp instead).
#include "Runtime/core/memory/Allocation.h"

#if !defined(BRAMBLETON_PLAIN_MALLOC)

#include "Runtime/core/memory/AllocatorHub.h"

void* AllocateWithLabel(uint64_t size, uint32_t alignment, MemLabel label, uint32_t options, const char* file,
                        int line)
{
    // The hub is made on the first call, so this works even during static initialisation; until
    // its allocators are set up, the fallback heap serves every label.
    return GetAllocatorHub().Allocate(size, alignment, label, options, file, line);
}

void* NewWithLabel(uint64_t size, MemLabel label, uint32_t alignment, const char* file, int line)
{
    // With options 0 a failure goes to the out-of-memory report before null is returned.
    return GetAllocatorHub().Allocate(size, alignment, label, 0, file, line);
}

void* ReallocateWithLabel(void* pointer, uint64_t size, uint32_t alignment, MemLabel label, uint32_t options,
                          const char* file, int line)
{
    // A null pointer turns this into a plain allocation.
    return GetAllocatorHub().Reallocate(pointer, size, alignment, label, options, file, line);
}

void FreeWithLabel(void* pointer, MemLabel label)
{
    // Tested here so that releasing null never creates the hub.
    if (pointer != nullptr)
        GetAllocatorHub().Deallocate(pointer, label);
}

void DeleteWithLabel(void* pointer, MemLabel label)
{
    // Runs no destructor; only the memory is released.
    FreeWithLabel(pointer, label);
}

#endif
