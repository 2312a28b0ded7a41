// The interface toolkit's benchmarks share one start: the engine with the engine's, the game's and
// the toolkit's modules, and a time manager and a delayed-call manager in the context.
#pragma once

void StartToolkitForBenchmarks();
