// Starts the engine once for the whole benchmark program through the engine's own start-up,
// scripting included, whichever benchmark runs first, so that every benchmark measures the
// same engine.
#pragma once

#include "Runtime/core/objects/ClassRegistry.h"

// Benchmark files add their classes' callback registrations from a static initialiser; they
// run after the engine class list and before RegisterAllClasses.
bool AddBenchmarkClassRegistration(ClassCallback registerCallbacks);

void StartEngineForBenchmarks();

// The engine start, then the scripting manager awoken once with the engine assembly, for
// benchmarks that find script classes through it.
void StartScriptingForBenchmarks();
