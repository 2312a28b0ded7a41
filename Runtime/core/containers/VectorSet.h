// VectorSet: a set kept as a vector sorted ascending, for small sets of plain values that are
// searched and walked far more often than changed (an Animation's synchronised layers, ...).
// Lookups are binary searches over one contiguous block; insertion shifts the tail. Uses only
// the standard library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class VectorSet
{
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    // The element's position and whether it was inserted; a value already present stays once.
    std::pair<const_iterator, bool> insert(const T& value)
    {
        auto position = std::lower_bound(m_Values.begin(), m_Values.end(), value);
        if (position != m_Values.end() && !(value < *position))
            return {position, false};
        position = m_Values.insert(position, value);
        return {position, true};
    }

    // The number of elements removed (0 or 1).
    std::size_t erase(const T& value)
    {
        auto position = std::lower_bound(m_Values.begin(), m_Values.end(), value);
        if (position == m_Values.end() || value < *position)
            return 0;
        m_Values.erase(position);
        return 1;
    }

    const_iterator find(const T& value) const
    {
        auto position = std::lower_bound(m_Values.begin(), m_Values.end(), value);
        return position != m_Values.end() && !(value < *position) ? position : m_Values.end();
    }
    std::size_t count(const T& value) const { return find(value) != m_Values.end() ? 1 : 0; }

    const_iterator begin() const { return m_Values.begin(); }
    const_iterator end() const { return m_Values.end(); }
    std::size_t size() const { return m_Values.size(); }
    bool empty() const { return m_Values.empty(); }
    void clear() { m_Values.clear(); }
    const T& operator[](std::size_t index) const { return m_Values[index]; }

private:
    std::vector<T> m_Values;
};
