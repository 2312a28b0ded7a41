// The player's built-in modules in the module table (core/modules/ModuleRegistration.h) and the
// run of their second hooks at the scripting start, after the internal calls and before the
// script domain.
#pragma once

// Appends, in this order: navigation, animation, 3D physics, terrain, 2D physics, audio, engine
// UI. A module the player does not hold yet keeps its place with an empty record.
void RegisterBuiltinModules();

// With an empty table, appends the built-in modules first; then calls each record's second hook
// in table order. The count is read again after every hook, so a record a hook appends runs too.
void RunModuleHooks();
