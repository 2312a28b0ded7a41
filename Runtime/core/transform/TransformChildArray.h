// The child list of a transform: a growable array of transform references under the
// "DynamicArray" label. Its storage may instead point into a loaded resource image, in
// which case it is not owned and the first change copies it. Uses the allocation entry points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/objects/PPtr.h"

class Transform;

class TransformChildArray
{
public:
    using Entry = ImmediatePtr<Transform>;

    TransformChildArray() = default;
    TransformChildArray(const TransformChildArray&) = delete;
    TransformChildArray& operator=(const TransformChildArray&) = delete;
    ~TransformChildArray() { FreeStorage(); }

    size_t Size() const { return m_Size; }
    bool Empty() const { return m_Size == 0; }
    Entry& operator[](size_t index) { return m_Data[index]; }
    const Entry& operator[](size_t index) const { return m_Data[index]; }
    Entry* begin() { return m_Data; }
    Entry* end() { return m_Data + m_Size; }
    bool IsOwned() const { return (m_Capacity & kNotOwnedBit) == 0; }

    void PushBack(const Entry& entry)
    {
        Reserve(m_Size + 1);
        m_Data[m_Size++] = entry;
    }

    void InsertAt(size_t index, const Entry& entry)
    {
        Reserve(m_Size + 1);
        std::memmove(static_cast<void*>(m_Data + index + 1), m_Data + index, (m_Size - index) * sizeof(Entry));
        m_Data[index] = entry;
        ++m_Size;
    }

    // Later entries move down by one.
    void EraseAt(size_t index)
    {
        MakeOwned();
        std::memmove(static_cast<void*>(m_Data + index), m_Data + index + 1, (m_Size - index - 1) * sizeof(Entry));
        --m_Size;
    }

    void PopBack() { --m_Size; }
    void Clear() { m_Size = 0; }
    void Resize(size_t size)
    {
        Reserve(size);
        for (size_t i = m_Size; i < size; ++i)
            m_Data[i] = Entry();
        m_Size = size;
    }

    // Refers to entries that live elsewhere (a resource image); never freed from here.
    void AssignExternal(Entry* data, size_t size)
    {
        FreeStorage();
        m_Data = data;
        m_Size = size;
        m_Capacity = size | kNotOwnedBit;
    }

private:
    static constexpr size_t kNotOwnedBit = size_t(1) << (sizeof(size_t) * 8 - 1);
    static_assert(std::is_trivially_copyable_v<Entry>, "entries are moved with memmove");

    size_t Capacity() const { return m_Capacity & ~kNotOwnedBit; }

    void Reserve(size_t size)
    {
        if (IsOwned() && size <= Capacity())
            return;
        size_t capacity = Capacity() < 4 ? 4 : Capacity();
        while (capacity < size)
            capacity *= 2;
        Grow(capacity);
    }

    void MakeOwned()
    {
        if (!IsOwned())
            Grow(m_Size < 4 ? 4 : m_Size);
    }

    void Grow(size_t capacity)
    {
        Entry* data = static_cast<Entry*>(
            AllocateWithLabel(capacity * sizeof(Entry), alignof(Entry), kMemDynamicArray, 0, __FILE__, __LINE__));
        if (m_Size != 0)
            std::memcpy(static_cast<void*>(data), m_Data, m_Size * sizeof(Entry));
        FreeStorage();
        m_Data = data;
        m_Capacity = capacity;
    }

    void FreeStorage()
    {
        if (IsOwned() && m_Data != nullptr)
            FreeWithLabel(m_Data, kMemDynamicArray);
        m_Data = nullptr;
        m_Capacity = 0;
    }

    Entry* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0; // top bit: the data is not owned
};
