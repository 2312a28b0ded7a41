// Starts the object model once for the whole benchmark program, the way the engine's start
// does, whichever benchmark runs first.
#pragma once

#include "Runtime/core/objects/ClassRegistry.h"

// Benchmark files add their classes' callback registrations from a static initialiser; they
// run after the engine class list and before RegisterAllClasses.
bool AddBenchmarkClassRegistration(ClassCallback registerCallbacks);

void StartEngineForBenchmarks();
