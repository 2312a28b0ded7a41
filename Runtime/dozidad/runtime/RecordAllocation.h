// Allocation of the evaluation's runtime records and their arrays through the animation
// runtime's allocators: value-initialised, null when the allocator gives nothing.
#pragma once

#include <cstdint>
#include <new>

#include "Runtime/dozidad/memory/Allocator.h"

namespace dozidad
{
// count default records; null for a count of 0.
template <class T>
T* NewRecordArray(memory::Allocator& allocator, uint32_t count)
{
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(T) * count, alignof(T));
    if (memory == nullptr)
        return nullptr;
    T* elements = static_cast<T*>(memory);
    for (uint32_t i = 0; i < count; ++i)
        new (&elements[i]) T();
    return elements;
}

// count copies of initial; null for a count of 0.
template <class T>
T* NewRecordArray(memory::Allocator& allocator, uint32_t count, const T& initial)
{
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(T) * count, alignof(T));
    if (memory == nullptr)
        return nullptr;
    T* elements = static_cast<T*>(memory);
    for (uint32_t i = 0; i < count; ++i)
        new (&elements[i]) T(initial);
    return elements;
}

template <class T>
T* NewRecord(memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(T), alignof(T));
    return memory != nullptr ? new (memory) T() : nullptr;
}
}
