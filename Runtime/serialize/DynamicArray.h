// DynamicArray: the engine's growable array of plain values {data, memory label, size,
// capacity}. The top bit of the capacity marks memory the array does not own (an
// external buffer); such memory is copied into an owned block before the array grows.
// Uses core/memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "Runtime/core/memory/Allocation.h"

template <class T>
class DynamicArray
{
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

public:
    explicit DynamicArray(MemLabel label = kMemDynamicArray) : m_Label(label) {}
    ~DynamicArray()
    {
        if (OwnsData())
            FreeWithLabel(m_Data, m_Label);
    }
    DynamicArray(const DynamicArray& other) : m_Label(other.m_Label) { assign(other.begin(), other.end()); }
    DynamicArray& operator=(const DynamicArray& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Capacity & ~kExternalBit; }
    bool OwnsData() const { return (m_Capacity & kExternalBit) == 0; }
    MemLabel GetLabel() const { return m_Label; }
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }

    // Grows the capacity to at least the given count; external memory becomes owned.
    void reserve(size_t count)
    {
        if (count <= capacity() && OwnsData())
            return;
        if (count < m_Size)
            count = m_Size;
        Reallocate(count);
    }

    // New elements are left as they are in memory (the callers overwrite them).
    void resize_uninitialized(size_t count)
    {
        if (count > capacity())
            reserve(count > capacity() * 2 ? count : capacity() * 2);
        m_Size = count;
    }
    void resize_initialized(size_t count, const T& value = T())
    {
        const size_t oldSize = m_Size;
        resize_uninitialized(count);
        for (size_t i = oldSize; i < count; ++i)
            m_Data[i] = value;
    }

    void push_back(const T& value)
    {
        resize_uninitialized(m_Size + 1);
        m_Data[m_Size - 1] = value;
    }

    void assign(const T* first, const T* last)
    {
        const size_t count = static_cast<size_t>(last - first);
        clear();
        resize_uninitialized(count);
        if (count != 0)
            std::memcpy(m_Data, first, count * sizeof(T));
    }

    // Uses memory the caller keeps alive; the array never frees it.
    void assign_external(T* first, T* last)
    {
        clear();
        m_Data = first;
        m_Size = static_cast<size_t>(last - first);
        m_Capacity = m_Size | kExternalBit;
    }

    // Releases the memory: size and capacity 0.
    void clear()
    {
        if (OwnsData())
            FreeWithLabel(m_Data, m_Label);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    // An owned block is cut to exactly the size.
    void shrink_to_fit()
    {
        if (OwnsData() && m_Capacity != m_Size)
            Reallocate(m_Size);
    }

private:
    static constexpr size_t kExternalBit = size_t(1) << (sizeof(size_t) * 8 - 1);

    // A block the allocators refuse (they have reported it) or a size past the address space
    // throws as a standard container does, with the array as it was: callers go on to write
    // through the new block, which must never be null.
    void Reallocate(size_t count)
    {
        T* block = nullptr;
        if (count != 0)
        {
            if (count > SIZE_MAX / sizeof(T))
                throw std::bad_alloc();
            block = static_cast<T*>(AllocateWithLabel(count * sizeof(T), alignof(T), m_Label, 0, __FILE__, __LINE__));
            if (block == nullptr)
                throw std::bad_alloc();
            if (m_Size != 0)
                std::memcpy(block, m_Data, m_Size * sizeof(T));
        }
        if (OwnsData())
            FreeWithLabel(m_Data, m_Label);
        m_Data = block;
        m_Capacity = count;
    }

    T* m_Data = nullptr;
    MemLabel m_Label;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
