/*
 * Fills the module table with the built-in records and runs the second hooks of whatever the table
 * holds.
 */
#include "Runtime/player/BuiltinModules.h"

#include <initializer_list>

#include "Runtime/animation/AnimationModule.h"
#include "Runtime/core/modules/ModuleRegistration.h"
#include "Runtime/dynamics/PhysicsModule.h"
#include "Runtime/physics2d/Physics2DModule.h"
#include "Runtime/terrain/TerrainModule.h"
#include "Runtime/ui/UIModule.h"

void RegisterBuiltinModules()
{
    // The class registrations are the player's class list's to run; the records say which
    // registration belongs to which module. Every built-in second hook does nothing.
    const ModuleRegistration kNavigation{};
    const ModuleRegistration kAnimation{&RegisterAnimationClasses, nullptr};
    const ModuleRegistration kPhysics{&RegisterPhysicsClasses, nullptr};
    const ModuleRegistration kTerrain{&RegisterTerrainClasses, nullptr};
    const ModuleRegistration kPhysics2D{&RegisterPhysics2DClasses, nullptr};
    const ModuleRegistration kAudio{};
    const ModuleRegistration kUI{&RegisterUIClasses, nullptr};
    for (const ModuleRegistration& module : {kNavigation, kAnimation, kPhysics, kTerrain, kPhysics2D, kAudio, kUI})
        AddClassRegistrationModule(module);
}

void RunModuleHooks()
{
    // Must be a reference: a copy would keep a count of 0 after the built-ins are appended, and
    // the loop would run nothing.
    ModuleRegistrationTable& table = GetModuleRegistrationTable();
    // A single record already present is enough to keep the built-ins out; they are not merged in.
    if (table.count == 0)
        RegisterBuiltinModules();
    for (int i = 0; i < table.count; ++i)
    {
        if (table.records[i].secondHook != nullptr)
            table.records[i].secondHook();
    }
}
