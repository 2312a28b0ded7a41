// A growable array of plain values whose storage is allocated under one memory
// label, for the pools' own bookkeeping. Grows by doubling; a failed growth leaves
// the array as it was and is reported to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Runtime/core/memory/Allocation.h"

template<typename T>
class LabelledArray
{
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved by reallocation");

public:
    explicit constexpr LabelledArray(MemLabel label) : m_Label(label) {}
    ~LabelledArray() { Release(); }
    LabelledArray(const LabelledArray&) = delete;
    LabelledArray& operator=(const LabelledArray&) = delete;

    bool PushBack(const T& value)
    {
        if (m_Size == m_Capacity)
        {
            const size_t capacity = m_Capacity == 0 ? 4 : m_Capacity * 2;
            void* grown = ReallocateWithLabel(m_Data, capacity * sizeof(T), alignof(T), m_Label, 0, __FILE__,
                                              __LINE__);
            if (grown == nullptr)
                return false;
            m_Data = static_cast<T*>(grown);
            m_Capacity = capacity;
        }
        m_Data[m_Size++] = value;
        return true;
    }

    void Clear() { m_Size = 0; }
    void Release()
    {
        FreeWithLabel(m_Data, m_Label);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    // Exchanges the contents; each array keeps its own label, so both must share one.
    void Swap(LabelledArray& other)
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

    size_t Size() const { return m_Size; }
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }

private:
    T* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
    MemLabel m_Label;
};
