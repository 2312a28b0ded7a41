// One map per kind of state object, keyed by the whole description: equal descriptions
// give the same object, so back-ends compare state objects by address.
#pragma once

#include <cstddef>
#include <map>

template <class Desc, class Object>
class StateObjectCache
{
public:
    // The object made from an equal description, or a new one made from this one.
    Object* FindOrCreate(const Desc& desc)
    {
        auto found = m_Objects.find(desc);
        if (found == m_Objects.end())
        {
            Object object{};
            object.sourceState = desc;
            found = m_Objects.emplace(desc, object).first;
        }
        return &found->second;
    }
    size_t size() const { return m_Objects.size(); }

private:
    // Node-based, so stored objects never move.
    std::map<Desc, Object> m_Objects;
};
