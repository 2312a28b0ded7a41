// Starts the object model once for the whole test program, the way the engine's start
// does: static set-up, the engine class list, test classes, class registration, message
// ids, the manager context, the class initialisation stages and the message handler table.
#pragma once

#include "Runtime/core/objects/ClassRegistry.h"

// Test files add their classes' callback registrations here from a static initialiser;
// they run after the engine class list and before RegisterAllClasses.
bool AddTestClassRegistration(ClassCallback registerCallbacks);
