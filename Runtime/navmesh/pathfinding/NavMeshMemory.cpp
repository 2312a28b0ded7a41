/*
 * Routes navigation allocation, resizing and freeing to the engine's labelled allocator;
 * allocating and resizing may fail, so callers test for null.
 */
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"

#include "Runtime/core/memory/Allocation.h"

void* dtAlloc(size_t size)
{
    return AllocateWithLabel(size, 16, kMemNavigation, kAllocateMayFail, __FILE__, __LINE__);
}

void* dtRealloc(void* block, size_t size)
{
    return ReallocateWithLabel(block, size, 16, kMemNavigation, kAllocateMayFail, __FILE__, __LINE__);
}

void dtFree(void* block)
{
    FreeWithLabel(block, kMemNavigation);
}
