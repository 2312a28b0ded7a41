// The allocation entry points that all engine code calls. Each request names a
// label, an alignment (raised to a multiple of 16) and its source position; the
// allocator hub routes it. Also the registry of memory obtained outside the allocators.
#pragma once

#include <cstdint>

#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/core/memory/TemporaryStackRouting.h"

// Options bit 0: the caller accepts a null result without the out-of-memory report.
constexpr uint32_t kAllocateMayFail = 1;

// False in sanitizer and valgrind builds, where every label goes straight to the
// system heap so that the tools see each block.
#if defined(BRAMBLETON_PLAIN_MALLOC)
constexpr bool kAllocatorRoutingEnabled = false;
#else
constexpr bool kAllocatorRoutingEnabled = true;
#endif

#if defined(BRAMBLETON_PLAIN_MALLOC)

// Null after the out-of-memory report when no memory is left or the size is 2 GiB or
// more; silently null with kAllocateMayFail.
void* AllocateWithLabel(uint64_t size, uint32_t alignment, MemLabel label, uint32_t options, const char* file,
                        int line);
// The label is the one allocated with; another label still finds the owner, only slower.
void FreeWithLabel(void* pointer, MemLabel label);

#else

// Routed by label, out of line; the inline forms below call them for all but the
// temporary fast path.
void* AllocateWithLabelRouted(uint64_t size, uint32_t alignment, MemLabel label, uint32_t options, const char* file,
                              int line);
void FreeWithLabelRouted(void* pointer, MemLabel label);

// Null after the out-of-memory report when no memory is left or the size is 2 GiB or
// more; silently null with kAllocateMayFail. A temporary request that fits in the
// calling thread's stack block is served here, in the caller.
inline void* AllocateWithLabel(uint64_t size, uint32_t alignment, MemLabel label, uint32_t options, const char* file,
                               int line)
{
    if (label == kMemTempAlloc)
    {
        if (StackAllocator* stack = GetRoutedTemporaryStack())
        {
            if (void* block = stack->AllocateInBlock(size, EffectiveAlignment(alignment)))
                return block;
        }
    }
    return AllocateWithLabelRouted(size, alignment, label, options, file, line);
}

// The label is the one allocated with; another label still finds the owner, only slower.
// The release of the calling thread's top temporary block is done here, in the caller.
inline void FreeWithLabel(void* pointer, MemLabel label)
{
    if (label == kMemTempAlloc && pointer != nullptr)
    {
        StackAllocator* stack = GetRoutedTemporaryStack();
        if (stack != nullptr && stack->ReleaseLast(pointer))
            return;
    }
    FreeWithLabelRouted(pointer, label);
}

#endif

void* NewWithLabel(uint64_t size, MemLabel label, uint32_t alignment, const char* file, int line);
// A failure leaves the old block valid and unchanged.
void* ReallocateWithLabel(void* pointer, uint64_t size, uint32_t alignment, MemLabel label, uint32_t options,
                          const char* file, int line);
void DeleteWithLabel(void* pointer, MemLabel label);

// Graphics buffers and textures from the driver are recorded here by an opaque key.
void RegisterExternalAllocation(const void* key, uint64_t size, const void* owner, const char* file, int line);
void UnregisterExternalAllocation(const void* key, const char* file, int line);
// The recorded size of a key, or 0 when it has no record.
uint64_t GetExternalAllocationSize(const void* key);

#define BRAMBLETON_MALLOC(label, size) AllocateWithLabel((size), 16, (label), 0, __FILE__, __LINE__)
#define BRAMBLETON_FREE(label, pointer) FreeWithLabel((pointer), (label))
