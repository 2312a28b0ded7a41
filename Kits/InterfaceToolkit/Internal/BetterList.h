// BetterList: the toolkit's growable array. Its storage (`buffer`, a script array whose length
// is the capacity) and its count (`size`) are public so that hot loops index the storage
// directly; clearing keeps the storage and its old contents, and `ToArray` hands out the storage
// itself, trimmed to the count. Main thread only, no locking.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/ScriptRuntime/ScriptGenericClasses.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/ObjectModel.h"

namespace InterfaceToolkit
{
// The element's own equality: equal text for strings, identity for other references, exact
// bytes for numbers, vectors, colours and records (so 0 and -0 differ, as two NaNs of one
// pattern agree; the toolkit's lists never hold either).
template <class T>
bool ElementsEqual(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, ScriptString*>)
        return ScriptRuntime::StringEqualsOrdinal(a, b);
    else if constexpr (std::is_pointer_v<T> || std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return a == b;
    else if constexpr (requires { a.Get(); })
        return a.Get() == b.Get();
    else
        return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}

// The comparison a sort takes: greater than 0 when left belongs after right.
template <class T>
class BetterListCompareFunc : public ScriptDelegateOf<int32_t(T, T)>
{
    SCRIPT_GENERIC_CLASS(BetterListCompareFunc, System::MulticastDelegate, kInterfaceToolkitAssemblyName, "",
                         "BetterList`1/CompareFunc", T)
};

template <class T>
void BetterListCompareFunc<T>::DeclareScriptMembers(ScriptClassBuilder<BetterListCompareFunc>& builder)
{
    builder.Sealed();
    SCRIPT_METHOD(Invoke);
}

template <class T>
class BetterList : public ScriptObject
{
    SCRIPT_GENERIC_CLASS(BetterList, ScriptObject, kInterfaceToolkitAssemblyName, "", "BetterList`1", T)
public:
    using CompareFunc = BetterListCompareFunc<T>;

    ScriptArrayOf<T>* buffer = nullptr;
    int32_t size = 0;

    // The indexer is bounded by the capacity, not by `size`.
    T get_Item(int32_t i) { return Slot(i); }
    void set_Item(int32_t i, T value) { Slot(i) = value; }

    void Add(T item)
    {
        if (buffer == nullptr || size == buffer->GetLength())
            AllocateMore();
        (*buffer)[size++] = item;
    }

    // An index outside 0..size-1 appends.
    void Insert(int32_t index, T item)
    {
        if (buffer == nullptr || size == buffer->GetLength())
            AllocateMore();
        if (index < 0 || index >= size)
        {
            (*buffer)[size++] = item;
            return;
        }
        for (int32_t i = size; i > index; --i)
            (*buffer)[i] = (*buffer)[i - 1];
        (*buffer)[index] = item;
        ++size;
    }

    bool Contains(T item) { return IndexOf(item) != -1; }

    int32_t IndexOf(T item)
    {
        if (buffer == nullptr)
            return -1;
        for (int32_t i = 0; i < size; ++i)
        {
            if (InterfaceToolkit::ElementsEqual((*buffer)[i], item))
                return i;
        }
        return -1;
    }

    bool Remove(T item)
    {
        const int32_t index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int32_t index)
    {
        if (buffer == nullptr || index < 0 || index >= size)
            return;
        --size;
        for (int32_t i = index; i < size; ++i)
            (*buffer)[i] = (*buffer)[i + 1];
        (*buffer)[size] = T{};
    }

    T Pop()
    {
        if (buffer == nullptr || size == 0)
            return T{};
        T value = (*buffer)[--size];
        (*buffer)[size] = T{};
        return value;
    }

    // The list's own storage trimmed to its count (shared with the list); absent when empty.
    ScriptArrayOf<T>* ToArray()
    {
        Trim();
        return buffer;
    }

    void Clear() { size = 0; }

    void Release()
    {
        size = 0;
        buffer = nullptr;
    }

    // Adjacent exchanges from where the sorted prefix ends: stable, one pass over sorted input.
    // An element moves down at most one slot per pass, so a consistent comparer is done after
    // size - 1 passes that exchange; one that still asks for exchanges after size passes (one
    // answering "after" both ways, say) would never let the loop end, and the sort stops there.
    void Sort(CompareFunc* comparer)
    {
        int32_t start = 0;
        const int32_t max = size - 1;
        int32_t exchangingPasses = 0;
        bool changed = true;
        while (changed)
        {
            changed = false;
            for (int32_t i = start; i < max; ++i)
            {
                if (comparer == nullptr)
                    ScriptRuntime::RaiseNullReference();
                if (comparer->Invoke((*buffer)[i], (*buffer)[i + 1]) > 0)
                {
                    T temp = (*buffer)[i];
                    (*buffer)[i] = (*buffer)[i + 1];
                    (*buffer)[i + 1] = temp;
                    changed = true;
                }
                else if (!changed)
                    start = i == 0 ? 0 : i - 1;
            }
            if (changed && ++exchangingPasses == size)
            {
                RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(
                    "BetterList.Sort: the comparer gives no consistent order; the list was left partly sorted."));
                return;
            }
        }
    }

    // Walks the list by index, re-reading `size` and `buffer` at every step, so elements added
    // meanwhile are visited and a removal shifts the rest under it.
    class Enumerator
    {
    public:
        explicit Enumerator(BetterList* list) : m_List(list) {}
        bool MoveNext()
        {
            if (m_List == nullptr)
                return false;
            if (m_Index < 0)
            {
                if (m_List->buffer == nullptr)
                    return End();
                m_Index = 0;
            }
            else
                ++m_Index;
            if (m_Index >= m_List->size)
                return End();
            m_Current = (*m_List->buffer)[m_Index];
            return true;
        }
        T get_Current() const { return m_Current; }
        [[noreturn]] void Reset() { ScriptRuntime::RaiseNew("System", "NotSupportedException", "Specified method is not supported."); }
        void Dispose() { m_List = nullptr; }

    private:
        bool End()
        {
            m_List = nullptr;
            return false;
        }
        BetterList* m_List;
        int32_t m_Index = -1;
        T m_Current{};
    };

    Enumerator GetEnumerator() { return Enumerator(this); }

private:
    T& Slot(int32_t i)
    {
        if (buffer == nullptr)
            ScriptRuntime::RaiseNullReference();
        if (i < 0 || i >= buffer->GetLength())
            ScriptRuntime::RaiseNew("System", "IndexOutOfRangeException", "Array index is out of range.");
        return (*buffer)[i];
    }

    void AllocateMore()
    {
        const int32_t capacity = buffer == nullptr ? 32 : (buffer->GetLength() * 2 > 32 ? buffer->GetLength() * 2 : 32);
        ScriptArrayOf<T>* grown = ScriptNewArray<T>(capacity);
        if (buffer != nullptr && size > 0)
        {
            for (int32_t i = 0; i < buffer->GetLength(); ++i)
                (*grown)[i] = (*buffer)[i];
        }
        buffer = grown;
    }

    void Trim()
    {
        if (size <= 0)
        {
            buffer = nullptr;
            return;
        }
        if (size == buffer->GetLength())
            return;
        ScriptArrayOf<T>* exact = ScriptNewArray<T>(size);
        for (int32_t i = 0; i < size; ++i)
            (*exact)[i] = (*buffer)[i];
        buffer = exact;
    }
};

template <class T>
void BetterList<T>::DeclareScriptMembers(ScriptClassBuilder<BetterList>& builder)
{
    SCRIPT_FIELD(buffer);
    SCRIPT_FIELD(size);
    SCRIPT_METHOD(get_Item);
    SCRIPT_METHOD(set_Item);
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(Insert);
    SCRIPT_METHOD(Contains);
    SCRIPT_METHOD(IndexOf);
    SCRIPT_METHOD(Remove);
    SCRIPT_METHOD(RemoveAt);
    SCRIPT_METHOD(Pop);
    SCRIPT_METHOD(ToArray);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(Release);
    SCRIPT_METHOD(Sort);
}
