#include "Runtime/scripting/InternalCallGroups.h"

void RegisterInternalCallGroups(std::span<const InternalCallGroup> groups)
{
    for (const InternalCallGroup& group : groups)
    {
        for (const InternalCallEntry& entry : group.entries)
            RegisterInternalCall(entry.name, entry.function);
    }
}
