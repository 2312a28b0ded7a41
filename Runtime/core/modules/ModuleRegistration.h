// The engine's module table: each module appends one record of its class registration and a
// second hook, at most ten, in order. The player fills it with the built-in modules and runs
// the second hooks once during the scripting start (Runtime/player/BuiltinModules.h); the class
// registrations run from the player's class list, not from here. Main thread only.
#pragma once

using ModuleHook = void (*)();

struct ModuleRegistration
{
    ModuleHook registerClasses = nullptr;
    ModuleHook secondHook = nullptr;
};

struct ModuleRegistrationTable
{
    static constexpr int kMaxModules = 10;

    ModuleRegistration records[kMaxModules] = {};
    int count = 0;
};

// Appends the record. The table is fixed: an eleventh record is refused with a logged error
// instead of being written past its end; false then.
bool AddClassRegistrationModule(const ModuleRegistration& module);
ModuleRegistrationTable& GetModuleRegistrationTable();
