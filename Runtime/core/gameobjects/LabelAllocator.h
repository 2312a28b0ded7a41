// A standard-library allocator that takes its memory from the engine's allocation entry
// points under one fixed label, so containers of the object model are counted where
// the rest of their owner's memory is.
#pragma once

#include <cstddef>

#include "Runtime/core/memory/Allocation.h"

template <class T, MemLabel Label>
struct LabelAllocator
{
    using value_type = T;

    template <class U>
    struct rebind
    {
        using other = LabelAllocator<U, Label>;
    };

    LabelAllocator() = default;
    template <class U>
    LabelAllocator(const LabelAllocator<U, Label>&)
    {
    }

    T* allocate(size_t count)
    {
        return static_cast<T*>(AllocateWithLabel(count * sizeof(T), alignof(T), Label, 0, __FILE__, __LINE__));
    }
    void deallocate(T* pointer, size_t) { FreeWithLabel(pointer, Label); }

    template <class U>
    bool operator==(const LabelAllocator<U, Label>&) const
    {
        return true;
    }
};
