// The engine of the interface toolkit's benchmarks, started once per program whichever benchmark
// runs first: scripting over the engine's, the game's and the toolkit's modules (their wake-up
// messages swallowed), a time manager, a delayed-call manager and a screen manager.
#pragma once

void StartToolkitForBenchmarks();
