// A list without duplicates that finds, adds and removes its elements in constant time through
// a map from element to index; a removal moves the last element into the hole, so the order is
// not kept. Equality and hash are the element's own (the traits below), so elements that
// compare equal are one element of the set. Walk it by index: enumeration is refused.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <gc/gc_allocator.h>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav::UI::Collections
{
// Identity for pointers unless the element type says otherwise (see ICanvasElement).
template <class T>
struct IndexedSetTraits
{
    static std::size_t Hash(const T& item) { return std::hash<T>()(item); }
    static bool Equal(const T& a, const T& b) { return a == b; }
};

template <class T>
class IndexedSet
{
public:
    void Add(const T& item)
    {
        if (m_Dictionary.find(item) != m_Dictionary.end())
            return;
        m_List.push_back(item);
        m_Dictionary.emplace(item, static_cast<int32_t>(m_List.size()) - 1);
    }

    bool Remove(const T& item)
    {
        auto found = m_Dictionary.find(item);
        if (found == m_Dictionary.end())
            return false;
        RemoveAt(found->second);
        return true;
    }

    void RemoveAt(int32_t index)
    {
        CheckIndex(index);
        m_Dictionary.erase(m_List[index]);
        const int32_t last = static_cast<int32_t>(m_List.size()) - 1;
        if (index != last)
        {
            m_List[index] = m_List[last];
            m_Dictionary[m_List[index]] = index;
        }
        m_List.pop_back();
    }

    const T& operator[](int32_t index) const
    {
        CheckIndex(index);
        return m_List[index];
    }
    // The old element leaves the map; a new element already held elsewhere is refused as a
    // duplicate key (System.ArgumentException) and the set is left as it was.
    void Set(int32_t index, const T& item)
    {
        CheckIndex(index);
        if (m_Dictionary.find(item) != m_Dictionary.end() && !Traits::Equal(m_List[index], item))
            ScriptRuntime::RaiseNew("System", "ArgumentException",
                                    "An element with the same key already exists in the dictionary.");
        m_Dictionary.erase(m_List[index]);
        m_List[index] = item;
        m_Dictionary[item] = index;
    }

    bool Contains(const T& item) const { return m_Dictionary.find(item) != m_Dictionary.end(); }
    int32_t IndexOf(const T& item) const
    {
        auto found = m_Dictionary.find(item);
        return found == m_Dictionary.end() ? -1 : found->second;
    }
    int32_t Count() const { return static_cast<int32_t>(m_List.size()); }
    bool IsReadOnly() const { return false; }
    void Clear()
    {
        m_List.clear();
        m_Dictionary.clear();
    }
    template <class Out>
    void CopyTo(Out* array, int32_t arrayIndex) const
    {
        for (std::size_t i = 0; i < m_List.size(); ++i)
            array[arrayIndex + i] = m_List[i];
    }

    [[noreturn]] void Insert(int32_t, const T&)
    {
        ScriptRuntime::RaiseNew("System", "NotSupportedException",
                                "Random Insertion is semantically invalid, since this structure does not guarantee "
                                "ordering.");
    }
    [[noreturn]] void GetEnumerator() { ScriptRuntime::RaiseNew("System", "NotImplementedException", ""); }

    // Tests each element in place: a removed element's slot takes the former last element,
    // which is tested next.
    template <class Predicate>
    void RemoveAll(Predicate match)
    {
        int32_t i = 0;
        while (i < Count())
        {
            if (match(m_List[i]))
            {
                const T item = m_List[i];
                Remove(item);
            }
            else
                ++i;
        }
    }

    // Sorts by a comparison returning negative, zero or positive, then re-maps every index. A
    // merge sort: a comparison that is no strict order only scrambles the order, where
    // std::sort would run past the list's ends.
    template <class Comparison>
    void Sort(Comparison compare)
    {
        std::stable_sort(m_List.begin(), m_List.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
        for (std::size_t i = 0; i < m_List.size(); ++i)
            m_Dictionary[m_List[i]] = static_cast<int32_t>(i);
    }

private:
    using Traits = IndexedSetTraits<T>;

    // The platform's list refuses an index outside it; so does the set, before touching anything.
    void CheckIndex(int32_t index) const
    {
        if (index < 0 || index >= Count())
            ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException",
                                    "Index was out of range. Must be non-negative and less than the size of the "
                                    "collection.");
    }
    struct Hasher
    {
        std::size_t operator()(const T& item) const { return Traits::Hash(item); }
    };
    struct Equality
    {
        bool operator()(const T& a, const T& b) const { return Traits::Equal(a, b); }
    };

    std::vector<T, gc_allocator<T>> m_List;
    std::unordered_map<T, int32_t, Hasher, Equality, gc_allocator<std::pair<const T, int32_t>>> m_Dictionary;
};
}
