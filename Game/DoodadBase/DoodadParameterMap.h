// The parameter components of one initialisation, by exact type; the first of a type wins.
#pragma once

#include "Game/Framework/ScriptVector.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class DoodadParameters;

class DoodadParameterMap : public ScriptObject
{
    SCRIPT_CLASS(DoodadParameterMap, ScriptObject, kGameAssemblyName, "Corvane.Speck", "DoodadParameterMap")
public:
    // Exactly `type`, or null.
    DoodadParameters* Find(const ScriptClass* type) const;
    int32_t get_Count() const { return static_cast<int32_t>(m_Entries.size()); }

    struct Entry
    {
        const ScriptClass* type;
        DoodadParameters* parameter;
    };
    ScriptVector<Entry> m_Entries;
};
}
