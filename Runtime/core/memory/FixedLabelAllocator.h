// A standard-library allocator over the engine's allocation entry points under one label
// fixed at compile time: the working tables of cloning (remap table, block list), the key
// arrays of animation curves. Uses core/memory alone.
#pragma once

#include <cstddef>

#include "Runtime/core/memory/Allocation.h"

template <class T, MemLabel Label>
struct FixedLabelAllocator
{
    using value_type = T;

    template <class U>
    struct rebind
    {
        using other = FixedLabelAllocator<U, Label>;
    };

    FixedLabelAllocator() = default;
    template <class U>
    FixedLabelAllocator(const FixedLabelAllocator<U, Label>&)
    {
    }

    T* allocate(size_t count)
    {
        return static_cast<T*>(AllocateWithLabel(count * sizeof(T), alignof(T), Label, 0, __FILE__, __LINE__));
    }
    void deallocate(T* pointer, size_t) { FreeWithLabel(pointer, Label); }

    template <class U>
    bool operator==(const FixedLabelAllocator<U, Label>&) const
    {
        return true;
    }
};
