// LabelAllocator: a standard-library allocator that takes its memory from the engine's
// allocation entry points under one memory label, so containers of the serialization
// code (type trees, awake queues) are accounted to their label. Uses core/memory.
#pragma once

#include <cstddef>

#include "Runtime/core/memory/Allocation.h"

template <class T>
class LabelAllocator
{
public:
    using value_type = T;

    explicit LabelAllocator(MemLabel label) noexcept : m_Label(label) {}
    template <class U>
    LabelAllocator(const LabelAllocator<U>& other) noexcept : m_Label(other.GetLabel())
    {
    }

    T* allocate(size_t count)
    {
        return static_cast<T*>(AllocateWithLabel(count * sizeof(T), alignof(T), m_Label, 0, __FILE__, __LINE__));
    }
    void deallocate(T* pointer, size_t) noexcept { FreeWithLabel(pointer, m_Label); }

    MemLabel GetLabel() const { return m_Label; }

    template <class U>
    bool operator==(const LabelAllocator<U>& other) const
    {
        return m_Label == other.GetLabel();
    }

private:
    MemLabel m_Label;
};
