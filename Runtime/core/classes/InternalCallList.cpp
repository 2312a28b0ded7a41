#include "Runtime/core/classes/InternalCallList.h"

#include "Runtime/camera/RenderManagerServices.h"

void RegisterInternalCallGroups(std::span<const InternalCallGroup> groups)
{
    for (const InternalCallGroup& group : groups)
    {
        for (const InternalCallEntry& entry : group.entries)
            RegisterInternalCall(entry.name, entry.function);
    }
}

void RegisterInternalCallList()
{
    // The binding modules add their groups here as they join the player.
    RegisterInternalCallGroups(std::span<const InternalCallGroup>());
}

void RegisterAllInternalCalls()
{
    RegisterInternalCallList();
    RunModuleSecondHooks();
}
