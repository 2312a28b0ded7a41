/*
 * Refuses every resize by returning null, for allocators without their own.
 */
#include "Runtime/core/memory/BaseAllocator.h"

void* BaseAllocator::Reallocate(void*, uint64_t, uint32_t)
{
    return nullptr;
}
