// Memory of the navigation core: every block comes from the labelled allocator under the
// navigation label, 16-byte aligned. A failed allocation returns null for the caller to
// report as a status; nothing here throws.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

void* dtAlloc(size_t size);
// Grows or shrinks a block keeping its contents; null leaves the old block valid.
void* dtRealloc(void* block, size_t size);
void dtFree(void* block);

// An array of count records; null when count is 0 or the allocation fails.
template <typename T>
T* dtAllocArray(size_t count)
{
    if (count == 0)
        return nullptr;
    return static_cast<T*>(dtAlloc(sizeof(T) * count));
}

// One object constructed in navigation memory, and its destruction.
template <typename T, typename... Args>
T* dtNewObject(Args&&... args)
{
    void* block = dtAlloc(sizeof(T));
    return block == nullptr ? nullptr : new (block) T(std::forward<Args>(args)...);
}

template <typename T>
void dtDeleteObject(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    dtFree(object);
}
