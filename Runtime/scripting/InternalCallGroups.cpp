/*
 * Registers each entry of the given groups as an internal call, under its lookup name cut at the
 * parameter list.
 */
#include "Runtime/scripting/InternalCallGroups.h"

#include <cstring>
#include <string>

void RegisterInternalCallGroups(std::span<const InternalCallGroup> groups)
{
    for (const InternalCallGroup& group : groups)
    {
        for (const InternalCallEntry& entry : group.entries)
        {
            // Engine registrations carry no parameter list: one binding serves every lookup.
            const char* parenthesis = std::strchr(entry.lookupName, '(');
            // "RevazErevav.Class::Method(Parameter,Types)" becomes "RevazErevav.Class::Method"; a
            // name without a parenthesis is kept whole.
            const std::string name = parenthesis != nullptr ? std::string(entry.lookupName, parenthesis)
                                                            : std::string(entry.lookupName);
            RegisterInternalCall(name.c_str(), entry.function, entry.declaration);
        }
    }
}
