#include "Runtime/core/modules/ModuleRegistration.h"

#include <vector>

namespace
{
struct ModuleEntry
{
    ModuleHook registerClasses;
    ModuleHook secondHook;
};

// Constructed on first use: modules register from static initialisers.
std::vector<ModuleEntry>& Modules()
{
    static std::vector<ModuleEntry> modules;
    return modules;
}
}

void RegisterModule(ModuleHook registerClasses, ModuleHook secondHook)
{
    Modules().push_back(ModuleEntry{registerClasses, secondHook});
}

void RunModuleSecondHooks()
{
    for (const ModuleEntry& module : Modules())
    {
        if (module.secondHook != nullptr)
            module.secondHook();
    }
}
