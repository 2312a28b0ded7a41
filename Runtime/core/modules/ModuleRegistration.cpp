#include "Runtime/core/modules/ModuleRegistration.h"

#include "Runtime/core/logging/Log.h"

namespace
{
// Zero-initialised before any code runs, so a module may append from a static initialiser.
ModuleRegistrationTable gModuleRegistrationTable;
}

bool AddClassRegistrationModule(const ModuleRegistration& module)
{
    ModuleRegistrationTable& table = gModuleRegistrationTable;
    if (table.count >= ModuleRegistrationTable::kMaxModules)
    {
        LogError("The module table is full: a module registration was dropped.");
        return false;
    }
    table.records[table.count++] = module;
    return true;
}

ModuleRegistrationTable& GetModuleRegistrationTable()
{
    return gModuleRegistrationTable;
}
