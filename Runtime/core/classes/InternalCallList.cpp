/*
 * Gathers the binding groups of the modules into one list, sorts it by class name and passes each
 * name and function pair to the scripting bridge. RegisterAllInternalCalls completes this list
 * first and only then runs the modules' second hooks.
 */
#include "Runtime/core/classes/InternalCallList.h"

#include <algorithm>
#include <strings.h>
#include <vector>

#include "Runtime/camera/RenderManagerServices.h"
#include "Runtime/scripting/ComponentQueries.h"
#include "Runtime/scripting/bindings/ObjectBindings.h"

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
    std::vector<InternalCallGroup> groups;
    for (std::span<const InternalCallGroup> module : {GetObjectBindingGroups(), GetComponentQueryBindingGroups()})
        groups.insert(groups.end(), module.begin(), module.end());
    // strcasecmp ignores case, and the stable sort keeps groups with equal class names in the
    // order in which the modules supplied them.
    std::stable_sort(groups.begin(), groups.end(), [](const InternalCallGroup& a, const InternalCallGroup& b) {
        return strcasecmp(a.className, b.className) < 0;
    });
    RegisterInternalCallGroups(groups);
}

void RegisterAllInternalCalls()
{
    RegisterInternalCallList();
    RunModuleSecondHooks();
}
