// The insertion-ordered map behind the framework's tables, with the ordinal equality and the hash
// of the script strings that key them. Script code over Platform/ScriptRuntime.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "Game/Framework/ScriptVector.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

// A map that keeps its keys in the order they were first stored; replacing a value keeps the
// key's place, removing it closes the gap. Framework tables are small (services, parameters,
// properties), so lookups scan.
template <class K, class V, class Equal = std::equal_to<K>>
class InsertionOrderedMap
{
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key)
    {
        for (Entry& entry : m_Entries)
            if (Equal()(entry.first, key))
                return &entry.second;
        return nullptr;
    }
    void Set(const K& key, const V& value)
    {
        if (V* existing = Find(key))
            *existing = value;
        else
            m_Entries.emplace_back(key, value);
    }
    bool Remove(const K& key)
    {
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
            if (Equal()(it->first, key))
            {
                m_Entries.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { m_Entries.clear(); }
    int32_t Count() const { return static_cast<int32_t>(m_Entries.size()); }
    const ScriptVector<Entry>& Entries() const { return m_Entries; }

private:
    ScriptVector<Entry> m_Entries;
};

// Ordinal equality of script strings, for maps keyed by text.
struct ScriptStringEqual
{
    bool operator()(const ScriptString* a, const ScriptString* b) const;
};

namespace Framework
{
// The runtime's string hash: equal texts hash alike.
int32_t StringHash(const ScriptString* text);
}
