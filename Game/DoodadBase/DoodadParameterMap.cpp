/*
 * Finds a parameter by scanning the entries and comparing class pointers, so a derived type does
 * not answer for its base.
 */
#include "Game/DoodadBase/DoodadParameterMap.h"

#include "Game/DoodadBase/DoodadParameters.h"

namespace Corvane::Speck
{
DoodadParameters* DoodadParameterMap::Find(const ScriptClass* type) const
{
    for (const Entry& entry : m_Entries)
        if (entry.type == type)
            return entry.parameter;
    return nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadParameterMap)
{
    SCRIPT_METHOD(get_Count);
}
